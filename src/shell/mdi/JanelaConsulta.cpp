/*
 * Gives an inquiry form's MDI window a fixed frame and a fixed place, and maps Enter and Esc to
 * its search and close. The frame can be set at once or, through a small filter object the form
 * owns, at the form's first Show, so a form wrapped in an MDI window after it is built still gets
 * it.
 */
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
                               | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    (janela ? static_cast<QWidget*>(janela) : form)->move(cadastro::twips(50), cadastro::twips(50));
}

bool fnTeclaConsulta(QWidget* form, const QKeyEvent* evento, QPushButton* localizar)
{
    // Return is the main keyboard's key and Enter the keypad's; both count.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // A drop-down list that kept the key has chosen with it; nothing more happens.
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

namespace {

// Fixes the frame of its form's window the first time the form shows, then goes.
class FixaAoMostrar : public QObject {
public:
    // Parenting the filter to the form frees it with the form if the form is never shown.
    explicit FixaAoMostrar(QWidget* form)
        : QObject(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show) {
            sbFixaJanelaConsulta(static_cast<QWidget*>(objeto));
            objeto->removeEventFilter(this);
            // deleteLater, not delete, because the object is still running its own eventFilter.
            deleteLater();
        }
        // False lets the Show event carry on to the form.
        return false;
    }
};

} // namespace

void sbFixaJanelaConsultaAoMostrar(QWidget* form)
{
    new FixaAoMostrar(form);
}
