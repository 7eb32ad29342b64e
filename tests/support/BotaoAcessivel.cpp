/*
 * Finds and presses buttons the way a screen reader does, through each widget's accessible
 * interface rather than the mouse. fnSairFechaAbertos presses the window's cmdSair through
 * sbPressionaAcessivel, then uses guarded pointers to check that each given dialog is gone or
 * hidden.
 */
#include "support/BotaoAcessivel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

QAbstractButton* fnBotaoAcessivel(const QWidget& janela, const QString& nome)
{
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>()) {
        const QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(botao);
        if (acesso && acesso->text(QAccessible::Name) == nome)
            return botao;
    }
    return nullptr;
}

void sbPressionaAcessivel(QAbstractButton* botao)
{
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(botao);
    QAccessibleActionInterface* acoes = acesso ? acesso->actionInterface() : nullptr;
    if (!acoes || !acoes->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        ADD_FAILURE() << "no press action on " << (botao ? botao->objectName().toStdString() : "a missing button");
        return;
    }
    // The press may delete the button, so the wait watches it through a guarded pointer. It stops
    // when the button is gone or no longer down, or after 5 seconds.
    const QPointer<QAbstractButton> vivo(botao);
    acoes->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWaitFor([&] { return !vivo || !vivo->isDown(); }, 5000);
}

bool fnSairFechaAbertos(const QWidget& janela, std::initializer_list<const QDialog*> abertos)
{
    // A form may delete itself as it closes: what is gone counts as closed.
    QList<QPointer<const QDialog>> vigiados;
    QStringList nomes;
    for (const QDialog* aberto : abertos) {
        vigiados.append(aberto);
        // Names are copied now, because a dialog deleted by the press can no longer be asked for
        // its name.
        nomes.append(aberto->objectName());
    }
    // With no cmdSair child the pointer is null, and the press records a failure.
    sbPressionaAcessivel(janela.findChild<QAbstractButton*>(QStringLiteral("cmdSair")));
    bool fechados = true;
    for (qsizetype i = 0; i < vigiados.size(); ++i) {
        const bool aberto = vigiados[i] && vigiados[i]->isVisible();
        EXPECT_FALSE(aberto) << nomes[i].toStdString() << " left open without its window";
        fechados = fechados && !aberto;
    }
    return fechados;
}
