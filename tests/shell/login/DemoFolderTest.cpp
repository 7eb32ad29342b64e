/*
 * Tests the demo program folder that scripts/prepare-demo.sh builds with this build's tools, and
 * then the client running on it. The fixture runs the script into demo/ and points QUOVEN_HOME at
 * that folder. The first test logs in with the printed password, changes it and switches alias.
 * Other tests check that the quoven-db tool leaves files readable only by their owner under a
 * permissive umask, and that its help names every command. The last two check that operador
 * reaches only the inquiries, and that saving the "Consulta" profile unchanged grants operador
 * nothing more.
 */
#include "access/VerificaAcesso.h"
#include "access/frm_Cad_Perfis.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/login/LoginFixture.h"
#include "shell/login/frmLogin.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"
#include "support/JanelaPrincipal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <sys/stat.h>
#include <utility>

// What a newcomer gets from ./run.sh: the demo program folder made by the project's own
// script with the tools of this build, then the client on it.
class DemoFolderTest : public LoginFixture {
protected:
    // Runs scripts/prepare-demo.sh into demo/ of the test's folder; the output it printed.
    QString preparaDemo(const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
    {
        QProcess script;
        script.setProcessEnvironment(ambiente);
        // Merged channels give one text to search and to show when the exit code is wrong.
        script.setProcessChannelMode(QProcess::MergedChannels);
        const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR");
        // The build folder is the parent of the test binary's folder, and the script gets it
        // together with the target folder.
        const QString build = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("..");
        script.start(QDir(fonte).filePath("scripts/prepare-demo.sh"), {build, path("demo")});
        // The demo's generated business takes a while under the sanitizers on a busy machine.
        EXPECT_TRUE(script.waitForFinished(600000));
        const QString saida = QString::fromLocal8Bit(script.readAll());
        EXPECT_EQ(script.exitCode(), 0) << saida.toStdString();
        return saida;
    }
    void usaDemo()
    {
        qputenv("QUOVEN_HOME", QFile::encodeName(path("demo")));
        // The cache is reset after QUOVEN_HOME changes, so the next connection reads the demo's
        // dbconfig.cfg and not one loaded before.
        sbReiniciarCacheConexao();
    }
};

TEST_F(DemoFolderTest, NewcomerLogsInWithThePrintedPasswordChangesItAndSwitchesAlias)
{
    const QString saida = preparaDemo();
    // The password is whatever non-blank text follows the printed label.
    const auto achado = QRegularExpression("First password of both: (\\S+)").match(saida);
    ASSERT_TRUE(achado.hasMatch()) << saida.toStdString();
    const QString senha = achado.captured(1);
    const QFileInfo guardada(path("demo/senha-inicial.txt"));
    // The stored password file may carry no read or write bit for group or others.
    EXPECT_EQ(guardada.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    // dbconfig.cfg may carry no read bit for group or others.
    EXPECT_EQ(QFileInfo(path("demo/dbconfig.cfg")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // A second run keeps the folder and only says where the password is.
    EXPECT_FALSE(preparaDemo().contains(senha));

    usaDemo();
    frmLogin login;
    mostra(login);
    auto* base = campo<QComboBox>(login, "Combo1");
    // The demo registers two aliases, with QUOVEN_SQL first.
    ASSERT_EQ(base->count(), 2);
    EXPECT_EQ(base->itemText(0), "QUOVEN_SQL");
    digita(login, "txtLogin", "raizu");
    digita(login, "txtSenha", senha);
    clica(login, "cmdConfirma");
    ASSERT_TRUE(MDIMain::existing() && MDIMain::existing()->isVisible())
        << (script.boxes().empty() ? "" : script.lastBox().text.toStdString());
    EXPECT_TRUE(alcanca("mnuAltSenha"));
    EXPECT_TRUE(alcanca("mnuConcilCons2")); // configuration 13 is "S" in the demo

    // The answer is set before the menu opens the dialog, so the success box that follows is
    // acknowledged.
    script.answer(ui::Answer::Ok);
    // The handler fills the password dialog when the menu opens it as a modal.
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
    // A double click on status panel 3 opens the alias list. Row 1 is picked there, and both
    // gsSistema and the panel follow it.
    QTest::mouseDClick(MDIMain::existing()->sbMDI()->panel(3), Qt::LeftButton);
    EXPECT_EQ(gsSistema, "QUOVEN_ORA");
    EXPECT_EQ(MDIMain::existing()->sbMDI()->panelText(3), "QUOVEN_ORA");
}

TEST_F(DemoFolderTest, DatabaseToolMakesTheDatabaseOwnerOnlyWhateverTheUmask)
{
    // Used directly, under the usual umask that lets everyone read new files.
    const mode_t anterior = ::umask(022);
    QProcess ferramenta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QUOVEN_DB_PASSWORD", "Ferramenta1");
    ferramenta.setProcessEnvironment(ambiente);
    ferramenta.setProcessChannelMode(QProcess::MergedChannels);
    // The tool creates the program folder "direto", with the database in base/dados under it. The
    // password comes from QUOVEN_DB_PASSWORD.
    ferramenta.start(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-db"),
                     {"init", path("direto"), "--server", "base/dados", "--aliases"});
    const bool terminou = ferramenta.waitForFinished(120000);
    ::umask(anterior);
    ASSERT_TRUE(terminou);
    ASSERT_EQ(ferramenta.exitCode(), 0) << ferramenta.readAll().toStdString();

    // Returns the group and others permission bits, and also reports a path that cannot be read.
    const auto abertoAOutros = [](const QString& caminho) {
        struct stat estado {};
        EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &estado), 0) << caminho.toStdString();
        return estado.st_mode & 077;
    };
    // Every folder the tool created, the database file and dbconfig.cfg must all leave those bits
    // clear.
    for (const char* criado : {"direto", "direto/base", "direto/base/dados", "direto/base/dados/quoven.db", "direto/dbconfig.cfg"})
        EXPECT_EQ(abertoAOutros(path(criado)), 0u) << criado;
}

TEST_F(DemoFolderTest, DatabaseToolHelpNamesEveryCommand)
{
    // Runs the tool with the given arguments and returns its exit code with its merged output.
    const auto executa = [](const QStringList& argumentos) {
        QProcess ferramenta;
        ferramenta.setProcessChannelMode(QProcess::MergedChannels);
        ferramenta.start(QDir(QCoreApplication::applicationDirPath()).filePath("quoven-db"), argumentos);
        EXPECT_TRUE(ferramenta.waitForFinished(60000));
        return std::pair{ferramenta.exitCode(), QString::fromLocal8Bit(ferramenta.readAll())};
    };
    const auto [codigo, ajuda] = executa({"--help"});
    EXPECT_EQ(codigo, 0);
    for (const char* linha : {"init <program folder> [options]", "upgrade <program folder> [--server folder] [--catalog name] [--source folder]",
                              "generate <program folder> --transactions N [--seed S] [--until YYYY-MM-DD]", "--aliases", "--replace"})
        EXPECT_TRUE(ajuda.contains(QLatin1String(linha))) << linha << "\n" << ajuda.toStdString();
    const auto [codigoGera, ajudaGera] = executa({"generate", "--help"});
    EXPECT_EQ(codigoGera, 0);
    for (const char* opcao : {"--transactions <N>", "--seed <S>", "--until <YYYY-MM-DD>"})
        EXPECT_TRUE(ajudaGera.contains(QLatin1String(opcao))) << opcao << "\n" << ajudaGera.toStdString();
    const auto [codigoErrado, uso] = executa({"gera", path("x")});
    // An unknown command exits with 1 and prints the usage line.
    EXPECT_EQ(codigoErrado, 1);
    EXPECT_TRUE(uso.contains("quoven-db init|upgrade|generate <program folder>")) << uso.toStdString();
}

TEST_F(DemoFolderTest, RestrictedUserSeesTheInquiriesOnlyAndThePasswordMayComeFromTheEnvironment)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QUOVEN_DEMO_PASSWORD", "Escolhida42");
    preparaDemo(ambiente);
    // With the password taken from the environment, no password file is written.
    EXPECT_FALSE(QFileInfo::exists(path("demo/senha-inicial.txt")));

    usaDemo();
    frmLogin login;
    mostra(login);
    digita(login, "txtLogin", "operador");
    digita(login, "txtSenha", "Escolhida42");
    // Index 1 is the second alias.
    campo<QComboBox>(login, "Combo1")->setCurrentIndex(1);
    clica(login, "cmdConfirma");
    ASSERT_TRUE(MDIMain::existing() && MDIMain::existing()->isVisible());
    EXPECT_TRUE(itemMenu("mnuResultados")->isEnabled());
    EXPECT_TRUE(alcanca("mnuAltSenha"));
    // Each of these menus must be disabled for operador.
    for (const char* nao : {"mnuCadastros", "mnuInterfaces", "mnuLimpeza"})
        EXPECT_FALSE(itemMenu(nao)->isEnabled()) << nao;
}

TEST_F(DemoFolderTest, SavingTheConsultaProfileUnchangedGrantsOperadorNothingMore)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QUOVEN_DEMO_PASSWORD", "Escolhida42");
    preparaDemo(ambiente);
    usaDemo();
    const QString base = fnStrConexao("QUOVEN_SQL", false);
    // The demo seeds grants only where it grants.
    EXPECT_EQ(goConexao->ExecutarQuerySQL("SELECT COUNT(*) AS N FROM FJX_OPCAO_MENU_PERFIL WHERE Ind_Habilitado <> 'S'", base)
                  ->field("N").toInt(), 0);

    // The superuser opens the profile register, locates "Consulta" and saves it as it is.
    {
        // The window lives only in this block, so it is closed before operador's checks.
        JanelaPrincipal principal("Raizu", "QUOVEN_SQL", "Escolhida42");
        ASSERT_TRUE(principal.escolhe("Cadastros > Segurança > Perfis"));
        auto* perfis = principal.formAtivo<frm_Cad_Perfis_1>();
        ASSERT_TRUE(perfis);
        // Profile 2 of QUOVEN_SQL is located and saved untouched.
        digita(*perfis, "txtCodInt", "2");
        digita(*perfis, "txtSistema", "QUOVEN_SQL");
        clica(*perfis, "cmdLocalizar");
        ASSERT_EQ(perfis->txtDescricao->text(), "Consulta");
        // The answer is set before saving, so the confirmation box is acknowledged.
        script.answer(ui::Answer::Ok);
        clica(*perfis, "cmdSalvar");
        EXPECT_EQ(script.lastBox().text, "O Perfil foi alterado com sucesso!");
    }

    // These option codes must stay denied to operador after the save, and the next list must stay
    // allowed.
    gsUsuario = "operador";
    // What README promises of the profile "Consulta".
    for (int codigo : {2000, 2400, 2410, 2420, 2430, 2610, 3000, 3100, 3200, 3300, 4320, 4401, 4511, 4512, 4542, 4700})
        EXPECT_FALSE(fnVerificaAcesso("operador", codigo)) << codigo;
    for (int codigo : {1000, 1100, 4000, 4100, 4200, 4300, 4310, 4330, 4410, 4420, 4510, 4520, 4530, 4600,
                       4610, 4623, 4633, 4629, 4630, 4631})
        EXPECT_TRUE(fnVerificaAcesso("operador", codigo)) << codigo;
}
