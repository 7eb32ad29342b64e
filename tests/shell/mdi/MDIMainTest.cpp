/*
 * Drives the main MDI window as a logged-in user meets it. It covers menu items gated by profile
 * grants and registered forms, the names screen readers hear, the configuration-driven lot
 * submenu, opening forms and the Janelas list, the system switch on panel 3, and geometry and
 * background painting. The fixture builds on LoginFixture and registers six counted MDI forms and
 * one modal dialog under the names the menu uses. entraComo sets the login globals before calling
 * MDIMain::instance(). reabre deletes the window and clears the configuration cache so that a
 * later entry within the same test starts afresh.
 */
#include "shell/LoginState.h"
#include "shell/funcs/Configuracao.h"
#include "shell/login/LoginFixture.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/MenuTable.h"
#include "shell/mdi/OpenForms.h"
#include "shell/mdi/StatusBar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace {

// Stands for a subsystem's register or inquiry window: it counts itself while open.
class JanelaContada : public QWidget {
public:
    explicit JanelaContada(const QString& titulo)
    {
        setWindowTitle(titulo);
        // Counted so giFormsAbertos tracks open MDI windows, which the system-switch test depends
        // on.
        sbContaFormAberto(this);
    }
};

// What a screen reader hears for each menu item under the menu bar, by the item's control.
void nomesFalados(QAccessibleInterface* no, std::map<QString, QString>& nomes)
{
    // Depth-first walk, so items of nested submenus are collected too; separators are skipped to
    // match the menu table's skipped "-" rows.
    for (int i = 0; i < no->childCount(); ++i) {
        QAccessibleInterface* filho = no->child(i);
        if (const auto* acao = qobject_cast<QAction*>(filho->object()); acao && !acao->isSeparator())
            nomes[acao->objectName()] = filho->text(QAccessible::Name);
        nomesFalados(filho, nomes);
    }
}

} // namespace

class MDIMainTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // Cleared after LoginFixture::SetUp so the registry holds exactly the seven forms below.
        sbLimpaRegistroForms();
        for (const char* form : {"frmConcilCons", "frmConcilConsLote", "frmRelat", "frmArqExportados", "frmAjustesCons",
                                 "frm_Cad_Lojas_1"})
            sbRegistraForm(form, {FormEntry::Show::MdiChild, [form] { return new JanelaContada(form); }});
        sbRegistraForm("frmIntSaida", {FormEntry::Show::Modal, [] {
                                           auto* dialogo = new QDialog;
                                           // The object name is how script.onModal handlers
                                           // recognise this dialog.
                                           dialogo->setObjectName("frmIntSaida");
                                           return dialogo;
                                       }});
    }
    void TearDown() override
    {
        LoginFixture::TearDown();
        sbLimpaRegistroForms();
    }

    // The main window as the login leaves it: the login state set, then the first touch.
    MDIMain& entraComo(const QString& login, const QString& senha = QString::fromLatin1(kSenha),
                       const QString& alias = QString::fromLatin1(kSqlServerAlias))
    {
        gsUsuario = login;
        gsSenha = senha;
        gsSistema = alias;
        MDIMain* principal = MDIMain::instance();
        // Panel 3 carries the system alias; the title test reads it back.
        principal->sbMDI()->setPanelText(3, alias);
        mostra(*principal);
        return *principal;
    }
    void reabre()
    {
        // Deleting the window and clearing the configuration cache lets the next entraComo build a
        // new menu from a changed configuration, as the lot-submenu loop requires.
        delete MDIMain::existing();
        sbLimpaCacheConfig();
    }

    // Double-clicks the panel widget itself, so the status bar reports that panel's number as a
    // real user's double-click would.
    void duploCliqueNoPainel(int painel) { QTest::mouseDClick(MDIMain::existing()->sbMDI()->panel(painel), Qt::LeftButton); }
    QAction* item(const char* controle) const { return itemMenu(controle); }
};

TEST_F(MDIMainTest, MenuFollowsTheUsersGrantsAndTheFormsThatExist)
{
    // Profile 5 gets these function codes; an item stays unreachable when its code is missing, its
    // form is not registered, or it is always off.
    concede(5, {1000, 1100, 4000, 4300, 4600, 4401, 2000, 2200, 2210, 3000, 3100});
    criaUsuario({.login = "Ana", .perfil = 5});
    // Configuration 13 with no row means no lot submenu, so mnuConcilCons2 is expected hidden
    // below.
    config(13, std::nullopt);
    config(14, "S");
    MDIMain& principal = entraComo("Ana");

    EXPECT_EQ(principal.windowTitle(), "ZWQ - Talvora");
    EXPECT_TRUE(principal.isMaximized());
    EXPECT_EQ(principal.sbMDI()->panelText(3), kSqlServerAlias);
    EXPECT_EQ(principal.sbMDI()->panelText(4), "Ana");
    EXPECT_EQ(item("mnuAltSenha")->text(), "&Alterar Senha");
    EXPECT_EQ(item("mnuCadTipoAjuste")->text(), "Cadastro de Tipo de A&juste");

    for (const char* sim : {"mnuAltSenha", "mnuSair", "mnuConcilCons", "mnuRelat", "mnuAjustesCons", "mnuCadLojas",
                            "mnuAjudSobre"})
        EXPECT_TRUE(alcanca(sim)) << sim;
    // Not granted; granted but no such form in this program; always off.
    for (const char* nao : {"mnuLimpeza", "mnuArqExp", "mnuArqProc", "mnuCadTipoLoja", "mnuIntEntrada", "mnuAjudCont"})
        EXPECT_FALSE(alcanca(nao)) << nao;
    EXPECT_FALSE(item("mnuConcilCons2")->isVisible());
    EXPECT_TRUE(gbAlteraConcAutomatica);
    EXPECT_TRUE(gbValidaExportado);
}

// Every item is announced by its caption without the access keys' "&", whichever of its
// letters are marked, and keeps its first one as its access key.
TEST_F(MDIMainTest, ScreenReadersHearEveryItemWithoutItsAccessKeyMarks)
{
    MDIMain& principal = entraComo("Raizu");
    std::map<QString, QString> nomes;
    nomesFalados(QAccessible::queryAccessibleInterface(principal.menuBar()), nomes);

    int itens = 0;
    for (const MenuRow& linha : fnTabelaMenu()) {
        // Separator rows have no spoken name, mirroring nomesFalados skipping separator actions,
        // so the two counts stay comparable.
        if (linha.caption == QLatin1String("-"))
            continue;
        ++itens;
        const QString controle = QString::fromLatin1(linha.control);
        // No caption holds a literal "&" ("&&").
        const QString esperado = QString(linha.caption).remove(u'&');
        EXPECT_EQ(nomes[controle], esperado) << linha.control;
    }
    // Equal counts mean no extra action was announced and no two table rows share a control.
    EXPECT_EQ(int(nomes.size()), itens);
    // The access-key mark stays in the caption itself; only the spoken name drops it.
    EXPECT_EQ(item("mnuArqExp")->text(), "&Arquivos Exportados");
}

TEST_F(MDIMainTest, WithoutTheTopCodesNothingBelowIsReachable)
{
    // Child codes are granted without their top-level codes (1000, 4000): nothing beneath those
    // menus may be reachable.
    concede(6, {1100, 4100, 4300});
    criaUsuario({.login = "Rui", .perfil = 6});
    entraComo("Rui");
    // "&Sair" and "Consulta A&justes" carry no code, yet their menus do.
    for (const char* nao : {"mnuSair", "mnuAltSenha", "mnuAjustesCons", "mnuArqExp", "mnuConcilCons"})
        EXPECT_FALSE(alcanca(nao)) << nao;
    // Enabled yet unreachable: reachability depends on the enclosing menu's code as well as the
    // item's own code.
    EXPECT_TRUE(item("mnuSair")->isEnabled());
    EXPECT_FALSE(gbAlteraConcAutomatica);
    // The window itself can still be closed.
    EXPECT_TRUE(MDIMain::existing()->close());
}

TEST_F(MDIMainTest, LotSubmenuOnlyForExactlyCapitalS)
{
    const struct {
        std::optional<QString> valor;
        bool submenu;
    } casos[] = {{"S", true}, {"s", false}, {" S", false}, {std::nullopt, false}};
    for (const auto& caso : casos) {
        config(13, caso.valor);
        entraComo("Raizu");
        // A label for the failure messages, since a missing row has no value to print.
        const QString qual = caso.valor.value_or("<sem linha>");
        EXPECT_EQ(item("mnuConcilCons")->isVisible(), !caso.submenu) << qual.toStdString();
        EXPECT_EQ(item("mnuConcilCons2")->isVisible(), caso.submenu) << qual.toStdString();
        EXPECT_EQ(alcanca("mnuConcilConsTrans") && alcanca("mnuConcilConsLote"), caso.submenu) << qual.toStdString();
        EXPECT_EQ(alcanca("mnuConcilCons"), !caso.submenu) << qual.toStdString();
        // Each case needs a new window so that configuration 13 is read again.
        reabre();
    }
}

TEST_F(MDIMainTest, OutputInterfacesNeedAnOutputFileDefinitionEvenForTheSuperuser)
{
    entraComo("Raizu");
    // Even the superuser cannot reach this item while the output-file table is empty.
    EXPECT_FALSE(alcanca("mnuIntSaida"));
    // Reopened so the next entry sees the inserted row.
    reabre();

    exec("INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao) VALUES ('CONTABIL', 'Contábil')");
    entraComo("Raizu");
    bool aberto = false;
    script.onModal([&](QDialog& dialogo) { aberto = dialogo.objectName() == "frmIntSaida"; });
    escolhe("mnuIntSaida");
    EXPECT_TRUE(aberto);
}

TEST_F(MDIMainTest, ItemsOpenTheirFormOnceAndSairEndsTheProgram)
{
    entraComo("Raizu");
    QMdiArea* area = MDIMain::existing()->mdiArea();
    escolhe("mnuRelat");
    escolhe("mnuCadLojas");
    // Choosing frmRelat again raises the existing window rather than adding a third, and it
    // becomes the active one.
    escolhe("mnuRelat");
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), "frmRelat");
    EXPECT_EQ(giFormsAbertos, 2);

    // "&Janelas" lists the open windows and brings the one chosen to the front.
    QMenu* janelas = MDIMain::existing()->findChild<QMenu*>("mnuJan");
    // Emitted by hand so the list is filled without popping the menu up on screen.
    emit janelas->aboutToShow();
    ASSERT_EQ(janelas->actions().size(), 2);
    // Entries are numbered from 1 in opening order, with the access key on the digit, and the
    // active window is checked.
    EXPECT_EQ(janelas->actions()[0]->text(), "&1 frmRelat");
    EXPECT_EQ(janelas->actions()[1]->text(), "&2 frm_Cad_Lojas_1");
    EXPECT_TRUE(janelas->actions()[0]->isChecked());
    janelas->actions()[1]->trigger();
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), "frm_Cad_Lojas_1");

    escolhe("mnuSair");
    EXPECT_TRUE(programaEncerrado);
}

TEST_F(MDIMainTest, SwitchWaitsForEveryWindowToCloseAndOnlyPanelThreeStartsIt)
{
    entraComo("Raizu");
    for (int painel : {1, 2, 4, 5, 6})
        duploCliqueNoPainel(painel); // no box, no dialog
    EXPECT_TRUE(script.boxes().empty());

    escolhe("mnuCadLojas");
    // A minimised window still counts as open and must block the switch.
    MDIMain::existing()->mdiArea()->subWindowList().first()->showMinimized();
    // The box's answer is set in advance so it returns without waiting.
    script.answer(ui::Answer::Ok);
    duploCliqueNoPainel(3);
    EXPECT_EQ(script.lastBox().text, "Você precisar fechar todas as telas antes de mudar de sistema.");
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);

    MDIMain::existing()->mdiArea()->closeAllSubWindows();
    // The deferred deletes must run before the counter reaches 0 and the next double-click is
    // allowed to switch.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(giFormsAbertos, 0);
    bool abriu = false;
    script.onModal([&](QDialog& dialogo) { abriu = dialogo.objectName() == "frmMudaSistema"; });
    duploCliqueNoPainel(3);
    EXPECT_TRUE(abriu);
    // The handler picks nothing in frmMudaSistema, so the system alias is expected unchanged.
    EXPECT_EQ(gsSistema, kSqlServerAlias);
}

// Without a window manager "maximized" is never honoured: the window still covers the
// screen, with room for the forms.
TEST_F(MDIMainTest, CoversTheScreenWhereMaximizedIsNotHonoured)
{
    MDIMain& principal = entraComo("Raizu");
    // showNormal reproduces a session where maximising is ignored.
    principal.showNormal();
    QApplication::processEvents();
    const QRect tela = principal.screen()->availableGeometry();
    // A 10-pixel slack allows for the window frame.
    EXPECT_GE(principal.width(), tela.width() - 10);
    EXPECT_GE(principal.height(), tela.height() - 10);
}

TEST_F(MDIMainTest, BackgroundIsOneGradientOverTheWholeArea)
{
    MDIMain& principal = entraComo("Raizu");
    principal.showNormal();
    principal.resize(800, 600);
    QApplication::processEvents();
    QWidget* fundo = principal.mdiArea()->viewport();
    ASSERT_GT(fundo->height(), 200);
    QImage inteiro(fundo->size(), QImage::Format_ARGB32);
    fundo->render(&inteiro);
    // Bands painted alone, as the area repaints where a closed window stood: each shows what
    // the whole area shows there.
    const QRect faixas[] = {QRect(10, 20, 120, 40), QRect(30, fundo->height() / 2, 200, 30),
                            QRect(0, fundo->height() - 50, 80, 50)};
    for (const QRect& faixa : faixas) {
        QImage parte(fundo->size(), QImage::Format_ARGB32);
        parte.fill(Qt::black);
        // Only the band is rendered onto black; a gradient computed per exposed rectangle would
        // differ here from the full render.
        fundo->render(&parte, faixa.topLeft(), QRegion(faixa));
        for (const QPoint& p : {faixa.topLeft() + QPoint(2, 2), faixa.center(), faixa.bottomRight() - QPoint(2, 2)}) {
            const QColor todo = inteiro.pixelColor(p);
            const QColor so = parte.pixelColor(p);
            // A summed channel difference of up to 6 tolerates rounding between the two renders.
            EXPECT_LE(std::abs(todo.red() - so.red()) + std::abs(todo.green() - so.green())
                          + std::abs(todo.blue() - so.blue()),
                      6)
                << "at " << p.x() << "," << p.y();
        }
    }
}
