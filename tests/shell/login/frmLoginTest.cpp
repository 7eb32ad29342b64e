/*
 * Drives the login dialog as a user does, on the fixture's database with its fixed clock and
 * scripted message boxes. Each test seeds users and configuration, types into the named fields,
 * clicks the buttons, and then checks the boxes shown, the user row and the login globals. entra
 * fills in login, password and alias and confirms; entrou recognises a finished login by the
 * hidden dialog and the shown main window. Tests that log in more than once delete the main window
 * in between, so each check sees a window of its own.
 */
#include "shell/LoginState.h"
#include "shell/login/LoginFixture.h"
#include "shell/login/frmLogin.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"
#include "shell/password/Senha.h"

#include <QComboBox>
#include <QFrame>

namespace {

// Message texts compared whole; kExpirada breaks its lines with carriage returns.
const QString kDigite = QStringLiteral("Digite seu Login e Senha.");
const QString kNaoConfere = QStringLiteral("A Senha não confere.");
const QString kAviso = QStringLiteral("Atenção! No Caso de Uma Nova Tentativa de Senha Inválida, o Usuário Será Desabilitado.");
const QString kExpirada = QStringLiteral("Senha Expirada.\r\rCrie Uma Nova Senha.");
const QString kProxima = QStringLiteral("Atenção, sua Senha Está Próxima da Data de Expiração.");

} // namespace

class frmLoginTest : public LoginFixture {
protected:
    // Types the login and the password, picks the alias and confirms.
    void entra(frmLogin& login, const QString& usuario, const QString& senha,
               const QString& alias = QString::fromLatin1(kSqlServerAlias))
    {
        digita(login, "txtLogin", usuario);
        digita(login, "txtSenha", senha);
        auto* base = campo<QComboBox>(login, "Combo1");
        // findText gives -1 for an alias that is not in the list, which leaves no alias chosen;
        // the test with an empty configuration relies on this.
        base->setCurrentIndex(base->findText(alias));
        clica(login, "cmdConfirma");
    }

    bool entrou(const frmLogin& login) const
    {
        // True only when the dialog has hidden itself and a main window exists and is shown.
        return !login.isVisible() && MDIMain::existing() && MDIMain::existing()->isVisible();
    }
};

TEST_F(frmLoginTest, AliasListHidesTheAccessControlAliasAndSelectsTheFirst)
{
    // Five alias#connection lines: the empty line and both spellings of the access-control alias,
    // one padded and lower case, are dropped, leaving PROD and TESTE in file order.
    writeDbConfig({"PROD#Provider=SQLOLEDB;Data Source=dados;Initial Catalog=quoven", "CTRACESSO#Provider=SQLOLEDB",
                   "", " ctracesso #Provider=SQLOLEDB", "TESTE#Provider=MSDAORA;Data Source=dados/quoven"});
    frmLogin login;
    mostra(login);
    auto* base = campo<QComboBox>(login, "Combo1");
    ASSERT_EQ(base->count(), 2);
    EXPECT_EQ(base->itemText(0), "PROD");
    EXPECT_EQ(base->itemText(1), "TESTE");
    EXPECT_EQ(base->currentText(), "PROD");
    EXPECT_FALSE(base->isEditable());
    EXPECT_TRUE(campo<QFrame>(login, "frLogin")->isVisible());
    EXPECT_FALSE(campo<QFrame>(login, "frNovaSenha")->isVisible());
    EXPECT_EQ(login.windowTitle(), "ZWQ - Login");
}

TEST_F(frmLoginTest, RefusalsBeforeTheUserIsReadSendNoCommand)
{
    // An alias on a database that does not exist: any command would fail with an error box.
    writeDbConfig({"MORTA#Provider=SQLOLEDB;Data Source=dados;Initial Catalog=nenhuma"});
    frmLogin login;
    mostra(login);
    // One OK answer is queued for each box expected.
    script.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    entra(login, "Maria", "", "MORTA");
    entra(login, "", kSenha, "MORTA");
    // Both refusals come from an empty field alone; the alias points at a missing database, so any
    // command sent would have shown an error box instead.
    EXPECT_EQ(script.boxTexts(), std::vector<QString>({kDigite, kDigite}));
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(script.lastBox().title, "ZWQ - Talvora");

    // With no aliases the list is empty, entra chooses nothing, and the dialog asks for a base.
    writeDbConfig({});
    frmLogin semBase;
    mostra(semBase);
    script.answer(ui::Answer::Ok);
    entra(semBase, "Maria", kSenha);
    EXPECT_EQ(script.lastBox().text, "Selecione a base para conexão.");
}

TEST_F(frmLoginTest, UnknownUserAndQuotesInTheLogin)
{
    criaUsuario({.login = "d'Avila"});
    frmLogin login;
    mostra(login);
    script.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    entra(login, "Joana", kSenha);
    // A quote is part of the login, not of the command.
    entra(login, "O'Brien' OR '1'='1", kSenha);
    // The injected text is looked up as a login and not found, it stays selected in the login box
    // for retyping, and the table still holds one row.
    EXPECT_EQ(script.boxTexts(), std::vector<QString>(2, QStringLiteral("Usuário não existe.")));
    EXPECT_EQ(campo<QLineEdit>(login, "txtLogin")->selectedText(), "O'Brien' OR '1'='1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO").toInt(), 1);

    // The login matches without regard to case, and gsUsuario takes the stored spelling.
    entra(login, "D'AVILA", kSenha);
    EXPECT_TRUE(entrou(login));
    EXPECT_EQ(gsUsuario, "d'Avila");
}

TEST_F(frmLoginTest, SuccessSetsTheLoginStateResetsTheCounterAndOpensTheMainWindow)
{
    // The stored login ends in two spaces; the counter of 2 and the access five days back must
    // both be reset.
    criaUsuario({.login = "Maria  ", .tentativas = 2, .diasDesdeAcesso = 5});
    frmLogin login;
    mostra(login);
    // A lower-case login and a password led by two spaces, on the Oracle alias: both are accepted,
    // and gsSenha keeps the password without the spaces.
    entra(login, "maria", QStringLiteral("  ") + kSenha, QString::fromLatin1(kOracleAlias));
    ASSERT_TRUE(entrou(login)) << (script.boxes().empty() ? "" : script.lastBox().text.toStdString());
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_EQ(gsSistema, kOracleAlias);
    EXPECT_EQ(gsUsuario, "Maria");
    EXPECT_EQ(gsSenha, kSenha);
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg", "Maria  ").toInt(), 0);
    // The last access becomes the fixture's day with no time, 2025-06-15, one day after the
    // 2025-06-14 that a default user's one-day-old access holds.
    EXPECT_EQ(usuario("Usu_Data_Acesso", "Maria  ").toDateTime(), QDateTime(QDate(2025, 6, 15), QTime(0, 0)));
    // Status panels 3 and 4 show the alias and the trimmed stored login.
    EXPECT_EQ(MDIMain::existing()->sbMDI()->panelText(3), kOracleAlias);
    EXPECT_EQ(MDIMain::existing()->sbMDI()->panelText(4), "Maria");
}

TEST_F(frmLoginTest, DatabasePasswordWithSemicolonAndQuotesLetsTheUserIn)
{
    // The database password holds characters that a connection string treats as separators or
    // quotes; both aliases must still connect.
    setDatabasePassword(QStringLiteral("p;w\"d'}=x"));
    criaUsuario({});
    for (const char* alias : {kSqlServerAlias, kOracleAlias}) {
        frmLogin login;
        mostra(login);
        entra(login, "Maria", kSenha, QString::fromLatin1(alias));
        EXPECT_TRUE(entrou(login)) << alias << (script.boxes().empty() ? "" : script.lastBox().text.toStdString());
        // Deleted so the next alias is judged by a main window of its own.
        delete MDIMain::existing();
    }
}

TEST_F(frmLoginTest, DisabledUserIsRefusedEvenWithTheRightPasswordAndNothingChanges)
{
    criaUsuario({.habilitado = "N", .tentativas = 1});
    frmLogin login;
    mostra(login);
    script.answer(ui::Answer::Ok);
    entra(login, "MARIA", kSenha);
    // The text repeats the login as typed, not as stored.
    EXPECT_EQ(script.lastBox().text, "O Usuário 'MARIA' Está Desabilitado.");
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
    EXPECT_FALSE(entrou(login));
    // A refused disabled user keeps both the counter and the last access; 2025-06-14 is the seeded
    // one day back.
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg").toInt(), 1);
    EXPECT_EQ(usuario("Usu_Data_Acesso").toDateTime(), QDateTime(QDate(2025, 6, 14), QTime(0, 0)));
}

TEST_F(frmLoginTest, WrongPasswordsCountUpToDisabling)
{
    // Setting 16 holds the allowed number of wrong passwords, here 3.
    config(16, "3");
    criaUsuario({});
    frmLogin login;
    mostra(login);
    const QString desabilitado = QStringLiteral("O Usuário 'maria' Foi Desabilitado por Exceder o Número de Tentativas Permitido.");
    // Each step adds one wrong password: first the plain refusal, then, one short of the maximum,
    // the warning as an information box, and at the maximum the user is disabled.
    const struct {
        int contagem;
        QString mensagem;
        ui::Icon icone;
        const char* habilitado;
    } passos[] = {{1, kNaoConfere, ui::Icon::Critical, "S"},
                  {2, kAviso, ui::Icon::Information, "S"},
                  {3, desabilitado, ui::Icon::Critical, "N"}};
    for (const auto& passo : passos) {
        script.answer(ui::Answer::Ok);
        entra(login, "maria", "segredo12"); // the case of a password counts
        EXPECT_EQ(script.lastBox().text, passo.mensagem) << passo.contagem;
        EXPECT_EQ(script.lastBox().icon, passo.icone) << passo.contagem;
        EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg").toInt(), passo.contagem);
        EXPECT_EQ(usuario("Usu_Habilitado").toString(), passo.habilitado);
        // After each refusal the password box keeps the wrong text selected.
        EXPECT_EQ(campo<QLineEdit>(login, "txtSenha")->selectedText(), "segredo12");
    }
    script.answer(ui::Answer::Ok);
    // Once the user is disabled, even the right password gets the disabled message.
    entra(login, "maria", kSenha);
    EXPECT_EQ(script.lastBox().text, "O Usuário 'maria' Está Desabilitado.");
}

TEST_F(frmLoginTest, WithoutAMaximumTheFirstWrongPasswordDisables)
{
    // With setting 16 removed, the first wrong password already reaches the limit.
    config(16, std::nullopt);
    criaUsuario({});
    frmLogin login;
    mostra(login);
    script.answer(ui::Answer::Ok);
    entra(login, "Maria", "Errada123");
    EXPECT_EQ(script.lastBox().text, "O Usuário 'Maria' Foi Desabilitado por Exceder o Número de Tentativas Permitido.");
    EXPECT_EQ(usuario("Usu_Habilitado").toString(), "N");
}

TEST_F(frmLoginTest, InactivityDisablesAfter360DaysByDefault)
{
    // With setting 18 removed, inactivity falls back to 360 days: 359 days passes, exactly 360
    // disables, and a Null last access never counts as inactive.
    config(18, std::nullopt);
    criaUsuario({.login = "Ativa", .diasDesdeAcesso = 359});
    criaUsuario({.login = "Parada", .tentativas = 1, .diasDesdeAcesso = 360});
    criaUsuario({.login = "Nunca", .diasDesdeAcesso = std::nullopt});
    {
        frmLogin login;
        mostra(login);
        script.answer(ui::Answer::Ok);
        entra(login, "Parada", kSenha);
        EXPECT_EQ(script.lastBox().text, "O Usuário 'Parada' Foi Desabilitado por Inatividade.");
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
        EXPECT_EQ(usuario("Usu_Habilitado", "Parada").toString(), "N");
        // Disabling for inactivity leaves the wrong-password counter at 1.
        EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg", "Parada").toInt(), 1);
        EXPECT_FALSE(entrou(login));
    }
    for (const char* quem : {"Ativa", "Nunca"}) {
        delete MDIMain::existing();
        frmLogin login;
        mostra(login);
        entra(login, quem, kSenha);
        EXPECT_TRUE(entrou(login)) << quem;
    }
}

TEST_F(frmLoginTest, ExpiryForcesAChangeAndTheWarningComesWithinItsDays)
{
    // Setting 15 is the password's validity in days; setting 19 is how many days before expiry the
    // warning starts.
    config(15, "90");
    config(19, "30");
    // Ninety days after activation the password has already expired; 70 days leaves 20, inside the
    // 30-day warning; 10 days leaves 80, with no box.
    criaUsuario({.login = "Expirada", .tentativas = 2, .diasDesdeAtivacao = 90});
    criaUsuario({.login = "Proxima", .diasDesdeAtivacao = 70});
    criaUsuario({.login = "Nova", .diasDesdeAtivacao = 10});
    {
        frmLogin login;
        mostra(login);
        script.answer(ui::Answer::Ok);
        entra(login, "Expirada", kSenha);
        EXPECT_EQ(script.lastBox().text, kExpirada);
        EXPECT_FALSE(campo<QFrame>(login, "frLogin")->isVisible());
        EXPECT_TRUE(campo<QFrame>(login, "frNovaSenha")->isVisible());
        EXPECT_TRUE(campo<QLineEdit>(login, "txtNovaSenha")->hasFocus());
        // A right but expired password does not reset the counter; the dialog switches to the
        // new-password frame instead.
        EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg", "Expirada").toInt(), 2);
    }
    {
        frmLogin login;
        mostra(login);
        script.answer(ui::Answer::Ok);
        entra(login, "Proxima", kSenha);
        EXPECT_EQ(script.lastBox().text, kProxima);
        EXPECT_TRUE(entrou(login));
    }
    delete MDIMain::existing();
    // Boxes from the earlier logins are cleared, so the empty check below sees only this login.
    script.clearBoxes();
    frmLogin login;
    mostra(login);
    entra(login, "Nova", kSenha);
    EXPECT_TRUE(entrou(login));
    EXPECT_TRUE(script.boxes().empty());
}

TEST_F(frmLoginTest, ForcedChangeChecksTheRulesStoresInOneGoAndTheNextAttemptEntersWithIt)
{
    config(15, "90");
    // Activation 100 days back against a validity of 90 forces the change; the history already
    // holds Antiga123.
    criaUsuario({.tentativas = 1, .diasDesdeAtivacao = 100});
    exec(QStringLiteral("INSERT INTO CNC_USUARIO_SENHAS (Usu_Nome_Usuario, Usu_Senha) VALUES ('Maria', '%1')")
             .arg(fnCriptSenha("Antiga123", 12, true)));
    frmLogin login;
    mostra(login);
    script.answer(ui::Answer::Ok);
    entra(login, "Maria", kSenha);
    ASSERT_EQ(script.lastBox().text, kExpirada);

    const QString hashAntes = usuario("Usu_Senha").toString();
    const struct {
        const char* nova;
        const char* confirmacao;
        QString mensagem;
    } recusas[] = {
        {"Nova12345", "Nova12346", QStringLiteral("A Senha de Confirmação Não Confere Com a Nova Senha!")},
        {"ab1", "ab1", QStringLiteral("Senha Inválida.\rA senha deve conter ao menos 8 caracteres.")},
        {"Antiga123", "Antiga123", QStringLiteral("Não é Permitido Repetir a Senha.")},
    };
    // Each refusal (a mismatch, fewer than 8 characters, or a password already in the history)
    // shows a critical box and leaves the stored hash untouched.
    for (const auto& recusa : recusas) {
        script.answer(ui::Answer::Ok);
        digita(login, "txtNovaSenha", recusa.nova);
        digita(login, "txtConfNovaSenha", recusa.confirmacao);
        clica(login, "cmdConfirmaNovaSenha");
        EXPECT_EQ(script.lastBox().text, recusa.mensagem);
        EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
        EXPECT_EQ(usuario("Usu_Senha").toString(), hashAntes);
    }

    script.answer(ui::Answer::Ok);
    digita(login, "txtNovaSenha", "Nova12345");
    digita(login, "txtConfNovaSenha", "Nova12345");
    clica(login, "cmdConfirmaNovaSenha");
    EXPECT_EQ(script.lastBox().text, "Senha Alterada com Sucesso.");
    EXPECT_TRUE(campo<QFrame>(login, "frLogin")->isVisible());
    EXPECT_TRUE(campo<QLineEdit>(login, "txtSenha")->text().isEmpty());
    // The accepted change stores the new hash, resets the counter and dates the activation today,
    // but leaves the last access alone and adds one history row beside Antiga123.
    EXPECT_TRUE(fnConfereSenha("Nova12345", usuario("Usu_Senha").toString()));
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg").toInt(), 0);
    EXPECT_EQ(usuario("Usu_Data_Ativacao").toDateTime(), QDateTime(QDate(2025, 6, 15), QTime(0, 0)));
    EXPECT_EQ(usuario("Usu_Data_Acesso").toDateTime(), QDateTime(QDate(2025, 6, 14), QTime(0, 0)));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO_SENHAS WHERE Usu_Nome_Usuario = 'Maria'").toInt(), 2);

    script.clearBoxes();
    // The login typed earlier is still in its box, so only the new password is entered.
    digita(login, "txtSenha", "Nova12345");
    clica(login, "cmdConfirma");
    EXPECT_TRUE(entrou(login));
    EXPECT_TRUE(script.boxes().empty());
}

TEST_F(frmLoginTest, CancelInTheNewPasswordFrameEndsTheProgramAndLeavesThePasswordExpired)
{
    config(15, "90");
    criaUsuario({.diasDesdeAtivacao = 91});
    frmLogin login;
    mostra(login);
    script.answer(ui::Answer::Ok);
    entra(login, "Maria", kSenha);
    digita(login, "txtNovaSenha", "Nova12345");
    digita(login, "txtConfNovaSenha", "Nova12345");
    // Cancel records the end of the program in the fixture instead of ending it.
    clica(login, "cmdCancelaNovaSenha");
    EXPECT_TRUE(programaEncerrado);
    EXPECT_TRUE(fnConfereSenha(kSenha, usuario("Usu_Senha").toString()));
    // Nothing is stored: the activation stays 91 days before 2025-06-15, which is 2025-03-16.
    EXPECT_EQ(usuario("Usu_Data_Ativacao").toDateTime(), QDateTime(QDate(2025, 3, 16), QTime(0, 0)));
}

TEST_F(frmLoginTest, OracleBaseWithTheLatinCharacterSetComparesPasswordsInUpperCase)
{
    // Marks the engine's character set as Latin, which on the Oracle alias makes passwords compare
    // in upper case.
    exec("UPDATE ENG_SETTINGS SET VALUE = 'WE8ISO8859P1' WHERE NAME = 'NLS_CHARACTERSET'");
    criaUsuario({.senha = "SEGREDO12"});
    {
        // On the SQL Server alias the case typed counts.
        frmLogin login;
        mostra(login);
        script.answer(ui::Answer::Ok);
        entra(login, "Maria", "segredo12");
        EXPECT_EQ(script.lastBox().text, kNaoConfere);
        // On SQL Server the flag stays false even with the Latin setting.
        EXPECT_FALSE(gbSenhaMaiuscula);
    }
    frmLogin login;
    mostra(login);
    entra(login, "Maria", "segredo12", QString::fromLatin1(kOracleAlias));
    EXPECT_TRUE(entrou(login));
    EXPECT_TRUE(gbSenhaMaiuscula);
    // On Oracle the lower-case password typed is accepted, and gsSenha holds it in upper case.
    EXPECT_EQ(gsSenha, "SEGREDO12");
}

TEST_F(frmLoginTest, DeadDatabaseShowsTheErrorBoxAndTheDialogStaysOpen)
{
    // A dead alias carrying full credentials next to the live alias, so the failure comes from the
    // connection itself.
    writeDbConfig({"MORTA#Provider=SQLOLEDB;Data Source=dados;Initial Catalog=nenhuma;User ID=x;Password=y",
                   QStringLiteral("%1#%2").arg(kSqlServerAlias, connectionString())});
    criaUsuario({});
    frmLogin login;
    mostra(login);
    script.answer(ui::Answer::Ok);
    entra(login, "Maria", kSenha, "MORTA");
    EXPECT_EQ(script.lastBox().title, "Erro");
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
    // Only the start of the text is compared: the fixed prefix and the error number.
    EXPECT_TRUE(script.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro (-2147171504): "));
    EXPECT_TRUE(login.isVisible());

    // The user may pick another alias and go on.
    entra(login, "Maria", kSenha);
    // Entering through the live alias in the same dialog succeeds.
    EXPECT_TRUE(entrou(login));
}
