/*
 * Two helpers for QLineEdit boxes that raise numbered run-time errors when the box cannot be used.
 */
#include "shell/funcs/CaixaTexto.h"

#include "platform/error/RunTimeError.h"

#include <QLineEdit>

void sbSelecionaTexto(QLineEdit* caixa)
{
    // A null, disabled or hidden box raises 5 before any focus is tried.
    if (!caixa || !caixa->isEnabled() || !caixa->isVisible())
        throw RunTimeError(5, QStringLiteral("sbSelecionaTexto"), QStringLiteral("Invalid procedure call or argument"));
    caixa->setFocus(Qt::OtherFocusReason);
    caixa->setSelection(0, int(caixa->text().size()));
}

void sbLimpaMascara(QLineEdit* caixa)
{
    if (!caixa)
        throw RunTimeError(91, QStringLiteral("sbLimpaMascara"), QStringLiteral("Object variable or With block variable not set"));
    const QString mascara = caixa->inputMask();
    // With the mask off, the empty text is set as is instead of going through the mask.
    caixa->setInputMask(QString());
    caixa->setText(QString());
    caixa->setInputMask(mascara);
}
