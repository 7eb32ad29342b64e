// The user register driven as a user would: new users with their links and first password,
// alterations with and without a password reset, deletion, the search form and the print.

#include "FormAcessoFixture.h"

#include "access/frm_Cad_Opcao_Menu.h"
#include "access/frm_Cad_Users.h"
#include "platform/report/Definition.h"
#include "platform/report/ReportControl.h"
#include "shell/EndProgram.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/funcs/Configuracao.h"
#include "shell/login/frmLogin.h"
#include "shell/mdi/MDIMain.h"
#include "shell/password/Senha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

// Drives the user register form through its widgets against a seeded database, then checks both
// what the screen shows and the rows in CNC_USUARIO, CNC_Usuario_Admin and CNC_USUARIO_SENHAS.
// antesDoForm seeds profiles, administrators and the user bia before the form loads its lists,
// which is why the profile combo already holds two entries when a test starts. Small helpers read
// one column, the links or the history count back by login, and fill the form with clicks and
// typing as a person would. Each message box is answered ahead with ui.answer before the click
// that raises it, and ui.lastBox then reports what was shown.
class CadastroUsuariosTest : public FormAcessoFixture<frm_Cad_Users_1, 2410> {
protected:
    // Profile 7 (linhasBase, "ana" in it) and 8; administrators 01 Visa,
    // 02 Amex, 03 Elo; "bia" with profile 8, links 01 and 03 and a password.
    void antesDoForm() override
    {
        linhasBase();
        // A second profile lets the alteration test move bia from Oito to Perfil sete and see the
        // code change from 8 to 7.
        exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (8, 'Oito')");
        // The form lists these by name rather than by code, so Amex (02) comes first and Elo (03)
        // comes before Visa (01).
        exec("INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES "
             "('01', 'Visa'), ('02', 'Amex'), ('03', 'Elo')");
        // The fixed Data_Hora_Altr is what AlteracaoRecusadaPelaBaseNaoGravaNada later moves to
        // make the row look changed by someone else. The non-empty cost centre 'CC9' lets the
        // alteration test show that a save writes it back empty.
        exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Nome_Completo, Usu_Cargo, Usu_Telefone, "
                            "Usu_Centro_Custo, Perf_Codigo_Interno_Perfil, Usu_Habilitado, Usu_Senha, Data_Hora_Altr) "
                            "VALUES ('bia', 'Beatriz', 'Analista', '5555-0101', 'CC9', 8, 'S', '%1', "
                            "'2024-03-01 08:00:00')")
                 .arg(fnCriptSenha("Velha1234", 12, true)));
        // bia starts linked to 01 and 03; the alteration tests measure their link changes against
        // this pair.
        exec("INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('bia', '01'), ('bia', '03')");
    }

    // Column and login are spliced straight into the SQL text, so only plain column names and
    // logins without quotes fit here; the login defaults to bia.
    QVariant usuario(const QString& coluna, const QString& login = QStringLiteral("bia")) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM CNC_USUARIO WHERE Usu_Nome_Usuario = '%2'").arg(coluna, login));
    }
    // The codes come back in ascending order and are compared as text such as "02|03", so an empty
    // string means the user has no links.
    QString vinculos(const QString& login) const
    {
        return coluna(QStringLiteral("SELECT Adm_Codigo_Admin FROM CNC_Usuario_Admin WHERE usu_nome_usuario = '%1' "
                                     "ORDER BY 1")
                          .arg(login));
    }
    // Counts the password history rows of one login, which is how the tests tell whether a save
    // wrote a new password.
    int historico(const QString& login) const
    {
        return scalar(
                   QStringLiteral("SELECT COUNT(*) FROM CNC_USUARIO_SENHAS WHERE Usu_Nome_Usuario = '%1'").arg(login))
            .toInt();
    }
    // Selects by the visible text. If the text is missing, findText gives -1 and the combo is left
    // with no current item.
    void escolhePerfil(const QString& descricao) const
    {
        auto* combo = w<ComboDados>("dcPerfil");
        combo->setCurrentIndex(combo->findText(descricao));
    }
    // Clicks only when the state differs, so calling it twice does nothing extra and the form
    // still reacts to a real click. The click lands 4 pixels from the left edge at mid height,
    // where the box itself is drawn.
    void marcaCaixa(const char* nome, bool marcada) const
    {
        auto* caixa = w<QCheckBox>(nome);
        if (caixa->isChecked() != marcada)
            QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
    }
    // A new user "carla" filled in up to Salvar.
    void preencheNovo(const QString& senha = QStringLiteral("Nova2024x"))
    {
        // Adding puts the form in inclusion mode, where the password boxes are enabled and the
        // password is required.
        clica("cmdAdiciona");
        digita("txtLogin", "carla");
        digita("txtSenha", senha);
        digita("txtConf", senha);
        // "Perfil sete" is profile 7, which the tests expect back in Perf_Codigo_Interno_Perfil.
        escolhePerfil("Perfil sete");
        marcaCaixa("chkHabilita", true);
        digita("txtNomeCompleto", "Carla O'Hara");
        digita("txtCargo", "Gerente");
        digita("txtSetor", "Financeiro");
        digita("txtTelefone", "5555-0202");
        digita("txtRamal", "22");
        // Ticks Amex and Elo, so the saved links should read "02|03".
        marca("lstAdministradora", "02");
        marca("lstAdministradora", "03");
    }
    // With a login typed, Localizar loads that user straight into alteration mode; with the box
    // empty it opens the search dialog instead, as BuscaEAbasSeguemOFoco shows.
    void localiza(const QString& login)
    {
        digita("txtLogin", login);
        clica("cmdLocalizar");
    }
};

TEST_F(CadastroUsuariosTest, IncluiUsuarioComVinculosPrimeiraSenhaEDatas)
{
    EXPECT_EQ(form->windowTitle(), "Cadastro de Usuários");
    EXPECT_FALSE(w<QLineEdit>("txtSenha")->isEnabled());

    // An inclusion always asks for a password, so the reset box comes ticked and is hidden rather
    // than left to the user.
    clica("cmdAdiciona");
    EXPECT_EQ(form->intModo, 1);
    EXPECT_TRUE(w<QCheckBox>("chkSenha")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("chkSenha")->isVisible());
    EXPECT_TRUE(w<QLineEdit>("txtSenha")->isEnabled());
    EXPECT_TRUE(form->lblSenha->isEnabled());
    EXPECT_FALSE(w<QCheckBox>("chkHabilita")->isChecked());
    EXPECT_FALSE(w<QPushButton>("cmdExcluir")->isEnabled());
    auto* lista = w<QTreeWidget>("lstAdministradora");
    // The administrator list is filled only once the form enters inclusion, and it holds all three
    // administrators.
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), "Amex");
    EXPECT_TRUE(marcadas("lstAdministradora").isEmpty());
    // Cancelling here lets preencheNovo start from a fresh Adiciona instead of the state this
    // check left behind.
    clica("cmdCancelar");

    preencheNovo();
    // The answer is queued before the click because the success box appears during Salvar.
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());

    // The apostrophe in the full name survives the save unchanged.
    EXPECT_EQ(usuario("Usu_Nome_Completo", "carla").toString(), "Carla O'Hara");
    EXPECT_EQ(usuario("Usu_Cargo", "carla").toString(), "Gerente");
    EXPECT_EQ(usuario("Usu_Setor", "carla").toString(), "Financeiro");
    EXPECT_EQ(usuario("Usu_Telefone", "carla").toString(), "5555-0202");
    EXPECT_EQ(usuario("Usu_Ramal", "carla").toString(), "22");
    EXPECT_EQ(usuario("Usu_Centro_Custo", "carla").toString(), "");
    EXPECT_EQ(usuario("Perf_Codigo_Interno_Perfil", "carla").toInt(), 7);
    EXPECT_EQ(usuario("Usu_Habilitado", "carla").toString(), "S");
    // Usuario_Altr records the user logged in through the fixture, not the user being created.
    EXPECT_EQ(usuario("Usuario_Altr", "carla").toString(), "Raizu");
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg", "carla").toInt(), 0);
    // The stored hash checks against the typed password, and the same hash is written into the
    // history, so the first password counts as already used.
    EXPECT_TRUE(fnConfereSenha("Nova2024x", usuario("Usu_Senha", "carla").toString()));
    EXPECT_EQ(scalar("SELECT Usu_Senha FROM CNC_USUARIO_SENHAS WHERE Usu_Nome_Usuario = 'carla'"),
              usuario("Usu_Senha", "carla"));
    // Access and activation dates differ by 365 days. With a 90-day validity, the last test relies
    // on this old activation date so the first login finds the password expired.
    EXPECT_EQ(usuario("Usu_Data_Acesso", "carla").toDateTime().date(), QDate(2024, 3, 5));
    EXPECT_EQ(usuario("Usu_Data_Ativacao", "carla").toDateTime().date(), QDate(2023, 3, 6));
    EXPECT_EQ(vinculos("carla"), "02|03");

    // After a save the form returns to mode 0, clears its fields and empties the administrator
    // list.
    EXPECT_EQ(form->intModo, 0);
    EXPECT_TRUE(w<QLineEdit>("txtLogin")->text().isEmpty());
    EXPECT_TRUE(w<QCheckBox>("chkSenha")->isVisible());
    EXPECT_FALSE(w<QLineEdit>("txtSenha")->isEnabled());
    EXPECT_EQ(w<QTreeWidget>("lstAdministradora")->topLevelItemCount(), 0);

    // Without a profile and unticked, a new user is saved with no profile and disabled.
    clica("cmdAdiciona");
    digita("txtLogin", "davi");
    digita("txtSenha", "Davi20245");
    digita("txtConf", "Davi20245");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // An unset profile is stored as NULL, not as zero.
    EXPECT_TRUE(usuario("Perf_Codigo_Interno_Perfil", "davi").isNull());
    EXPECT_EQ(usuario("Usu_Habilitado", "davi").toString(), "N");
    EXPECT_EQ(vinculos("davi"), "");
}

TEST_F(CadastroUsuariosTest, InclusaoRecusadaFicaEmInclusaoSemGravar)
{
    struct Caso {
        const char* login;
        const char* senha;
        const char* confirmacao;
        QString mensagem;
        ui::Icon icone;
        QString titulo;
    };
    // Each case breaks one rule only, and the table holds them all. The empty login is refused
    // before the passwords are looked at. "abc1" has 4 characters, fewer than 8. "Nova 2024" is
    // long enough but contains a space. "BIA" shows that the duplicate check ignores case; only
    // that case uses an Exclamation icon and the "Atenção!" title.
    const Caso casos[] = {
        {"", "Nova2024x", "Nova2024x", "É necessário digitar o nome do Usuário.", ui::Icon::Information,
         ui::appTitle()},
        {"carla", "Nova2024x", "nova2024x", "As Senhas não conferem.", ui::Icon::Information, ui::appTitle()},
        {"carla", "abc1", "abc1", "Senha Inválida.\rA senha deve conter ao menos 8 caracteres.", ui::Icon::Information,
         ui::appTitle()},
        {"carla", "Nova 2024", "Nova 2024", "Senha Inválida.\rA senha deve conter apenas letras e números.",
         ui::Icon::Information, ui::appTitle()},
        {"BIA", "Nova2024x", "Nova2024x", "Esse nome de Usuário já foi cadastrado!", ui::Icon::Exclamation, "Atenção!"},
    };
    // One Adiciona covers every case, so a refusal must leave the form in inclusion with whatever
    // was typed.
    clica("cmdAdiciona");
    for (const Caso& c : casos) {
        digita("txtLogin", c.login);
        digita("txtSenha", c.senha);
        digita("txtConf", c.confirmacao);
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        EXPECT_EQ(ui.lastBox().text, c.mensagem) << c.login << " " << c.senha;
        EXPECT_EQ(ui.lastBox().icon, c.icone) << c.mensagem.toStdString();
        EXPECT_EQ(ui.lastBox().title, c.titulo) << c.mensagem.toStdString();
        EXPECT_EQ(form->intModo, 1);
    }
    // After the duplicate-name refusal the login text is selected so it can be typed over.
    EXPECT_EQ(w<QLineEdit>("txtLogin")->selectedText(), "BIA");
    // Only the two seeded users exist, so none of the refused saves wrote a row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO").toInt(), 2);
}

TEST_F(CadastroUsuariosTest, NovoUsuarioNaoFicaPelaMetade)
{
    // The dates command fails after the row, its links and its history were sent: none of
    // them stays, and the form keeps the inclusion so the user can save again.
    preencheNovo();
    removerProcedimento("CNC_ATU_USUARIO");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // The failure is reported in an "Erro" box rather than as a validation message.
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO WHERE Usu_Nome_Usuario = 'carla'").toInt(), 0);
    EXPECT_EQ(vinculos("carla"), "");
    EXPECT_EQ(historico("carla"), 0);
    // The form keeps the login and ticked links so the same save can be tried again.
    EXPECT_EQ(form->intModo, 1);
    EXPECT_EQ(w<QLineEdit>("txtLogin")->text(), "carla");
    EXPECT_EQ(marcadas("lstAdministradora"), (QStringList {"02", "03"}));
}

TEST_F(CadastroUsuariosTest, AlteraSemMostrarNemTrocarASenha)
{
    const QVariant senhaAntes = usuario("Usu_Senha");
    // The surrounding spaces are dropped before the search, so strLogin and the box both hold
    // "bia".
    localiza(" bia ");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(form->strLogin, "bia");
    EXPECT_EQ(w<QLineEdit>("txtLogin")->text(), "bia");
    // In alteration mode the login cannot be edited, and printing is disabled while a record is
    // open.
    EXPECT_FALSE(w<QLineEdit>("txtLogin")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdExcluir")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdImprime")->isEnabled());
    EXPECT_EQ(w<QLineEdit>("txtNomeCompleto")->text(), "Beatriz");
    EXPECT_EQ(w<QComboBox>("dcPerfil")->currentText(), "Oito");
    EXPECT_TRUE(w<QCheckBox>("chkHabilita")->isChecked());
    // The order follows the list, which is sorted by name: Elo (03) comes before Visa (01).
    EXPECT_EQ(marcadas("lstAdministradora"), (QStringList {"03", "01"}));
    // The stored password is never shown.
    EXPECT_TRUE(w<QLineEdit>("txtSenha")->text().isEmpty());
    EXPECT_TRUE(w<QLineEdit>("txtConf")->text().isEmpty());
    EXPECT_FALSE(w<QLineEdit>("txtSenha")->isEnabled());
    EXPECT_TRUE(w<QCheckBox>("chkSenha")->isVisible());

    digita("txtNomeCompleto", "Beatriz Lima");
    escolhePerfil("Perfil sete");
    marcaCaixa("chkHabilita", false);
    marca("lstAdministradora", "01", false);
    marca("lstAdministradora", "02");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(usuario("Usu_Nome_Completo").toString(), "Beatriz Lima");
    EXPECT_EQ(usuario("Perf_Codigo_Interno_Perfil").toInt(), 7);
    EXPECT_EQ(usuario("Usu_Habilitado").toString(), "N");
    EXPECT_EQ(usuario("Usu_Centro_Custo").toString(), "") << "the cost centre is always sent empty";
    // With the reset box unticked, the stored hash is kept and no history row is written.
    EXPECT_EQ(usuario("Usu_Senha"), senhaAntes);
    EXPECT_TRUE(fnConfereSenha("Velha1234", usuario("Usu_Senha").toString()));
    EXPECT_EQ(historico("bia"), 0);
    // 01 was unticked, 02 ticked and 03 kept, giving "02|03".
    EXPECT_EQ(vinculos("bia"), "02|03");
    EXPECT_EQ(form->intModo, 0);

    // No administrator ticked removes every link.
    localiza("bia");
    // Unticks whatever is currently ticked, so saving leaves bia with no links at all.
    for (const QString& codigo : marcadas("lstAdministradora"))
        marca("lstAdministradora", codigo, false);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(vinculos("bia"), "");
}

TEST_F(CadastroUsuariosTest, RedefineASenhaNaAlteracao)
{
    // Puts an older password into bia's history so a reset can be refused for reuse.
    exec(QStringLiteral("INSERT INTO CNC_USUARIO_SENHAS (Usu_Nome_Usuario, Usu_Senha) VALUES ('bia', '%1')")
             .arg(fnCriptSenha("Usada1234", 12, true)));
    localiza("bia");

    // Typing for a reset and giving it up leaves nothing in the boxes.
    marcaCaixa("chkSenha", true);
    EXPECT_TRUE(w<QLineEdit>("txtSenha")->isEnabled());
    digita("txtSenha", "Outra1234");
    digita("txtConf", "Outra1234");
    // Unticking clears both password boxes and disables them, so a half-typed reset is never
    // saved.
    marcaCaixa("chkSenha", false);
    EXPECT_TRUE(w<QLineEdit>("txtSenha")->text().isEmpty());
    EXPECT_TRUE(w<QLineEdit>("txtConf")->text().isEmpty());
    EXPECT_FALSE(w<QLineEdit>("txtSenha")->isEnabled());

    // A password from the history is refused on tab "Geral".
    marcaCaixa("chkSenha", true);
    digita("txtSenha", "Usada1234");
    digita("txtConf", "Usada1234");
    // Leaves tab 2 showing so the test can see the refusal bring tab 0 back to the front.
    w<QTabWidget>("SSTab1")->setCurrentIndex(2);
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Não é Permitido Repetir a Senha.");
    EXPECT_EQ(w<QTabWidget>("SSTab1")->currentIndex(), 0);
    // The refusal keeps the form in alteration, and the same boxes can be retyped.
    EXPECT_EQ(form->intModo, 2);

    digita("txtSenha", "Nova2024x");
    digita("txtConf", "Nova2024x");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_TRUE(fnConfereSenha("Nova2024x", usuario("Usu_Senha").toString()));
    // The count is 2: the inserted Usada1234 row plus the row written by this reset.
    EXPECT_EQ(historico("bia"), 2);
    // A reset sets the activation date to the same day an inclusion gets.
    EXPECT_EQ(usuario("Usu_Data_Ativacao").toDateTime().date(), QDate(2023, 3, 6));
    // Links were not touched, so bia keeps 01 and 03.
    EXPECT_EQ(vinculos("bia"), "01|03");
}

TEST_F(CadastroUsuariosTest, AbreMesmoSemAListaDePerfis)
{
    EXPECT_EQ(w<QComboBox>("dcPerfil")->count(), 2);
    // giFormsAbertos counts open forms; processa lets the close requested by Sair finish before
    // the count is read.
    EXPECT_EQ(giFormsAbertos, 1);
    clica("cmdSair");
    JanelaPrincipal::processa();
    EXPECT_EQ(giFormsAbertos, 0);

    // The profile list cannot be read (connections kept for reuse remember the procedure,
    // so it is its table that goes).
    exec("ALTER TABLE FJX_PERFIL RENAME TO FJX_PERFIL_FORA");
    // Queues the answer to the error box that opening the form will raise.
    ui.answer(ui::Answer::Ok);
    // Option 2410 reopens the register that the fixture opened at the start.
    ASSERT_TRUE(principal->escolhe(2410));
    form = principal->formAtivo<frm_Cad_Users_1>();
    ASSERT_TRUE(form);
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_TRUE(ui.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    // The form still opens and counts as open, but with an empty profile combo.
    EXPECT_EQ(w<QComboBox>("dcPerfil")->count(), 0);
    EXPECT_EQ(giFormsAbertos, 1);
}

TEST_F(CadastroUsuariosTest, BaseQueGuardaSenhasEmMaiusculas)
{
    // Where the base upper-cases passwords, a confirmation that differs only in case is the
    // same password, checked and stored upper-cased.
    gbSenhaMaiuscula = true;
    clica("cmdAdiciona");
    digita("txtLogin", "edu");
    digita("txtSenha", "nova2024x");
    digita("txtConf", "NOVA2024x");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    gbSenhaMaiuscula = false;
    EXPECT_EQ(ui.lastBox().text, "O Registro foi incluido com sucesso!");
    // The whole password is stored upper-cased, so only "NOVA2024X" verifies.
    EXPECT_TRUE(fnConfereSenha("NOVA2024X", usuario("Usu_Senha", "edu").toString()));
}

TEST_F(CadastroUsuariosTest, AlteracaoRecusadaPelaBaseNaoGravaNada)
{
    localiza("bia");
    marca("lstAdministradora", "02");
    digita("txtNomeCompleto", "Outra");
    // Someone else changed the row meanwhile.
    exec("UPDATE CNC_USUARIO SET Data_Hora_Altr = '2024-03-02 09:00:00' WHERE Usu_Nome_Usuario = 'bia'");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // Because Data_Hora_Altr no longer matches the value read at load time, the base refuses the
    // save: neither the name nor the new link 02 is written.
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(usuario("Usu_Nome_Completo").toString(), "Beatriz");
    EXPECT_EQ(vinculos("bia"), "01|03");
    // The refused alteration stays open in mode 2.
    EXPECT_EQ(form->intModo, 2);
}

TEST_F(CadastroUsuariosTest, ExcluiUsuarioEVinculosSemMensagem)
{
    localiza("bia");
    // Answering No leaves the row and the alteration as they were.
    ui.answer(ui::Answer::No);
    clica("cmdExcluir");
    EXPECT_EQ(usuario("Usu_Nome_Completo").toString(), "Beatriz");
    EXPECT_EQ(form->intModo, 2);

    ui.answer(ui::Answer::Yes);
    clica("cmdExcluir");
    // Both boxes are the confirmation questions, so a deletion that succeeds shows no message of
    // its own.
    EXPECT_EQ(ui.boxes().size(), 2u) << "only the questions";
    EXPECT_EQ(ui.lastBox().text, "Deseja realmente excluir este registro?");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Question);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CNC_USUARIO WHERE Usu_Nome_Usuario = 'bia'").toInt(), 0);
    // Deleting the user also removes its links.
    EXPECT_EQ(vinculos("bia"), "");
    EXPECT_EQ(form->intModo, 0);
}

TEST_F(CadastroUsuariosTest, BuscaEAbasSeguemOFoco)
{
    // The handler must be set before the click that opens the modal search, since the dialog
    // blocks until it closes.
    ui.onModal([](QDialog& busca) {
        EXPECT_EQ(busca.windowTitle(), "Localizar Cadastro de Usuários");
        busca.findChild<QPushButton*>("cmdSair")->click();
    });
    clica("cmdLocalizar");
    // Closing the search with Sair loads nothing and shows no message.
    EXPECT_EQ(form->intModo, 0);
    EXPECT_TRUE(ui.boxes().empty());

    ui.onModal([](QDialog& busca) {
        auto* grade = busca.findChild<GradeDados*>("dgUsuarios");
        ASSERT_TRUE(grade);
        // Two rows, ana and bia; row 1 is bia, with the phone from antesDoForm in column 2.
        ASSERT_EQ(grade->model()->rowCount(), 2);
        EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), "Nome Usuário");
        EXPECT_EQ(grade->texto(1, 0), "bia");
        EXPECT_EQ(grade->texto(1, 2), "5555-0101");
        grade->setCurrentIndex(grade->model()->index(1, 0));
        busca.findChild<QPushButton*>("cmdSelecionar")->click();
    });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtLogin")->text(), "bia");

    // Tab and Backtab run through the fields of every tab, showing the tab of the field.
    QApplication::setActiveWindow(form);
    auto* abas = w<QTabWidget>("SSTab1");
    // Checks which widget holds the focus before pressing the key, so a focus chain gone wrong
    // fails at the field where it broke.
    auto tecla = [](const char* nome, Qt::Key k) {
        QWidget* alvo = QApplication::focusWidget();
        EXPECT_EQ(alvo ? alvo->objectName() : QString(), nome);
        if (alvo)
            QTest::keyClick(alvo, k);
    };
    w<QWidget>("chkHabilita")->setFocus();
    // chkHabilita is the last field of tab 0, so Tab moves to tab 1.
    tecla("chkHabilita", Qt::Key_Tab);
    EXPECT_EQ(abas->currentIndex(), 1);
    w<QWidget>("txtRamal")->setFocus();
    // txtRamal ends tab 1, so Tab reaches lstAdministradora on tab 2.
    tecla("txtRamal", Qt::Key_Tab);
    EXPECT_EQ(abas->currentIndex(), 2);
    tecla("lstAdministradora", Qt::Key_Backtab);
    EXPECT_EQ(abas->currentIndex(), 1);
    w<QWidget>("txtNomeCompleto")->setFocus();
    // Backtab from the first field of tab 1 returns to tab 0 and lands on its last field,
    // chkHabilita.
    tecla("txtNomeCompleto", Qt::Key_Backtab);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "chkHabilita");

    // A click on a tab while the last field of another has the focus shows that tab alone.
    QTabBar* barra = abas->tabBar();
    // Clicked while chkHabilita, the last field of tab 0, still has the focus.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());
    EXPECT_EQ(abas->currentIndex(), 2);
    // Only the page of tab 2 may be visible afterwards.
    for (int i = 0; i < abas->count(); ++i)
        EXPECT_EQ(abas->widget(i)->isVisible(), i == 2) << abas->tabText(i).toStdString();
}

namespace {

void instalaRelatorios(const QString& pasta)
{
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(pasta);
    // Copies the report definitions from the reports folder under QUOVEN_SOURCE_DIR into the given
    // folder.
    report::installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/reports", pasta);
}

} // namespace

TEST_F(CadastroUsuariosTest, ImprimeTodosOsUsuariosEmPdf)
{
    instalaRelatorios(path("Relatorios"));
    auto* relatorio = form->findChild<ReportControl*>("rptRelatorio");
    ASSERT_TRUE(relatorio);
    // Sends the run to a PDF file, so the test can check the file without showing a preview.
    relatorio->setOutputFile(path("usuarios.pdf"));
    clica("cmdImprime");
    // No box means the print raised no error; if one appeared, its text is printed with the
    // failure.
    EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
    EXPECT_TRUE(QFile::exists(path("usuarios.pdf")));
    EXPECT_EQ(relatorio->lastRun().windowTitle, "Cadastro de Usuários (Visualização)");
    EXPECT_TRUE(relatorio->lastRun().reportFile.endsWith("Relatorios/REL_CR_USUARIOS_SQL.rpt"));
    // Two records, ana and bia, and the report opens maximized with a system formula in slot 0.
    EXPECT_EQ(relatorio->lastRun().records, 2);
    EXPECT_EQ(relatorio->formulas(0), "sistema = 'ZWQ - TALVORA'");
    EXPECT_EQ(relatorio->windowState(), ReportControl::Maximized);

    // The Oracle definition reads the same users.
    gsSistema = QString::fromLatin1(kOracleAlias);
    clica("cmdImprime");
    EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
    EXPECT_TRUE(relatorio->lastRun().reportFile.endsWith("Relatorios/REL_CR_USUARIOS_ORA.rpt"));
    EXPECT_EQ(relatorio->lastRun().records, 2);
}

TEST_F(CadastroUsuariosTest, BaseDeAcessoSeparadaRecebeOsComandosEOPrint)
{
    // dbconfig.cfg names an access-control base of its own: a copy of the database with one
    // more user. The register and its report read and write there.
    const QString acesso = QFileInfo(databaseFile()).dir().filePath("acesso.db");
    // The access base starts as a copy of the main database, so it has the same tables and users.
    ASSERT_TRUE(QFile::copy(databaseFile(), acesso));
    QString conexaoAcesso = connectionString();
    conexaoAcesso.replace("Initial Catalog=quoven", "Initial Catalog=acesso");
    // Makes sure the catalog name was really replaced, or both entries would point at one base.
    ASSERT_NE(conexaoAcesso, connectionString());
    // Each entry is "alias#connection"; CTRACESSO names the access-control base.
    writeDbConfig({QLatin1String(kSqlServerAlias) + '#' + connectionString(), "CTRACESSO#" + conexaoAcesso});
    // Clears cached connections so the new configuration is read on the next command.
    sbReiniciarCacheConexao();
    {
        auto sessao = dbengine::Session::open(conexaoAcesso, folder());
        sessao->execute("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario) VALUES ('so_acesso')");
    }

    instalaRelatorios(path("Relatorios"));
    auto* relatorio = form->findChild<ReportControl*>("rptRelatorio");
    relatorio->setOutputFile(path("usuarios.pdf"));
    clica("cmdImprime");
    EXPECT_TRUE(ui.boxes().empty()) << (ui.boxes().empty() ? "" : ui.lastBox().text.toStdString());
    // Three records (ana, bia and so_acesso) show that the report reads the access base.
    EXPECT_EQ(relatorio->lastRun().records, 3);

    // so_acesso exists only in the copy, so finding it shows the register also reads there.
    localiza("so_acesso");
    EXPECT_EQ(form->intModo, 2);
}

TEST_F(CadastroUsuariosTest, NovoUsuarioEntraComAPrimeiraSenhaTrocaEAMenuSegueOPerfil)
{
    // Profile 7 may open the profile register (2430 and 2420 granted, 2420 disabled here):
    // enable 2420 and leave the user register (2410) out.
    exec("UPDATE FJX_OPCAO_MENU_PERFIL SET Ind_Habilitado = 'S' WHERE Codigo_Perfil = 7");
    // Sets a 90-day validity; with the activation date a year back, carla's first login finds the
    // password expired.
    exec("INSERT OR REPLACE INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config) VALUES (15, 'Validade', '90')");
    // Clears the configuration cache so the new validity is read.
    sbLimpaCacheConfig();
    preencheNovo();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    ASSERT_EQ(ui.lastBox().text, "O Registro foi incluido com sucesso!");
    principal.reset(); // Raizu leaves; carla comes in through the login

    // An empty end-of-program handler keeps the login from ending the test process. It is restored
    // at the end.
    sbDefineEncerramento([] {});
    // Clearing gsUsuario lets the login set it for carla.
    gsUsuario.clear();
    frmLogin login;
    login.show();
    // Clears each box with select-all and Delete before typing, so earlier text never mixes with
    // the new.
    auto digitaLogin = [&](const char* caixa, const QString& texto) {
        auto* box = login.findChild<QLineEdit*>(caixa);
        ASSERT_TRUE(box) << caixa;
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, texto);
    };
    auto clicaLogin
        = [&](const char* botao) { QTest::mouseClick(login.findChild<QPushButton*>(botao), Qt::LeftButton); };

    digitaLogin("txtLogin", "carla");
    digitaLogin("txtSenha", "Nova2024x");
    ui.answer(ui::Answer::Ok);
    clicaLogin("cmdConfirma");
    ASSERT_EQ(ui.lastBox().text, "Senha Expirada.\r\rCrie Uma Nova Senha.");

    // The first password is in the history: it cannot be the next one.
    digitaLogin("txtNovaSenha", "Nova2024x");
    digitaLogin("txtConfNovaSenha", "Nova2024x");
    ui.answer(ui::Answer::Ok);
    clicaLogin("cmdConfirmaNovaSenha");
    EXPECT_EQ(ui.lastBox().text, "Não é Permitido Repetir a Senha.");

    digitaLogin("txtNovaSenha", "Propria2024");
    digitaLogin("txtConfNovaSenha", "Propria2024");
    ui.answer(ui::Answer::Ok);
    clicaLogin("cmdConfirmaNovaSenha");
    ASSERT_EQ(ui.lastBox().text, "Senha Alterada com Sucesso.");
    digitaLogin("txtSenha", "Propria2024");
    // After the change, the login is repeated with the new password.
    clicaLogin("cmdConfirma");

    ASSERT_TRUE(MDIMain::existing());
    EXPECT_TRUE(MDIMain::existing()->isVisible());
    EXPECT_EQ(gsUsuario, "carla");
    // The menu follows profile 7: the profile register is enabled and the user register (2410) is
    // not.
    EXPECT_TRUE(MDIMain::existing()->item("mnuPerfis")->isEnabled());
    EXPECT_FALSE(MDIMain::existing()->item("mnuCadUsuarios")->isEnabled());
    delete MDIMain::existing();
    // Flushes deferred deletions so the main window is really gone before the handler is reset.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sbDefineEncerramento({});
}
