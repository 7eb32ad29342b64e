#include "shell/mdi/JanelaConsulta.h"

#include "shell/cadastro/FormCadastro.h"
#include "shell/widgets/TeclaEnter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

void sbFixaJanelaConsulta(QWidget* form)
{
    auto* janela = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (janela)
        janela->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint);
    (janela ? static_cast<QWidget*>(janela) : form)->move(cadastro::twips(50), cadastro::twips(50));
}

bool fnTeclaConsulta(QWidget* form, const QKeyEvent* evento, QPushButton* localizar)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // A drop-down list holding an entry has already chosen it with this key.
        if (!fnEnterDaLista(QApplication::focusWidget()))
            localizar->click();
        return true;
    }
    if (evento->key() == Qt::Key_Escape) {
        form->close();
        return true;
    }
    return false;
}
