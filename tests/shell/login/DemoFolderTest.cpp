#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/login/LoginFixture.h"
#include "shell/login/frmLogin.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>

// What a newcomer gets from ./run.sh: the demo program folder made by the project's own
// script with the tools of this build, then the client on it.
class DemoFolderTest : public LoginFixture {
protected:
    // Runs scripts/prepare-demo.sh into demo/ of the test's folder; the output it printed.
    QString preparaDemo(const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
    {
        QProcess script;
        script.setProcessEnvironment(ambiente);
        script.setProcessChannelMode(QProcess::MergedChannels);
        const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR");
        const QString build = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("..");
        script.start(QDir(fonte).filePath("scripts/prepare-demo.sh"), {build, path("demo")});
        EXPECT_TRUE(script.waitForFinished(120000));
        const QString saida = QString::fromLocal8Bit(script.readAll());
        EXPECT_EQ(script.exitCode(), 0) << saida.toStdString();
        return saida;
    }
    void usaDemo()
    {
        qputenv("QUOVEN_HOME", QFile::encodeName(path("demo")));
        sbReiniciarCacheConexao();
    }
};

TEST_F(DemoFolderTest, NewcomerLogsInWithThePrintedPasswordChangesItAndSwitchesAlias)
{
    const QString saida = preparaDemo();
    const auto achado = QRegularExpression("First password of both: (\\S+)").match(saida);
    ASSERT_TRUE(achado.hasMatch()) << saida.toStdString();
    const QString senha = achado.captured(1);
    const QFileInfo guardada(path("demo/senha-inicial.txt"));
    EXPECT_EQ(guardada.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_EQ(QFileInfo(path("demo/dbconfig.cfg")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // A second run keeps the folder and only says where the password is.
    EXPECT_FALSE(preparaDemo().contains(senha));

    usaDemo();
    frmLogin login;
    mostra(login);
    auto* base = campo<QComboBox>(login, "Combo1");
    ASSERT_EQ(base->count(), 2);
    EXPECT_EQ(base->itemText(0), "QUOVEN_SQL");
    digita(login, "txtLogin", "raizu");
    digita(login, "txtSenha", senha);
    clica(login, "cmdConfirma");
    ASSERT_TRUE(MDIMain::existing() && MDIMain::existing()->isVisible())
        << (script.boxes().empty() ? "" : script.lastBox().text.toStdString());
    EXPECT_TRUE(alcanca("mnuAltSenha"));
    EXPECT_TRUE(alcanca("mnuConcilCons2")); // configuration 13 is "S" in the demo

    script.answer(ui::Answer::Ok);
    script.onModal([&](QDialog& dialogo) {
        digita(dialogo, "txtOldPass", senha);
        digita(dialogo, "txtNewPass", "Trocada123");
        digita(dialogo, "txtConfPass", "Trocada123");
        clica(dialogo, "cmdConfirmar");
    });
    escolhe("mnuAltSenha");
    EXPECT_EQ(script.lastBox().text, "Senha alterada com sucesso!");

    script.onModal([&](QDialog& dialogo) {
        auto* lista = campo<QListWidget>(dialogo, "lstSistema");
        lista->setCurrentRow(1);
        clica(dialogo, "cmdOK");
    });
    QTest::mouseDClick(MDIMain::existing()->sbMDI()->panel(3), Qt::LeftButton);
    EXPECT_EQ(gsSistema, "QUOVEN_ORA");
    EXPECT_EQ(MDIMain::existing()->sbMDI()->panelText(3), "QUOVEN_ORA");
}

TEST_F(DemoFolderTest, RestrictedUserSeesTheInquiriesOnlyAndThePasswordMayComeFromTheEnvironment)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QUOVEN_DEMO_PASSWORD", "Escolhida42");
    preparaDemo(ambiente);
    EXPECT_FALSE(QFileInfo::exists(path("demo/senha-inicial.txt")));

    usaDemo();
    frmLogin login;
    mostra(login);
    digita(login, "txtLogin", "operador");
    digita(login, "txtSenha", "Escolhida42");
    campo<QComboBox>(login, "Combo1")->setCurrentIndex(1);
    clica(login, "cmdConfirma");
    ASSERT_TRUE(MDIMain::existing() && MDIMain::existing()->isVisible());
    EXPECT_TRUE(itemMenu("mnuResultados")->isEnabled());
    EXPECT_TRUE(alcanca("mnuAltSenha"));
    for (const char* nao : {"mnuCadastros", "mnuInterfaces", "mnuLimpeza"})
        EXPECT_FALSE(itemMenu(nao)->isEnabled()) << nao;
}
