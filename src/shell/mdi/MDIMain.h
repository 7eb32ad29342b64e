#pragma once

#include <QMainWindow>
#include <map>

class QAction;
class QMdiArea;
class QMenu;
class StatusBar;
struct MenuRow;

// The one main window of the program: the MDI frame whose menu opens every function, as
// far as the logged user's grants allow, and whose status bar shows the alias, the login,
// the date and the time. A double click on the alias panel starts the database switch.
//
// It is created by its first touch (instance()), whose load evaluates the menu with the
// login state already set; it lives until the program ends.
class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    static MDIMain* instance();
    // The main window when it exists, else nullptr (nothing is created).
    static MDIMain* existing();
    ~MDIMain() override;

    StatusBar* sbMDI() const { return m_sbMDI; }
    QMdiArea* mdiArea() const { return m_area; }
    // A menu item or submenu heading by its control name.
    QAction* item(const QString& control) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    MDIMain();

    void montaMenu();
    void sbHabilitaMenu();
    bool fnAcessoItem(int codigo) const;
    bool fnHaArquivosSaida() const;
    void abreItem(const MenuRow& linha);
    void onPanelDblClick(int panel);
    void montaListaJanelas();

    StatusBar* m_sbMDI = nullptr;
    QMdiArea* m_area = nullptr;
    QMenu* m_janelas = nullptr;
    std::map<QString, QAction*> m_itens;
};
