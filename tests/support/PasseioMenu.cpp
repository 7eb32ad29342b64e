/*
 * Walks the main window's menu, opening each entry whose form is registered and reachable. A
 * callback sees every window that opens, and each window's objectName is recorded. While the walk
 * runs, a ui::Backend of its own declines each message and shows each modal dialog only long
 * enough for the callback, then cancels it. fnOlhaJanelas uses the same backend for a given list
 * of openers. The backend is local, so it is removed before either function returns.
 */
#include "support/PasseioMenu.h"

#include "platform/ui/DesktopBackend.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/MenuTable.h"
#include "support/JanelaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>

namespace {

class Passeio : public ui::Backend {
public:
    Passeio(PasseioMenu& resultado, const std::function<void(const QWidget&)>& olha)
        : m_resultado(resultado)
        , m_olha(olha)
    {
    }

    // Picks the answer that declines or stops: No, Cancel where offered, or Abort. Ok comes back
    // only when Ok is the one button.
    ui::Answer message(const ui::Message& message) override
    {
        switch (message.buttons) {
        case ui::Buttons::YesNo:
            return ui::Answer::No;
        case ui::Buttons::OkCancel:
        case ui::Buttons::YesNoCancel:
        case ui::Buttons::RetryCancel:
            return ui::Answer::Cancel;
        case ui::Buttons::AbortRetryIgnore:
            return ui::Answer::Abort;
        case ui::Buttons::Ok:
            break;
        }
        return ui::Answer::Ok;
    }
    // Shows the dialog and runs pending events so it is laid out before the callback sees it. exec
    // is never entered, so the walk never blocks, and the caller receives Rejected as if the user
    // cancelled.
    int modal(QDialog* form) override
    {
        form->show();
        QApplication::processEvents();
        olha(*form);
        form->hide();
        return QDialog::Rejected;
    }
    // Child forms go through the desktop backend, so they land in the MDI area, where
    // fnPasseiaMenu finds and closes them.
    void child(QWidget* form) override { ui::DesktopBackend().child(form); }
    void busy(bool) override {}

    // vistas is a set, so a window seen twice counts once, and all windows without an objectName
    // share the empty entry.
    void olha(const QWidget& janela)
    {
        m_resultado.vistas.insert(janela.objectName());
        m_olha(janela);
    }

private:
    PasseioMenu& m_resultado;
    // Held by reference, so the callback must outlive this object; both live in the same function
    // scope.
    const std::function<void(const QWidget&)>& m_olha;
};

} // namespace

PasseioMenu fnPasseiaMenu(JanelaPrincipal& principal, const std::function<void(const QWidget& janela)>& olha)
{
    PasseioMenu resultado;
    Passeio passeio(resultado, olha);
    ui::installBackend(&passeio);
    for (const MenuRow& linha : fnTabelaMenu()) {
        const QString form = QString::fromLatin1(linha.form ? linha.form : "");
        // A null form became an empty string above, so it reaches this check as a string and not a
        // null pointer.
        if (linha.submenu || !fnFormRegistrado(form))
            continue;
        QAction* item = principal.janela().item(QString::fromLatin1(linha.control));
        if (!JanelaPrincipal::alcanca(item))
            continue;
        // A form is counted only once its item is reachable, so forms lists exactly what was
        // opened.
        resultado.forms.insert(form);
        item->trigger();
        JanelaPrincipal::processa();
        // Each subwindow is seen and closed, so the next entry starts with an empty MDI area.
        for (QMdiSubWindow* janela : principal.janelas()) {
            if (janela->widget())
                passeio.olha(*janela->widget());
            janela->close();
        }
        JanelaPrincipal::processa();
    }
    ui::installBackend(nullptr);
    return resultado;
}

std::set<QString> fnOlhaJanelas(const std::vector<std::function<void()>>& abre,
                                const std::function<void(const QWidget& janela)>& olha)
{
    // Only the resultado's vistas is used. Windows that open as MDI children are neither seen nor
    // closed here; only dialogs passed to modal reach the callback.
    PasseioMenu resultado;
    Passeio passeio(resultado, olha);
    ui::installBackend(&passeio);
    for (const auto& abreJanela : abre) {
        abreJanela();
        JanelaPrincipal::processa();
    }
    ui::installBackend(nullptr);
    return resultado.vistas;
}
