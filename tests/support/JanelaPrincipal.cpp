/*
 * Drives the program's single main window for form tests. The constructor fills the login globals,
 * registers the forms and shows MDIMain; the destructor deletes it and flushes deferred deletions.
 * Menu items are found through the static menu table, whose rows give each item's control name,
 * parent and option code. A caption path is matched by walking parents upward, and an item counts
 * as reachable only when it and every parent are enabled and visible. Choosing an item triggers it
 * and then runs two event rounds, so windows it opened or closed have settled.
 */
#include "support/JanelaPrincipal.h"

#include "app/Formularios.h"
#include "shell/LoginState.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/MenuTable.h"
#include "shell/mdi/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every "&" is dropped and the caption is trimmed, so the parts of "Cadastros > Segurança" split
// at '>' still match despite their spaces.
QString semAtalho(QString legenda)
{
    return legenda.remove(QLatin1Char('&')).trimmed();
}

// The menu above an item, by the menu table: the control name of its parent, empty at the
// menu bar.
QString acima(const QAction* acao)
{
    // A linear scan on each call; a null action, or one with no row, gives empty, which the
    // callers take as the menu bar.
    for (const MenuRow& linha : fnTabelaMenu())
        if (acao && acao->objectName() == QLatin1String(linha.control))
            return QString::fromLatin1(linha.parent);
    return {};
}

} // namespace

JanelaPrincipal::JanelaPrincipal(const QString& usuario, const QString& sistema, const QString& senha)
{
    EXPECT_EQ(MDIMain::existing(), nullptr) << "a main window is open already";
    gsUsuario = usuario;
    gsSenha = senha;
    gsSistema = sistema;
    sbRegistraForms();
    MDIMain* principal = MDIMain::instance();
    principal->sbMDI()->setPanelText(3, sistema);
    principal->show();
    QApplication::setActiveWindow(principal);
    QApplication::processEvents();
}

JanelaPrincipal::~JanelaPrincipal()
{
    // Flushing deferred deletions removes what the window scheduled with deleteLater before the
    // next test opens a new one.
    delete MDIMain::existing();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MDIMain& JanelaPrincipal::janela() const
{
    return *MDIMain::existing();
}

QMdiArea& JanelaPrincipal::area() const
{
    return *janela().mdiArea();
}

QAction* JanelaPrincipal::item(const QString& caminho) const
{
    const QStringList partes = caminho.split(QLatin1Char('>'));
    for (const MenuRow& linha : fnTabelaMenu()) {
        QAction* acao = janela().item(QString::fromLatin1(linha.control));
        // Walk up from the item, comparing its captions with the path from its end; the
        // path is whole when the walk ends at the menu bar with its first part.
        bool igual = true;
        const QAction* passo = acao;
        // For "Cadastros > Segurança > Perfis", Perfis is compared with the item, Segurança with
        // its parent and Cadastros with its grandparent. The match also needs passo to be null
        // afterwards, so a path that stops short of the menu bar fails.
        for (qsizetype i = partes.size() - 1; igual && i >= 0; --i) {
            igual = passo && semAtalho(passo->text()) == semAtalho(partes[i]);
            const QString pai = acima(passo);
            passo = pai.isEmpty() ? nullptr : janela().item(pai);
        }
        if (igual && !passo)
            return acao;
    }
    ADD_FAILURE() << "no menu item " << caminho.toStdString();
    return nullptr;
}

QAction* JanelaPrincipal::item(int codigo) const
{
    QAction* primeiro = nullptr;
    for (const MenuRow& linha : fnTabelaMenu()) {
        // Submenu rows are skipped. Among items with the code, a reachable one wins; otherwise the
        // first is returned so that escolheItem can report it as unreachable.
        if (linha.code != codigo || linha.submenu)
            continue;
        QAction* acao = janela().item(QString::fromLatin1(linha.control));
        if (alcanca(acao))
            return acao;
        if (!primeiro)
            primeiro = acao;
    }
    if (!primeiro)
        ADD_FAILURE() << "no menu item with the code " << codigo;
    return primeiro;
}

bool JanelaPrincipal::alcanca(const QAction* acao)
{
    for (const QAction* passo = acao; passo;) {
        if (!passo->isEnabled() || !passo->isVisible())
            return false;
        const QString pai = acima(passo);
        passo = pai.isEmpty() ? nullptr : MDIMain::existing()->item(pai);
    }
    // A null action has no menus to check, so the loop ends at once and the final test gives
    // false.
    return acao != nullptr;
}

bool JanelaPrincipal::escolhe(const QString& caminho)
{
    return escolheItem(item(caminho), caminho);
}

bool JanelaPrincipal::escolhe(int codigo)
{
    return escolheItem(item(codigo), QString::number(codigo));
}

bool JanelaPrincipal::escolheItem(QAction* acao, const QString& nome)
{
    if (!alcanca(acao)) {
        ADD_FAILURE() << "the user cannot reach the menu item " << nome.toStdString();
        return false;
    }
    acao->trigger();
    processa();
    return true;
}

void JanelaPrincipal::processa()
{
    // Two rounds, so deletions posted while the first round runs, such as a window whose form
    // went, are handled as well.
    for (int vez = 0; vez < 2; ++vez) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QList<QMdiSubWindow*> JanelaPrincipal::janelas() const
{
    return area().subWindowList();
}

QWidget* JanelaPrincipal::widgetAtivo() const
{
    QMdiSubWindow* ativa = area().activeSubWindow();
    return ativa ? ativa->widget() : nullptr;
}
