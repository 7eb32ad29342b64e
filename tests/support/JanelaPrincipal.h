#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class MDIMain;
class QAction;
class QMdiArea;
class QMdiSubWindow;

// The main window as the login leaves it, with the hands of its user on the menu: the way
// every form test opens its form.
//
//   JanelaPrincipal principal("Raizu", "QUOVEN_SQL");       // logged in, menu evaluated
//   ASSERT_TRUE(principal.escolhe("Cadastros > Segurança > Perfis")); // or escolhe(2420)
//   auto* form = principal.formAtivo<frm_Cad_Perfis_1>();  // inside its MDI window
//
// It sets the login state (gsUsuario, gsSenha, gsSistema), registers the program's forms
// with the menu as the program does at start, loads the main window (which evaluates the
// menu for that user), writes the alias into the status bar and shows the window. The
// connection object goConexao must exist. Leaving closes the main window with its children.
class JanelaPrincipal {
public:
    JanelaPrincipal(const QString& usuario, const QString& sistema, const QString& senha = QString());
    ~JanelaPrincipal();
    JanelaPrincipal(const JanelaPrincipal&) = delete;
    JanelaPrincipal& operator=(const JanelaPrincipal&) = delete;

    MDIMain& janela() const;
    QMdiArea& area() const;

    // The menu item of a caption path ("Cadastros > Segurança > Perfis"; the "&" of the
    // access keys may be left out) or of an option code (the first item that opens
    // something with it); nullptr, with a test failure, when there is none.
    QAction* item(const QString& caminho) const;
    QAction* item(int codigo) const;
    // Whether the user can get at the item: it and every menu above it shown and enabled.
    static bool alcanca(const QAction* acao);
    // Chooses the item as the user does; false, with a test failure, when it cannot be
    // reached. Events are processed afterwards, so the window it opened stands.
    bool escolhe(const QString& caminho);
    bool escolhe(int codigo);

    // The MDI windows open, in the order the area keeps them.
    QList<QMdiSubWindow*> janelas() const;
    // Lets what was just done run its course, as the event loop would: closed windows and
    // forms are gone, and so are the windows of forms that went.
    static void processa();
    // The form inside the active MDI window, as its class; nullptr when there is none or it
    // is of another class.
    template <class F> F* formAtivo() const { return qobject_cast<F*>(widgetAtivo()); }

private:
    bool escolheItem(QAction* acao, const QString& nome);
    QWidget* widgetAtivo() const;
};
