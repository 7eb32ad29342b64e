/*
 * Tests the About box that the Help menu opens. abreSobre registers a modal handler before it
 * triggers the menu action, because the dialog runs inside trigger(). The handler copies the
 * title, version, company and caption texts, then closes the box with OK. The version text has the
 * client line and, when the configuration gives a database version, a second line with it.
 */
#include "shell/LoginState.h"
#include "shell/login/LoginFixture.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"

#include <QAction>
#include <QLabel>

class frmAboutTest : public LoginFixture {
protected:
    // Opens the box from the Help menu and reads what it shows.
    struct Visto {
        QString titulo, versao, empresa, legenda;
    };
    Visto abreSobre()
    {
        Visto visto;
        // Captures visto by reference, so the texts read while the dialog is open are still there
        // after trigger() returns.
        script.onModal([&](QDialog& dialogo) {
            visto = {campo<QLabel>(dialogo, "lblTitle")->text(), campo<QLabel>(dialogo, "lblVersion")->text(),
                     campo<QLabel>(dialogo, "lblCompany")->text(), dialogo.windowTitle()};
            clica(dialogo, "cmdOK");
        });
        MDIMain::existing()->item("mnuAjudSobre")->trigger();
        return visto;
    }
};

TEST_F(frmAboutTest, ShowsTheClientVersionAndTheDatabaseVersionWhenThereIsOne)
{
    // The second argument is the database version that appears on the second version line; passing
    // std::nullopt further down drops that line.
    config(99999, "7.1.4");
    gsUsuario = "Raizu";
    gsSistema = kSqlServerAlias;
    mostra(*MDIMain::instance());
    const Visto visto = abreSobre();
    EXPECT_EQ(visto.legenda, "Sobre o ZWQ");
    EXPECT_EQ(visto.titulo, "ZWQ - Talvora");
    EXPECT_EQ(visto.empresa, "KVT");
    EXPECT_EQ(visto.versao, "Versão Cliente/ZWQ 3.32.0\nVersão ZWQ 7.1.4");

    // The box reads the version itself, every time: no cache.
    config(99999, std::nullopt);
    EXPECT_EQ(abreSobre().versao, "Versão Cliente/ZWQ 3.32.0");
}

TEST_F(frmAboutTest, DeadDatabaseShowsTheErrorBoxThenTheClientVersion)
{
    writeDbConfig({"MORTA#Provider=SQLOLEDB;Data Source=dados;Initial Catalog=nenhuma"});
    gsUsuario = "Raizu";
    gsSistema = "MORTA";
    script.answer(ui::Answer::Ok); // the menu's output-file query on the dead base
    mostra(*MDIMain::instance());
    // This second Ok answers the error box raised when the version cannot be read from the dead
    // base, after which only the client line remains.
    script.answer(ui::Answer::Ok);
    EXPECT_EQ(abreSobre().versao, "Versão Cliente/ZWQ 3.32.0");
    EXPECT_EQ(script.lastBox().title, "Erro");
}
