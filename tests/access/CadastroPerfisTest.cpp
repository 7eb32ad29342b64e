// The profile register driven as a user would: profiles with their grants per system, the
// own-profile guard, deletion, and saves that are one unit with the database.

#include "FormAcessoFixture.h"

#include "access/VerificaAcesso.h"
#include "access/frm_Cad_Perfis.h"
#include "shell/LoginState.h"
#include "shell/widgets/GradeDados.h"

#include <QProgressBar>

// Runs the profile register frm_Cad_Perfis_1 through FormAcessoFixture, with 2420 as its option.
class CadastroPerfisTest : public FormAcessoFixture<frm_Cad_Perfis_1, 2420> {
protected:
    void SetUp() override
    {
        FormAcessoFixture::SetUp();
        // "ana" works under profile 7; profile 8 holds 2430 and 2420 in QUOVEN_SQL and 2410
        // in OUTRO; "bia" works under profile 8. The operator is the superuser Raizu.
        linhasBase();
        exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao, Data_Hora_Altr) VALUES (8, 'Oito', '2024-03-01 "
             "08:00:00')");
        exec("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, Data_Hora_Altr) VALUES "
             "(2430, 8, 'QUOVEN_SQL', '2024-03-01 08:00:00'), (2420, 8, 'QUOVEN_SQL', '2024-03-01 08:00:00'), "
             "(2410, 8, 'OUTRO', '2024-03-01 08:00:00')");
        // bia has only a profile, so the access checks run on profile 8's grants.
        exec("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('bia', 8)");
    }

    // Returns the option codes granted to a profile in one system, sorted and joined by "|", e.g.
    // "2420|2430".
    QString concessoes(int perfil, const QString& sistema) const
    {
        return coluna(QStringLiteral("SELECT Codigo_Opcao_Menu FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Perfil = %1 "
                                     "AND Cod_Sistema = '%2' ORDER BY 1")
                          .arg(perfil)
                          .arg(sistema));
    }
    // Both keys must be filled for a direct lookup; with both empty the search form opens instead.
    void localiza(const QString& codigo, const QString& sistema)
    {
        digita("txtCodInt", codigo);
        digita("txtSistema", sistema);
        clica("cmdLocalizar");
    }
    // After a save, whatever its way out: no progress bar, no busy pointer.
    void semProgresso() const
    {
        EXPECT_FALSE(w<QProgressBar>("pgbProgresso")->isVisible());
        EXPECT_FALSE(ui.busy());
    }
};

TEST_F(CadastroPerfisTest, IncluiPerfilComAsOpcoesMarcadas)
{
    EXPECT_EQ(form->windowTitle(), "Cadastro de Perfis de Usuário");
    EXPECT_FALSE(w<QPushButton>("cmdImprime")->isVisibleTo(form));
    EXPECT_FALSE(w<QProgressBar>("pgbProgresso")->isVisibleTo(form));

    clica("cmdAdiciona");
    EXPECT_EQ(form->intModo, 1);
    // Adiciona lists every menu option, none ticked.
    EXPECT_EQ(w<QTreeWidget>("lstOpcaoMenu")->topLevelItemCount(),
              scalar("SELECT COUNT(*) FROM FJX_OPCAO_MENU").toInt());
    EXPECT_TRUE(marcadas("lstOpcaoMenu").isEmpty());

    // " 0099" is stored as profile 99, and the blanks of the system and description are trimmed.
    digita("txtCodInt", " 0099");
    digita("txtSistema", " OUTRO ");
    digita("txtDescricao", "  Cadastros ");
    marca("lstOpcaoMenu", "2420");
    marca("lstOpcaoMenu", "2410");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");

    EXPECT_EQ(ui.lastBox().text, "O Perfil foi incluido com sucesso!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 99").toString(), "Cadastros");
    EXPECT_EQ(concessoes(99, "OUTRO"), "2410|2420");
    const auto g = query("SELECT Numero_Versao, Data_Inicio_Validade, Usuario_Altr FROM FJX_OPCAO_MENU_PERFIL "
                         "WHERE Codigo_Perfil = 99 AND Codigo_Opcao_Menu = 2420");
    // Each new grant gets Numero_Versao 1, the fixed clock as its validity start, and the operator
    // as Usuario_Altr.
    EXPECT_EQ(g->value(0, 0).toInt(), 1);
    EXPECT_EQ(g->value(0, 1).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_EQ(g->value(0, 2).toString(), "Raizu");

    EXPECT_EQ(form->intModo, 0);
    EXPECT_TRUE(w<QLineEdit>("txtCodInt")->text().isEmpty());
    // A successful inclusion empties the form and its option list.
    EXPECT_EQ(w<QTreeWidget>("lstOpcaoMenu")->topLevelItemCount(), 0);
    semProgresso();
}

TEST_F(CadastroPerfisTest, InclusaoRecusadaFicaEmInclusao)
{
    struct Caso {
        const char* codigo;
        const char* sistema;
        const char* mensagem;
        ui::Icon icone;
    };
    // Missing fields get an Information icon. Codes that are not whole positive numbers, such as
    // "12a", "-12" or "1.5", get an Exclamation.
    const Caso casos[] = {
        {"", "QUOVEN_SQL", "É necessário digitar o Código Interno.", ui::Icon::Information},
        {"12", "   ", "É necessário digitar o Sistema.", ui::Icon::Information},
        {"12a", "QUOVEN_SQL", "O cócigo do perfil deve ser um número!", ui::Icon::Exclamation},
        {"-12", "QUOVEN_SQL", "O cócigo do perfil deve ser um número!", ui::Icon::Exclamation},
        {"1.5", "QUOVEN_SQL", "O cócigo do perfil deve ser um número!", ui::Icon::Exclamation},
    };
    clica("cmdAdiciona");
    for (const Caso& c : casos) {
        digita("txtCodInt", c.codigo);
        digita("txtSistema", c.sistema);
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        EXPECT_EQ(ui.lastBox().text, c.mensagem) << c.codigo;
        EXPECT_EQ(ui.lastBox().icon, c.icone) << c.codigo;
        EXPECT_EQ(ui.lastBox().title, "Atenção!");
        // Each refusal keeps the form in inclusion.
        EXPECT_EQ(form->intModo, 1);
        semProgresso();
    }

    // An existing code asks; No keeps the inclusion and writes nothing.
    digita("txtCodInt", "8");
    digita("txtSistema", "QUOVEN_SQL");
    digita("txtDescricao", "Outro nome");
    // No keeps the inclusion open with the code selected and writes nothing.
    ui.answer(ui::Answer::No);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text,
              "Já existe um Perfil com esse Código Interno! Deseja alterar sua descrição e/ou demais parâmetros?");
    EXPECT_EQ(ui.lastBox().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(form->intModo, 1);
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->selectedText(), "8");
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 8").toString(), "Oito");
    semProgresso();

    // Yes changes the description and adds the ticked grants beside those it holds.
    marca("lstOpcaoMenu", "2410");
    // Yes to the question, then Ok to the success notice.
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Perfil foi incluido com sucesso!");
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 8").toString(), "Outro nome");
    // The ticked 2410 is added beside the 2420 and 2430 already held, while the notice still reads
    // as an inclusion.
    EXPECT_EQ(concessoes(8, "QUOVEN_SQL"), "2410|2420|2430");
}

TEST_F(CadastroPerfisTest, AlteraAsConcessoesDeUmSistemaEAVerificacaoVeAsNovas)
{
    // bia may open the profile register but not the user register.
    gsUsuario = "bia";
    // Profile 8 grants 2420 in QUOVEN_SQL, but 2410 only in OUTRO.
    EXPECT_TRUE(fnVerificaAcesso("bia", 2420));
    EXPECT_FALSE(fnVerificaAcesso("bia", 2410));
    gsUsuario = "Raizu";

    localiza("8", "QUOVEN_SQL");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtDescricao")->text(), "Oito");
    EXPECT_FALSE(w<QLineEdit>("txtCodInt")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdExcluir")->isEnabled());
    EXPECT_EQ(marcadas("lstOpcaoMenu"), (QStringList {"2420", "2430"}));
    // The grants as loaded are kept joined by "|" for comparison at save time.
    EXPECT_EQ(form->strOpcoesOriginais, "2420|2430");

    marca("lstOpcaoMenu", "2420", false);
    marca("lstOpcaoMenu", "2410");
    digita("txtDescricao", "Oito alterado");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Perfil foi alterado com sucesso!");
    EXPECT_EQ(concessoes(8, "QUOVEN_SQL"), "2410|2430");
    // Saving touches only the located system's grants.
    EXPECT_EQ(concessoes(8, "OUTRO"), "2410") << "another system's grants stay";
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 8").toString(), "Oito alterado");
    EXPECT_EQ(form->intModo, 0);
    semProgresso();

    gsUsuario = "bia";
    // The check reads the new grants straight away.
    EXPECT_FALSE(fnVerificaAcesso("bia", 2420));
    EXPECT_TRUE(fnVerificaAcesso("bia", 2410));
}

TEST_F(CadastroPerfisTest, MarcaSoOQueEstaConcedidoESalvarSemMudarNadaNaoConcedeMais)
{
    // Profile 7 holds 2430 granted and 2420 with its flag "N", which grants nothing.
    localiza("7", "QUOVEN_SQL");
    // Only enabled grants are ticked, so 2420, held with flag "N", shows unticked.
    EXPECT_EQ(marcadas("lstOpcaoMenu"), (QStringList {"2430"}));
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Perfil foi alterado com sucesso!");
    // Saving unchanged neither adds 2420 nor enables it.
    EXPECT_EQ(concessoes(7, "QUOVEN_SQL"), "2430");
    gsUsuario = "ana";
    EXPECT_TRUE(fnVerificaAcesso("ana", 2430));
    EXPECT_FALSE(fnVerificaAcesso("ana", 2420)) << "saving the profile unchanged granted an option";
    gsUsuario = "Raizu";

    // Ticking an option whose grant was held disabled grants it.
    exec("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, Ind_Habilitado) "
         "VALUES (2410, 7, 'QUOVEN_SQL', 'N')");
    // The disabled 2410 row shows unticked, and ticking it must enable the row rather than insert
    // a duplicate.
    localiza("7", "QUOVEN_SQL");
    EXPECT_EQ(marcadas("lstOpcaoMenu"), (QStringList {"2430"}));
    marca("lstOpcaoMenu", "2410");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Perfil foi alterado com sucesso!");
    EXPECT_EQ(concessoes(7, "QUOVEN_SQL"), "2410|2430");
    gsUsuario = "ana";
    EXPECT_TRUE(fnVerificaAcesso("ana", 2410));
    gsUsuario = "Raizu";
}

TEST_F(CadastroPerfisTest, FalhaNoMeioDaAlteracaoDeixaAsConcessoesAntigas)
{
    localiza("8", "QUOVEN_SQL");
    marca("lstOpcaoMenu", "2410");
    digita("txtDescricao", "Nunca gravado");
    // The grant inserts fail after the profile was changed and the old grants deleted.
    removerProcedimento("sp_FJX_Opc_Mn_Per_i02");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");

    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_TRUE(ui.lastBox().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"));
    // The old grants, description and stamp are all back, so the save is undone as one unit.
    EXPECT_EQ(concessoes(8, "QUOVEN_SQL"), "2420|2430");
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 8").toString(), "Oito");
    EXPECT_EQ(scalar("SELECT Data_Hora_Altr FROM FJX_PERFIL WHERE Codigo_Perfil = 8").toDateTime(),
              QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    // The form keeps its mode and list, so the user can save again or cancel.
    EXPECT_EQ(form->intModo, 2);
    // The form keeps its mode and list, so the user can save again or cancel.
    EXPECT_EQ(marcadas("lstOpcaoMenu"), (QStringList {"2410", "2420", "2430"}));
    semProgresso();
}

TEST_F(CadastroPerfisTest, NaoAlteraNemExcluiConcessoesDoProprioPerfil)
{
    // The operator now works under profile 7, the profile being edited.
    exec("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('Raizu', 7)");
    localiza("7", "QUOVEN_SQL");
    marca("lstOpcaoMenu", "2410");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Usuário 'Raizu' não pode alterar o próprio Perfil!");
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Exclamation);
    // The refusal returns the form to idle rather than alteration.
    EXPECT_EQ(form->intModo, 0);
    semProgresso();

    localiza("7", "QUOVEN_SQL");
    // The queued answers confirm the deletion and then acknowledge the refusal.
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().text, "O Usuário 'Raizu' não pode alterar o próprio Perfil!");
    // Both of profile 7's rows, 2420 with flag "N" included, survive.
    EXPECT_EQ(concessoes(7, "QUOVEN_SQL"), "2420|2430");
    EXPECT_EQ(form->intModo, 0);
}

TEST_F(CadastroPerfisTest, ExcluiAsConcessoesDoSistemaEOPerfilQuandoNaoRestaNenhuma)
{
    localiza("8", "QUOVEN_SQL");
    // No leaves the grants and the alteration mode as they were.
    ui.answer(ui::Answer::No);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().text, "Deseja realmente excluir este registro?");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(concessoes(8, "QUOVEN_SQL"), "2420|2430");

    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().text, "Associações excluidas com sucesso!");
    EXPECT_EQ(concessoes(8, "QUOVEN_SQL"), "");
    EXPECT_EQ(concessoes(8, "OUTRO"), "2410");
    // The profile stays because OUTRO still holds a grant.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FJX_PERFIL WHERE Codigo_Perfil = 8").toInt(), 1);

    // The last system: the profile goes too, unless a user still works under it.
    exec("UPDATE CNC_USUARIO SET Perf_Codigo_Interno_Perfil = NULL WHERE Usu_Nome_Usuario = 'bia'");
    // OUTRO is now profile 8's last system, and no user works under it any more.
    localiza("8", "OUTRO");
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().text, "O Perfil foi excluido com sucesso!");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FJX_PERFIL WHERE Codigo_Perfil = 8").toInt(), 0);
    EXPECT_EQ(form->intModo, 0);
    semProgresso();
}

TEST_F(CadastroPerfisTest, ExclusaoRecusadaPelaBaseDesfazTudo)
{
    // bia still works under profile 8: deleting its last grants would delete the profile,
    // which the database refuses; the grants come back with it.
    exec("DELETE FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Perfil = 8 AND Cod_Sistema = 'QUOVEN_SQL'");
    // OUTRO is now profile 8's only system while bia still works under it.
    localiza("8", "OUTRO");
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().title, "Erro");
    // The grant deleted before the refusal is back.
    EXPECT_EQ(concessoes(8, "OUTRO"), "2410");
    EXPECT_EQ(form->intModo, 2) << "a failed deletion leaves the located profile in alteration";
    semProgresso();
}

TEST_F(CadastroPerfisTest, LocalizaPelaBuscaOuPedeAsDuasChaves)
{
    // One key alone is refused.
    ui.answer(ui::Answer::Ok);
    // With the code filled but the system empty, the lookup is refused.
    digita("txtCodInt", "8");
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "É necessário digitar o Código do Perfil e o Sistema.");
    EXPECT_EQ(ui.lastBox().title, "Atenção!");
    EXPECT_EQ(form->intModo, 0);

    // Both empty: the search form; a double click on a row locates it.
    digita("txtCodInt", "");
    // Grid column 0 holds the profile code and column 2 the system.
    ui.onModal([](QDialog& busca) {
        EXPECT_EQ(busca.objectName(), "frm_Cad_Perfis_2");
        EXPECT_EQ(busca.windowTitle(), "Localizar em Cadastro de Perfis");
        auto* grade = busca.findChild<GradeDados*>("dgPerfis");
        ASSERT_TRUE(grade);
        ASSERT_EQ(grade->model()->rowCount(), 2);
        EXPECT_EQ(grade->texto(1, 0), "8");
        EXPECT_EQ(grade->texto(1, 2), "OUTRO");
        grade->setCurrentIndex(grade->model()->index(1, 1));
        // The signal is emitted directly, so no mouse position is needed.
        emit grade->doubleClicked(grade->model()->index(1, 1));
    });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->text(), "8");
    EXPECT_EQ(w<QLineEdit>("txtSistema")->text(), "OUTRO");
    EXPECT_EQ(marcadas("lstOpcaoMenu"), (QStringList {"2410"}));
    // strKey is empty again once the picked profile has been located.
    EXPECT_TRUE(form->strKey.isEmpty());

    // Leaving the search form without a pick changes nothing.
    clica("cmdCancelar");
    // Sair closes the search without a pick.
    ui.onModal([](QDialog& busca) { busca.findChild<QPushButton*>("cmdSair")->click(); });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 0);
}

TEST_F(CadastroPerfisTest, CodigosAte99999)
{
    clica("cmdAdiciona");
    digita("txtCodInt", "99999");
    digita("txtSistema", "QUOVEN_SQL");
    digita("txtDescricao", "Maior");
    marca("lstOpcaoMenu", "2410");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    // A maxLength of 5 makes 99999 the largest code that can be typed.
    EXPECT_EQ(w<QLineEdit>("txtCodInt")->maxLength(), 5);

    localiza("99999", "QUOVEN_SQL");
    EXPECT_EQ(form->intModo, 2);
    // The located code reaches intCodPerfil as the number 99999.
    EXPECT_EQ(form->intCodPerfil, 99999);
    EXPECT_EQ(marcadas("lstOpcaoMenu"), (QStringList {"2410"}));
}
