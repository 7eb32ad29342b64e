/*
 * Keeps a registry from form names to factories and shows forms by name. sbRegistraForm fills the
 * registry and fnFormRegistrado reads it. sbMostraForm builds a fresh modal dialog on every call,
 * or keeps one non-modal instance per name in abertos and brings it forward while it is still
 * open.
 */
#include "shell/mdi/FormRegistry.h"

#include "platform/ui/Ui.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <map>
#include <memory>

namespace {

std::map<QString, FormEntry>& registro()
{
    // A function-local static is built on first use, so it exists whenever the first registration
    // runs, whatever the order of static initialisation.
    static std::map<QString, FormEntry> forms;
    return forms;
}

std::map<QString, QPointer<QWidget>>& abertos()
{
    // A QPointer turns null when its form is deleted, so a closed form reads as not open while its
    // key stays.
    static std::map<QString, QPointer<QWidget>> forms;
    return forms;
}

void centraNaTela(QWidget* form)
{
    // The size is settled first so that the frame geometry used for centring is the final one.
    form->adjustSize();
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect area = form->frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        form->move(area.topLeft());
    }
}

void trazParaFrente(QWidget* form)
{
    auto* janela = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QWidget* alvo = janela ? static_cast<QWidget*>(janela) : form;
    if (alvo->isMinimized())
        alvo->showNormal();
    if (janela && janela->mdiArea())
        janela->mdiArea()->setActiveSubWindow(janela);
    alvo->raise();
    alvo->activateWindow();
}

} // namespace

void sbRegistraForm(const QString& nome, FormEntry entrada)
{
    registro()[nome] = std::move(entrada);
}

const FormEntry* fnFormRegistrado(const QString& nome)
{
    const auto it = registro().find(nome);
    // An entry without a create function counts as not registered.
    return it == registro().end() || !it->second.create ? nullptr : &it->second;
}

void sbLimpaRegistroForms()
{
    registro().clear();
}

QWidget* fnFormAberto(const QString& nome)
{
    const auto it = abertos().find(nome);
    return it == abertos().end() ? nullptr : it->second.data();
}

void sbMostraForm(const QString& nome, const QString& caption, QWidget* dono)
{
    const FormEntry* entrada = fnFormRegistrado(nome);
    if (!entrada)
        return;
    if (entrada->show == FormEntry::Show::Modal) {
        // The modal form is built anew on each call and deleted when showModal returns; a form
        // that is no QDialog is deleted without being shown.
        std::unique_ptr<QWidget> form(entrada->create());
        auto* dialogo = qobject_cast<QDialog*>(form.get());
        if (!dialogo)
            return;
        if (dono)
            dialogo->setParent(dono, dialogo->windowFlags());
        if (!caption.isEmpty())
            dialogo->setWindowTitle(caption);
        centraNaTela(dialogo);
        ui::showModal(dialogo);
        return;
    }
    if (QWidget* aberto = fnFormAberto(nome)) {
        trazParaFrente(aberto);
        return;
    }
    QWidget* form = entrada->create();
    if (!form)
        return;
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    // Closing deletes the form, and its QPointer in abertos then reads null.
    form->setAttribute(Qt::WA_DeleteOnClose);
    abertos()[nome] = form;
    ui::showChild(form);
}
