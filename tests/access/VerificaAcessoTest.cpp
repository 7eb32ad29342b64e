// The rights check by option code.

#include "AcessoFixture.h"

#include "shell/LoginState.h"

#include "access/VerificaAcesso.h"
#include "shell/mdi/MenuTable.h"
#include "support/UiScript.h"

// Adds to the access fixture profile 8 ('oito') and profile 9 ('nove') and three users: bia on
// profile 8, caio with no profile and duda on profile 9. Profile 9 never gets a grant, because
// concede only writes grants for profile 8.
class VerificaAcessoTest : public AcessoFixture {
protected:
    // Grants option codigo to profile 8 under the SQL Server alias with the given flag. INSERT OR
    // IGNORE lets several tests or calls share one option row, while each call adds a new grant
    // row.
    void concede(int codigo, const char* habilitado) const
    {
        exec(QStringLiteral("INSERT OR IGNORE INTO FJX_OPCAO_MENU (Codigo_Opcao_Menu, Descricao_Acesso) VALUES (%1, 'x')")
                 .arg(codigo));
        exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, "
                            "Ind_Habilitado) VALUES (%1, 8, '%2', '%3')")
                 .arg(codigo)
                 .arg(QString::fromLatin1(kSqlServerAlias), QString::fromLatin1(habilitado)));
    }
    void SetUp() override
    {
        AcessoFixture::SetUp();
        exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (8, 'oito'), (9, 'nove')");
        exec("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES "
             "('bia', 8), ('caio', NULL), ('duda', 9)");
    }
    // Records every message box shown and hands back queued answers, so a test can check that a
    // denial showed nothing.
    UiScript ui;
};

TEST_F(VerificaAcessoTest, SuperusuarioTemTudoSemConsultar)
{
    // The three spellings show that the superuser login is matched without regard to case.
    for (const char* login : {"Raizu", "RAIZU", "rAiZu"}) {
        EXPECT_TRUE(fnVerificaAcesso(login, 2430, 0));
        EXPECT_TRUE(fnVerificaAcesso(login, 987654, 0)) << "even a code that does not exist";
    }
    // No command reached the database, so the superuser is decided before any grant is looked up.
    EXPECT_TRUE(comandos().isEmpty());
}

TEST_F(VerificaAcessoTest, ConcessoesHabilitadasDecidemPorNumeroInteiro)
{
    concede(100, "S");
    // Codes 100 and 1000 are granted and 10 is not, so a grant matches the whole code, not a
    // prefix or a part of its digits.
    concede(1000, "S");
    concede(2430, "N");
    concede(2410, "s");
    const struct {
        const char* login;
        int codigo;
        bool esperado;
    } casos[] = {
        {"bia", 100, true},    {"bia", 1000, true},  {"bia", 10, false},  {"bia", 2430, false}, // disabled
        {"bia", 2410, false},  // a lower-case s does not count
        {"caio", 100, false},  // no profile
        {"duda", 100, false},  // a profile without grants
        {"ninguem", 100, false}, // no user row
    };
    for (const auto& caso : casos)
        EXPECT_EQ(fnVerificaAcesso(caso.login, caso.codigo), caso.esperado) << caso.login << " " << caso.codigo;
    // Every denial above, including those for a user with no profile or no row, ends quietly with
    // no box.
    EXPECT_TRUE(ui.boxes().empty());
    // The list puts the last grant read first.
    EXPECT_EQ(fnOpcoesPerfil("8"), "1000|100");
}

TEST_F(VerificaAcessoTest, ConcessaoVaiPeloSistemaAtualEPelaOpcaoHabilitada)
{
    concede(100, "S");
    // Grants are stored with the alias in Cod_Sistema, so with gsSistema on the Oracle alias the
    // grant written for SQL Server is not found.
    gsSistema = QString::fromLatin1(kOracleAlias);
    EXPECT_FALSE(fnVerificaAcesso("bia", 100)) << "grants are kept per alias";
    gsSistema = QString::fromLatin1(kSqlServerAlias);
    EXPECT_TRUE(fnVerificaAcesso("bia", 100));
    // This flag sits on the option row itself and is separate from the per-profile flag that
    // concede sets.
    exec("UPDATE FJX_OPCAO_MENU SET Ind_Habilitado = 'N' WHERE Codigo_Opcao_Menu = 100");
    EXPECT_FALSE(fnVerificaAcesso("bia", 100)) << "a disabled option is withdrawn from every profile";
}

TEST_F(VerificaAcessoTest, FalhaMostraUmaCaixaENega)
{
    concede(100, "S");
    // Dropping the stored procedure makes the grant lookup fail, which sends the check down its
    // error path.
    removerProcedimento("HBN_Consultar_Opcao_Menu_Perfil");
    // Queues Ok to dismiss the single error box the failure is expected to raise.
    ui.answer(ui::Answer::Ok);
    EXPECT_FALSE(fnVerificaAcesso("bia", 100));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.lastBox().text.startsWith("Ocorreu o seguinte erro ao consultar quais funcoes podem ser acessadas "
                                             "pelo perfil do usuário. Operação cancelada.\r\rErro (-2147171504): "));
    EXPECT_EQ(ui.lastBox().title, "Erro");
}

TEST_F(VerificaAcessoTest, OpcaoExiste)
{
    // Every code of the main menu and of the report catalogue is defined.
    for (const MenuRow& linha : fnTabelaMenu()) {
        if (linha.code != 0) {
            EXPECT_TRUE(fnOpcaoMenuExiste(QString::number(linha.code))) << linha.control;
        }
    }
    for (int relatorio : {4610, 4611, 4612, 4613, 4614, 4615, 4616, 4617, 4618, 4619, 4620, 4621, 4622, 4623, 4624,
                          4625, 4626, 4627, 4628, 4632, 4633})
        EXPECT_TRUE(fnOpcaoMenuExiste(QString::number(relatorio))) << relatorio;
    EXPECT_FALSE(fnOpcaoMenuExiste("4634"));
}
