/*
 * Takes over Tab and Shift+Tab on the form's focusable widgets: from the widget that has the key,
 * it walks the form's focus chain to the next or previous widget that would be reachable were its
 * page shown. It then brings that widget's tab page to the front, gives it the focus and consumes
 * the key. The tab control hides every page but the front one, so the walk treats those pages as
 * shown while still skipping anything else hidden, disabled or proxied.
 */
#include "shell/widgets/FocoAbas.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

FocoAbas::FocoAbas(QWidget* form, QTabWidget* abas)
    : QObject(form)
    , m_form(form)
    , m_abas(abas)
{
    // Only widgets that exist now and accept Tab focus get the filter; widgets made later keep
    // Qt's own Tab handling.
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (widget->focusPolicy() & Qt::TabFocus)
            widget->installEventFilter(this);
}

bool FocoAbas::saiDaPaginaEscondida(const QTabWidget* abas, const QWidget* foco)
{
    // The focus stays on a widget only while it is shown: one hidden still holding it is on
    // its way out.
    return foco && abas->isAncestorOf(foco) && !foco->isVisible();
}

int FocoAbas::pagina(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != m_form; w = w->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()); pilha && pilha->parentWidget() == m_abas)
            return m_abas->indexOf(w);
    return -1;
}

// A widget the Tab key may stop at: it takes the Tab focus, is enabled and would be seen
// were its page in front.
bool FocoAbas::alcancavel(QWidget* widget) const
{
    if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() || widget->focusProxy())
        return false;
    for (QWidget* w = widget; w && w != m_form; w = w->parentWidget()) {
        const bool paginaDoAbas = qobject_cast<QStackedWidget*>(w->parentWidget()) && w->parentWidget()->parentWidget() == m_abas;
        // A hidden page is let through because it is only waiting to be brought forward; any other
        // hidden ancestor rules the widget out.
        if (!paginaDoAbas && w->isHidden())
            return false;
    }
    return m_form->isAncestorOf(widget);
}

QWidget* FocoAbas::vizinho(QWidget* atual, bool proximo) const
{
    // The walk stops when it comes back round to the starting widget, giving nullptr when no other
    // widget is reachable.
    for (QWidget* w = proximo ? atual->nextInFocusChain() : atual->previousInFocusChain(); w && w != atual;
         w = proximo ? w->nextInFocusChain() : w->previousInFocusChain())
        if (alcancavel(w))
            return w;
    return nullptr;
}

bool FocoAbas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Ctrl+Tab and Alt+Tab are left to Qt and the platform.
    const bool tab = tecla->key() == Qt::Key_Tab && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool volta = tecla->key() == Qt::Key_Backtab;
    if (!tab && !volta)
        return false;
    // Forward only for Tab without Shift; Backtab, the key Shift+Tab usually arrives as, walks
    // backward.
    QWidget* destino = vizinho(static_cast<QWidget*>(objeto), tab && !(tecla->modifiers() & Qt::ShiftModifier));
    if (!destino)
        return false;
    const int p = pagina(destino);
    // The page comes forward before setFocus, so the destination is already shown when it takes
    // the focus.
    if (p >= 0 && p != m_abas->currentIndex())
        m_abas->setCurrentIndex(p);
    destino->setFocus(tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Consuming the key keeps Qt from taking a focus step of its own after this one.
    return true;
}
