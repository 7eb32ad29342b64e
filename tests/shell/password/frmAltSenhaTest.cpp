/*
 * Tests the dialog in which users change their own password. SetUp grants profile 4 and creates
 * the user with two failed attempts. It adds a history row with the current password's hash, logs
 * in, and keeps the stored hash. altera checks that the login box shows the user and is disabled,
 * then optionally runs a step. It types each attempt into the three boxes, confirms, and reports
 * whether the dialog stayed open. The tests check the boxes in their order, the user row, the
 * history count and gsSenha.
 */
#include "shell/LoginState.h"
#include "shell/login/LoginFixture.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/StatusBar.h"
#include "shell/password/Senha.h"

#include <QAction>
#include <QListWidget>

// The own password change, opened from "&Sistema" > "&Alterar Senha" by the logged user.
class frmAltSenhaTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        concede(4, {1000, 1100});
        // Two failed attempts let the tests see that a change resets the count to 0 while a
        // refusal leaves it at 2.
        criaUsuario({.tentativas = 2, .perfil = 4, .nomeCompleto = "Maria d'Ávila"});
        // Seeds one history row, so the count starts at 1 and a stored change makes it 2.
        exec(QStringLiteral("INSERT INTO CNC_USUARIO_SENHAS (Usu_Nome_Usuario, Usu_Senha) VALUES ('Maria', '%1')")
                 .arg(fnCriptSenha(kSenha, 12, true)));
        gsUsuario = "Maria";
        gsSenha = kSenha;
        gsSistema = kSqlServerAlias;
        mostra(*MDIMain::instance());
        // Read after login, so each refusal can be shown to leave the stored hash exactly as it
        // was.
        hashAntes = usuario("Usu_Senha").toString();
    }

    // Fills the three boxes and confirms, as many times as given; then leaves the dialog
    // as it is (closed by a success, else cancelled by the script). Returns whether the
    // dialog was still open after the last confirmation.
    bool altera(const QList<QStringList>& tentativas, const std::function<void()>& entre = {})
    {
        bool aberto = false;
        script.onModal([&](QDialog& dialogo) {
            EXPECT_EQ(dialogo.windowTitle(), "Alteração de Senha");
            EXPECT_EQ(campo<QLineEdit>(dialogo, "txtLogin")->text(), "Maria");
            EXPECT_FALSE(campo<QLineEdit>(dialogo, "txtLogin")->isEnabled());
            // Runs after the dialog has loaded and before the first confirmation, so a change it
            // makes falls between loading and saving.
            if (entre)
                entre();
            for (const QStringList& t : tentativas) {
                digita(dialogo, "txtOldPass", t[0]);
                digita(dialogo, "txtNewPass", t[1]);
                digita(dialogo, "txtConfPass", t[2]);
                clica(dialogo, "cmdConfirmar");
            }
            aberto = dialogo.isVisible();
        });
        escolhe("mnuAltSenha");
        return aberto;
    }
    int historico() const { return scalar("SELECT COUNT(*) FROM CNC_USUARIO_SENHAS").toInt(); }

    QString hashAntes;
};

TEST_F(frmAltSenhaTest, RefusalsComeInTheirOrderAndStoreNothing)
{
    const QString naoConfere = QStringLiteral("A Senha de Confirmação Não Confere Com a Nova Senha!");
    // Queues one Ok for each of the four refusal boxes.
    for (int i = 0; i < 4; ++i)
        script.answer(ui::Answer::Ok);
    // Each attempt fails only the check that comes before the old-password one. The confirmation
    // mismatch, the rule and the repetition are all reported while the old password is wrong. Only
    // the fourth attempt, which passes them all, reaches "Senha Antiga Não Confere!".
    const bool aberto = altera({{"errada", "Nova12345", "Nova12346"},
                                // A rule is reported even though the old password is wrong.
                                {"errada", "curta1", "curta1"},
                                {kSenha, kSenha, kSenha},
                                {"errada", "Nova12345", "Nova12345"}});
    EXPECT_TRUE(aberto);
    EXPECT_EQ(script.boxTexts(), std::vector<QString>({naoConfere,
                                                       "Senha Inválida.\rA senha deve conter ao menos 8 caracteres.",
                                                       "Não é Permitido Repetir a Senha.", "Senha Antiga Não Confere!"}));
    for (const auto& caixa : script.boxes())
        EXPECT_EQ(caixa.icon, ui::Icon::Critical);
    EXPECT_EQ(usuario("Usu_Senha").toString(), hashAntes);
    // Still only the seeded row, since none of the refused attempts wrote history.
    EXPECT_EQ(historico(), 1);
    EXPECT_EQ(gsSenha, kSenha);
}

TEST_F(frmAltSenhaTest, ChangeStoresTheHashHistoryAndDatesAndTheSwitchStillLetsTheUserIn)
{
    script.answer(ui::Answer::Ok);
    // The dialog is closed, because a successful change closes it.
    EXPECT_FALSE(altera({{kSenha, "Nova12345", "Nova12345"}}));
    EXPECT_EQ(script.lastBox().text, "Senha alterada com sucesso!");
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Information);
    EXPECT_TRUE(fnConfereSenha("Nova12345", usuario("Usu_Senha").toString()));
    EXPECT_EQ(historico(), 2);
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg").toInt(), 0);
    // Both dates are stored as the start of the day of kAgora, without its time.
    EXPECT_EQ(usuario("Usu_Data_Ativacao").toDateTime(), kAgora.date().startOfDay());
    EXPECT_EQ(usuario("Usu_Data_Acesso").toDateTime(), kAgora.date().startOfDay());
    EXPECT_EQ(usuario("Usu_Habilitado").toString(), "S");
    EXPECT_EQ(usuario("Usu_Nome_Completo").toString(), "Maria d'Ávila");
    EXPECT_EQ(usuario("Perf_Codigo_Interno_Perfil").toInt(), 4);
    EXPECT_EQ(usuario("Usuario_Altr").toString(), "Maria");
    EXPECT_EQ(gsSenha, "Nova12345");

    // The switch that follows uses the new password kept in gsSenha, and no refusal box stops it.
    script.onModal([&](QDialog& dialogo) {
        auto* lista = campo<QListWidget>(dialogo, "lstSistema");
        lista->setCurrentItem(lista->findItems(kOracleAlias, Qt::MatchExactly).first());
        clica(dialogo, "cmdOK");
    });
    QTest::mouseDClick(MDIMain::existing()->sbMDI()->panel(3), Qt::LeftButton);
    EXPECT_EQ(gsSistema, kOracleAlias);
}

TEST_F(frmAltSenhaTest, RowChangedElsewhereMeanwhileIsRefusedAndNothingIsHalfStored)
{
    script.answer(ui::Answer::Ok);
    // Changes the row, with a new Data_Hora_Altr, while the dialog is open, so the save finds the
    // row changed and refuses it.
    const bool aberto = altera({{kSenha, "Nova12345", "Nova12345"}}, [this] {
        exec("UPDATE CNC_USUARIO SET Usu_Cargo = 'Gerente', Data_Hora_Altr = '2025-06-15 09:00:00'");
    });
    EXPECT_TRUE(aberto);
    EXPECT_EQ(script.lastBox().title, "Erro");
    EXPECT_TRUE(script.lastBox().text.endsWith("): Registro alterado por outro usuário.")) << script.lastBox().text.toStdString();
    EXPECT_EQ(usuario("Usu_Senha").toString(), hashAntes);
    // The failed-attempt count is also untouched, which shows no part of the update was written.
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg").toInt(), 2);
    EXPECT_EQ(historico(), 1);
    EXPECT_EQ(gsSenha, kSenha);
}

TEST_F(frmAltSenhaTest, UserWithoutARowGetsAnInternalErrorAndNoDialog)
{
    exec("DELETE FROM CNC_USUARIO_SENHAS");
    exec("DELETE FROM CNC_USUARIO");
    script.answer(ui::Answer::Ok);
    // Chooses the menu entry without any modal handler, because no dialog opens; only the internal
    // error box appears.
    escolhe("mnuAltSenha");
    EXPECT_EQ(script.lastBox().text, "Erro Interno");
    EXPECT_EQ(script.lastBox().icon, ui::Icon::Critical);
}
