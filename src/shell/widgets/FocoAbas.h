#pragma once

#include <QObject>

class QTabWidget;
class QWidget;

// Lets the Tab key walk through every page of a tabbed form: the boxes of the pages that
// are not in front stay in the form's focus chain, and when the focus moves to one of
// them (Tab, Shift+Tab) its page is brought to the front first. So the page follows the
// focus: tabbing out of the last box of one page enters the first box of the next page.
//
// Install it once the form's widgets exist; it follows the form's focus chain (the order
// the widgets were created in, or as setTabOrder set it) and skips what is disabled.
class FocoAbas : public QObject {
public:
    FocoAbas(QWidget* form, QTabWidget* abas);

    // True while the tab control hides the page that holds the focus (a click on another tab,
    // or a tab brought to the front by code): Qt then asks the form to move the focus on
    // (focusNextPrevChild), and the tab control gives it to the page coming to the front. A
    // form that steps through its tabs there must leave the focus alone: a step of its own
    // would bring a third page forward, and leave it shown under the one in front.
    static bool saiDaPaginaEscondida(const QTabWidget* abas, const QWidget* foco);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The page of the tab control that holds the widget, -1 when it lies outside it.
    int pagina(QWidget* widget) const;
    bool alcancavel(QWidget* widget) const;
    QWidget* vizinho(QWidget* atual, bool proximo) const;

    QWidget* m_form;
    QTabWidget* m_abas;
};
