/*
 * Tests the alias-switch dialog, which a double click on status-bar panel 3 opens. SetUp copies
 * the test database to a second file and writes a configuration with several lines: both dialect
 * aliases, a reserved access-control line, an alias on the copy and one on a missing catalog. It
 * then logs the test user in on the SQL Server alias. mudaPara registers a handler that picks one
 * alias by exact text, then opens the dialog. The tests check gsSistema, the panel text and the
 * boxes the script captured.
 */
#include "dbengine/ConnectionString.h"
#include "shell/LoginState.h"
#include "shell/login/LoginFixture.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"

#include <QAction>
#include <QFile>
#include <QListWidget>

// The database switch, started by a double click on the alias panel. Besides the two
// aliases on the test database, OUTRA names a copy of it, whose users the test changes.
class frmMudaSistemaTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // Runs before the file copy, so the copy starts with the same user row that the refusal
        // test then alters.
        criaUsuario({});
        ASSERT_TRUE(QFile::copy(databaseFile(), path("dados/outra.db")));
        outra = dbengine::makeConnectionString(dbengine::Dialect::SqlServer, "dados", "outra", login(), password());
        // Each line is alias#connection. The access-control line must not reach the list, and
        // MORTA names a catalog with no database behind it.
        writeDbConfig({QStringLiteral("%1#%2").arg(kSqlServerAlias, connectionString()), "ctracesso #reservado",
                       QStringLiteral("%1#%2").arg(kOracleAlias, connectionString(dbengine::Dialect::Oracle)),
                       "OUTRA#" + outra, "MORTA#Provider=SQLOLEDB;Data Source=dados;Initial Catalog=nenhuma"});
        gsUsuario = "Maria";
        gsSenha = kSenha;
        gsSistema = kSqlServerAlias;
        // Panel 3 holds the current alias, and painel3 reads it back after each switch.
        MDIMain::instance()->sbMDI()->setPanelText(3, gsSistema);
        mostra(*MDIMain::existing());
    }

    // Opens a separate session on the copy, so a change made there leaves the main test database
    // as it was.
    void naOutra(const QString& sql) { dbengine::Session::open(outra, folder())->execute(sql); }

    // Double-clicks the alias panel and, in the dialog, picks the alias and confirms.
    void mudaPara(const QString& alias, bool duploClique = false)
    {
        script.onModal([=](QDialog& dialogo) {
            auto* lista = campo<QListWidget>(dialogo, "lstSistema");
            // The size assertion makes sure exactly one entry matches. If none or several match,
            // it fails and returns from the handler without confirming anything.
            const auto achados = lista->findItems(alias, Qt::MatchExactly);
            ASSERT_EQ(achados.size(), 1) << alias.toStdString();
            if (duploClique) {
                const QRect onde = lista->visualItemRect(achados.first());
                // The single click selects the item first; the double click then confirms without
                // OK.
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, onde.center());
                QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, onde.center());
            } else {
                lista->setCurrentItem(achados.first());
                clica(dialogo, "cmdOK");
            }
        });
        // The dialog is modal and the handler runs inside it, so mudaPara returns only after the
        // dialog has closed.
        QTest::mouseDClick(MDIMain::existing()->sbMDI()->panel(3), Qt::LeftButton);
    }
    QString painel3() const { return MDIMain::existing()->sbMDI()->panelText(3); }

    QString outra;
};

TEST_F(frmMudaSistemaTest, ListShowsTheAliasesInFileOrderWithoutTheAccessControlOne)
{
    QStringList lista;
    QString selecionado;
    script.onModal([&](QDialog& dialogo) {
        EXPECT_EQ(dialogo.windowTitle(), "Selecione o Sistema");
        auto* lst = campo<QListWidget>(dialogo, "lstSistema");
        for (int i = 0; i < lst->count(); ++i)
            lista << lst->item(i)->text();
        selecionado = lst->currentItem()->text();
        clica(dialogo, "cmdCancelar");
    });
    QTest::mouseDClick(MDIMain::existing()->sbMDI()->panel(3), Qt::LeftButton);
    EXPECT_EQ(lista, QStringList({kSqlServerAlias, kOracleAlias, "OUTRA", "MORTA"}));
    // The current alias starts selected, and Cancel keeps it.
    EXPECT_EQ(selecionado, kSqlServerAlias);
    EXPECT_EQ(gsSistema, kSqlServerAlias);
}

TEST_F(frmMudaSistemaTest, SwitchChangesTheAliasAndTheMenuFollowsTheGrantsThere)
{
    // Registers frmRelat so its menu entry exists. The entry is removed again at the end of the
    // test.
    sbRegistraForm("frmRelat", {FormEntry::Show::MdiChild, [] { return new QWidget; }});
    // Profile 3 gets grants only under the Oracle alias, and the user is moved to that profile.
    concede(3, {4000, 4600}, kOracleAlias);
    exec("UPDATE CNC_USUARIO SET Perf_Codigo_Interno_Perfil = 3");
    // Deleting the window and calling instance() builds a new one that reads the grants again.
    // Under the SQL Server alias, where profile 3 has none, the item is disabled.
    delete MDIMain::existing();
    MDIMain::instance()->sbMDI()->setPanelText(3, gsSistema);
    EXPECT_FALSE(MDIMain::existing()->item("mnuRelat")->isEnabled());

    mudaPara(kOracleAlias, true);
    EXPECT_EQ(gsSistema, kOracleAlias);
    EXPECT_EQ(painel3(), kOracleAlias);
    EXPECT_TRUE(MDIMain::existing()->item("mnuRelat")->isEnabled());
    // A switch that is accepted shows no message box at all.
    EXPECT_TRUE(script.boxes().empty());
    sbLimpaRegistroForms();
}

TEST_F(frmMudaSistemaTest, RefusalsLeaveTheProgramOnItsAlias)
{
    // One change after the other on the copy: disabled, then another password, then gone.
    const struct {
        const char* mudanca;
        QString mensagem;
        ui::Icon icone;
    } casos[] = {
        {"UPDATE CNC_USUARIO SET Usu_Habilitado = 'N'", "O Usuário 'Maria' Está Desabilitado.", ui::Icon::Critical},
        {"UPDATE CNC_USUARIO SET Usu_Habilitado = 'S', Usu_Senha = NULL", "A Senha não confere.", ui::Icon::Critical},
        {"DELETE FROM CNC_USUARIO", "Usuário não existe no sistema selecionado.", ui::Icon::Information},
    };
    // Each case builds on the one before it on the copy: the second case re-enables the user, and
    // the third deletes the row.
    for (const auto& caso : casos) {
        naOutra(caso.mudanca);
        // Queues the answer for the refusal box that the switch shows.
        script.answer(ui::Answer::Ok);
        mudaPara("OUTRA");
        EXPECT_EQ(script.lastBox().text, caso.mensagem);
        EXPECT_EQ(script.lastBox().icon, caso.icone);
        EXPECT_EQ(script.lastBox().title, "ZWQ - Talvora");
        EXPECT_EQ(gsSistema, kSqlServerAlias);
        EXPECT_EQ(painel3(), kSqlServerAlias);
    }
    // Another password there is another password, even for the same user.
    gsSenha = "Outra1234";
    script.answer(ui::Answer::Ok);
    mudaPara(kOracleAlias);
    EXPECT_EQ(script.lastBox().text, "A Senha não confere.");
}

TEST_F(frmMudaSistemaTest, DeadDatabaseShowsTheErrorBoxAndTheDialogStaysOpen)
{
    bool abertoDepois = false;
    // Answers the error box from the dead base.
    script.answer(ui::Answer::Ok);
    script.onModal([&](QDialog& dialogo) {
        auto* lista = campo<QListWidget>(dialogo, "lstSistema");
        lista->setCurrentItem(lista->findItems("MORTA", Qt::MatchExactly).first());
        clica(dialogo, "cmdOK");
        // Checks whether the dialog is still visible right after OK, which shows the error kept it
        // open. Cancel then closes it.
        abertoDepois = dialogo.isVisible();
        clica(dialogo, "cmdCancelar");
    });
    QTest::mouseDClick(MDIMain::existing()->sbMDI()->panel(3), Qt::LeftButton);
    EXPECT_TRUE(abertoDepois);
    EXPECT_EQ(script.lastBox().title, "Erro");
    EXPECT_TRUE(script.lastBox().text.contains("Erro (-2147171504): "));
    EXPECT_EQ(gsSistema, kSqlServerAlias);
}
