/*
 * Builders that create a widget under its parent, name it, and apply the settings these forms
 * share, so each form's layout code stays short.
 */
#include "files/TelaExportados.h"

#include "shell/cadastro/FormCadastro.h"

#include <QDateEdit>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace telaexp {

QPushButton* botao(QWidget* pai, const QString& texto, const char* nome)
{
    auto* b = nomeado(new QPushButton(texto, pai), nome);
    b->setAutoDefault(false);
    return b;
}

QPushButton* botaoIcone(QWidget* pai, const char* nome, const QIcon& icone, const QString& dica)
{
    auto* b = botao(pai, QString(), nome);
    b->setIcon(icone);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

QDateEdit* seletorData(QWidget* pai, const char* nome)
{
    auto* d = nomeado(new QDateEdit(pai), nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

void posicionaMdi(QWidget* form)
{
    // Inside an MDI area the form sits in a QMdiSubWindow, and moving the form itself would only
    // shift it within that frame. So the frame moves, or the form when it stands alone.
    auto* janela = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    (janela ? static_cast<QWidget*>(janela) : form)->move(cadastro::twips(50), cadastro::twips(50));
}

} // namespace telaexp
