#include "shell/widgets/TeclaEnter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

// The drop-down list the focus is in: the list itself, the typing box of an editable one, or
// its open list, a window of its own that holds the focus while it is open.
const QComboBox* fnListaDoFoco(const QWidget* foco)
{
    for (const QWidget* w = foco; w; w = w->parentWidget()) {
        if (const auto* lista = qobject_cast<const QComboBox*>(w))
            return lista;
        if (w->isWindow() && w->windowType() != Qt::Popup)
            break;
    }
    return nullptr;
}

// An inline completion offered and not yet taken: the completed part of the text is selected.
bool fnCompletando(const QComboBox& lista)
{
    const QLineEdit* texto = lista.lineEdit();
    const QCompleter* completa = texto ? texto->completer() : nullptr;
    if (!completa)
        return false;
    if (completa->popup() && completa->popup()->isVisible())
        return true;
    return completa->completionMode() == QCompleter::InlineCompletion && texto->hasSelectedText()
           && texto->selectionEnd() == texto->text().size();
}

bool fnListaAberta(const QComboBox* lista)
{
    return lista && lista->view()->isVisible();
}

// Enter in an open list chooses the entry and closes the list while the key is still being
// offered to the shortcuts, so that a form's Enter shortcut would find the list closed and
// search at once. Every key is offered to the focus as a shortcut override before any
// shortcut runs: this notes, for each Enter, whether it was pressed in an open list.
class EnterNaListaAberta : public QObject {
public:
    static EnterNaListaAberta& instancia()
    {
        static auto* filtro = new EnterNaListaAberta;
        return *filtro;
    }
    bool ultimo() const { return m_ultimo; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::ShortcutOverride || !objeto->isWidgetType())
            return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        const auto* widget = static_cast<const QWidget*>(objeto);
        const QComboBox* lista = fnListaDoFoco(widget);
        const bool aberta = fnListaAberta(lista);
        // The key goes on from the open list to the list's own window, by then closed.
        if (!aberta && lista && widget->window()->windowType() == Qt::Popup)
            return false;
        m_ultimo = aberta;
        return false;
    }

private:
    EnterNaListaAberta()
        : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool m_ultimo = false;
};

} // namespace

bool fnEnterDaLista(const QWidget* foco)
{
    const QComboBox* lista = fnListaDoFoco(foco);
    return lista && (fnListaAberta(lista) || fnCompletando(*lista) || EnterNaListaAberta::instancia().ultimo());
}

void sbEnterClica(QWidget* form, QPushButton* botao)
{
    EnterNaListaAberta::instancia();
    for (const auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), form);
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(atalho, &QShortcut::activated, botao, [atalho, botao, tecla] {
            QWidget* foco = QApplication::focusWidget();
            const bool daLista = fnEnterDaLista(foco);
            const QComboBox* lista = fnListaDoFoco(foco);
            if (daLista || (lista && lista->isEditable())) {
                // The shortcut took the key before the list saw it: the list gets it first, so
                // that an editable one takes its typed text as its entry before the button reads
                // it. A key sent by the program is offered to the shortcuts first, so this one
                // stands aside meanwhile.
                const QPointer<QShortcut> guarda(atalho);
                atalho->setEnabled(false);
                QKeyEvent pressao(QEvent::KeyPress, tecla, Qt::NoModifier);
                QApplication::sendEvent(foco, &pressao);
                if (guarda)
                    guarda->setEnabled(true);
                if (daLista)
                    return;
            }
            if (botao->isEnabled())
                botao->click();
        });
    }
}
