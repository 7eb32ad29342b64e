// The business classes: their checks (numbers, sources, descriptions), the relation walks,
// the reading of stored timestamps and the insert-or-update operations.

#include "AcessoFixture.h"

#include "shell/LoginState.h"

#include "access/cneOpcaoMenu.h"
#include "access/cneOpcaoMenuPerfil.h"
#include "access/cnePerfil.h"
#include "access/cneUsuario.h"

#include <functional>

namespace {

// Builds option attributes with the access description "Opção " plus the trimmed code, and the
// enabled flag set to "S". The parent and caption default to empty strings, which the checks treat
// as missing.
AtributosOpcaoMenu opcao(const QString& codigo, const QString& pai = {}, const QString& explicacao = {})
{
    AtributosOpcaoMenu a;
    a.sCodigo_Opcao_Menu = codigo;
    a.sOpcao_Menu_Pai = pai;
    a.sExplicacao_Menu = explicacao;
    a.sDescricao_Acesso = QStringLiteral("Opção ") + codigo.trimmed();
    a.sInd_Habilitado = QStringLiteral("S");
    return a;
}

// Fills only the code, check digit and name, so the business class must supply or reject
// everything else.
AtributosUsuario usuario(const QString& codigo, const QString& digito, const QString& nome)
{
    AtributosUsuario u;
    u.sCodigo_Usuario = codigo;
    u.sDigito_Verificador = digito;
    u.sNome = nome;
    return u;
}

// One refusal case: a label for failure messages, the call that must throw, and the error number
// and source it must carry.
struct Recusa {
    const char* nome;
    std::function<void()> chamada;
    int numero;
    const char* origem;
};

} // namespace

class NegocioTest : public AcessoFixture {
protected:
    // Options 7 -> 3 -> 1 and profiles 7 -> 3 -> 1 (child -> parent); 8 and 9 loop.
    void arvores() const
    {
        // Options 8 and 9 first go in as a normal pair, with 9 under 8.
        exec("INSERT INTO FJX_OPCAO_MENU (Codigo_Opcao_Menu, Opcao_Menu_Pai, Descricao_Acesso) VALUES "
             "(1, NULL, 'um'), (3, 1, 'tres'), (7, 3, 'sete'), (8, NULL, 'oito'), (9, 8, 'nove')");
        // The update closes the loop only after both rows exist, leaving 8 and 9 each the parent
        // of the other with no top.
        exec("UPDATE FJX_OPCAO_MENU SET Opcao_Menu_Pai = 9 WHERE Codigo_Opcao_Menu = 8");
        // The profiles repeat the same shape as the options through Codigo_Perfil_Superior.
        exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Codigo_Perfil_Superior, Descricao) VALUES "
             "(1, NULL, 'um'), (3, 1, 'tres'), (7, 3, 'sete'), (8, NULL, 'oito'), (9, 8, 'nove')");
        exec("UPDATE FJX_PERFIL SET Codigo_Perfil_Superior = 9 WHERE Codigo_Perfil = 8");
    }
};

TEST_F(NegocioTest, VerificacoesRecusamAntesDeQualquerComando)
{
    // The sources are pinned exactly as each class reports them: some carry the "neHBNSuporte."
    // prefix and some do not. Every user case shares 51100 and "neHBNSuporte.cneUsuario", so only
    // the description tells them apart. A code made only of blanks counts as missing, like an
    // empty one.
    const std::vector<Recusa> casos = {
        {"option insert, code of blanks", [] { cneOpcaoMenu().Incluir(opcao("   "), "ana"); }, 51000, "cneOpcaoMenu.Incluir"},
        {"option insert, parent without caption", [] { cneOpcaoMenu().Incluir(opcao("5", "3", " "), "ana"); }, 51002,
         "cneOpcaoMenu.Incluir"},
        {"option change, no code", [] { cneOpcaoMenu().Alterar(opcao(""), "", "ana"); }, 51000, "cneOpcaoMenu.Alterar"},
        {"option delete, no code", [] { cneOpcaoMenu().Excluir("", ""); }, 51000, "neHBNSuporte.cneOpcaoMenu.Excluir"},
        {"option walk, no superior", [] { cneOpcaoMenu().Relacao_Entre_Menus(" ", "1"); }, 51000,
         "cneOpcaoMenu.Relacao_Entre_Menus"},
        {"option walk, no base", [] { cneOpcaoMenu().Relacao_Entre_Menus("1", ""); }, 51001,
         "cneOpcaoMenu.Relacao_Entre_Menus"},
        {"option keep, no code", [] { cneOpcaoMenu().Manter(opcao(""), "", "ana"); }, 51000, "neHBNSuporte.cneOpcaoMenu.Manter"},
        {"grant keep, no option", [] { cneOpcaoMenuPerfil().Manter(" ", "7", "PROD", "", "", "", "ana"); }, 51050,
         "neHBNSuporte.cneOpcaoMenuPerfil.Manter"},
        {"grant keep, no profile", [] { cneOpcaoMenuPerfil().Manter("1", "", "PROD", "", "", "", "ana"); }, 51051,
         "neHBNSuporte.cneOpcaoMenuPerfil.Manter"},
        {"profile insert, no code", [] { cnePerfil().Incluir("", "d", "ana", "", "", ""); }, 51000, "cnePerfil.Incluir"},
        {"profile insert, no description", [] { cnePerfil().Incluir("9", " ", "ana", "", "", ""); }, 51001,
         "cnePerfil.Incluir"},
        {"profile insert, no operator", [] { cnePerfil().Incluir("9", "d", "", "", "", ""); }, 51002, "cnePerfil.Incluir"},
        {"profile change, no description", [] { cnePerfil().Alterar("9", "", "ana", "", "", "", ""); }, 51001,
         "neHBNSuporte.cnePerfil.Alterar"},
        {"profile delete, no code", [] { cnePerfil().Excluir(" ", ""); }, 51000, "neHBNSuporte.cnePerfil.Excluir"},
        {"profile walk, no superior", [] { cnePerfil().Relacao_Entre_Perfis("", "1"); }, 51004,
         "cnePerfil.Relacao_Entre_Perfis"},
        {"profile walk, no base", [] { cnePerfil().Relacao_Entre_Perfis("1", " "); }, 51005,
         "cnePerfil.Relacao_Entre_Perfis"},
        {"profile keep, no operator", [] { cnePerfil().Manter("9", "d", "", "", "", "", ""); }, 51002,
         "neHBNSuporte.cnePerfil.Manter"},
        {"user change, no code", [] { cneUsuario().Alterar(usuario("", "1", "bia"), "", "ana"); }, 51100,
         "neHBNSuporte.cneUsuario"},
        {"user change, no check digit", [] { cneUsuario().Alterar(usuario("30", " ", "bia"), "", "ana"); }, 51100,
         "neHBNSuporte.cneUsuario"},
        {"user keep, no code", [] { cneUsuario().Manter(usuario(" ", "", "bia"), "", "ana"); }, 51100,
         "neHBNSuporte.cneUsuario"},
    };
    for (const Recusa& caso : casos) {
        // comandos() drains the recorded commands, so the check after the call sees only what this
        // case sent.
        comandos();
        try {
            caso.chamada();
            // Reached only when the call returned instead of throwing.
            ADD_FAILURE() << caso.nome << ": accepted";
        } catch (const RunTimeError& erro) {
            EXPECT_EQ(erro.number(), caso.numero) << caso.nome;
            EXPECT_EQ(erro.source(), caso.origem) << caso.nome;
            // Each refusal must carry a message for the user, not just a number.
            EXPECT_FALSE(erro.description().isEmpty()) << caso.nome << ": the user is told nothing";
        }
        EXPECT_TRUE(comandos().isEmpty()) << caso.nome;
    }
    // The two user messages are the ones the users know.
    try {
        // Code 30 is present and the digit is empty, so the refusal must be the one about the
        // check digit.
        cneUsuario().Alterar(usuario("30", "", "bia"), "", "ana");
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.description(), "O dígito verificador é de preenchimento obrigatório");
    }
}

TEST_F(NegocioTest, CaminhosDeSuperioresTerminamMesmoComCiclo)
{
    arvores();
    cneOpcaoMenu opcoes;
    cnePerfil perfis;
    // Same code on both sides: true without a read.
    comandos();
    // " 5 " matches "5" after trimming, and code 5 is not even stored. The answer is true from the
    // comparison alone.
    EXPECT_TRUE(opcoes.Relacao_Entre_Menus("5", " 5 "));
    EXPECT_TRUE(perfis.Relacao_Entre_Perfis("5", " 5 "));
    EXPECT_TRUE(comandos().isEmpty());
    // 7 -> 3 -> 1.
    EXPECT_TRUE(opcoes.Relacao_Entre_Menus("7", "1"));
    // Option 1 has no parent, so the climb from 1 ends without meeting 7.
    EXPECT_FALSE(opcoes.Relacao_Entre_Menus("1", "7"));
    EXPECT_TRUE(perfis.Relacao_Entre_Perfis("7", "1"));
    EXPECT_FALSE(perfis.Relacao_Entre_Perfis("1", "7"));
    // A missing level ends the walk with its error.
    try {
        // Option 77 is not stored, so the first read finds nothing and the walk stops with 51011.
        opcoes.Relacao_Entre_Menus("77", "1");
        FAIL();
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.number(), 51011);
    }
    // Stored parents that loop (8 <-> 9) end the walk with an error, not a hang or a crash.
    for (const auto& walk : std::vector<std::function<bool()>>{[&] { return opcoes.Relacao_Entre_Menus("8", "1"); },
                                                               [&] { return perfis.Relacao_Entre_Perfis("8", "1"); }}) {
        try {
            walk();
            FAIL() << "a loop was walked through";
        } catch (const RunTimeError& erro) {
            EXPECT_EQ(erro.number(), 51013);
            EXPECT_TRUE(erro.description().contains("ciclo"));
        }
    }
}

TEST_F(NegocioTest, ManterDeOpcaoVerificaCicloEIncluiOuAltera)
{
    arvores();
    cneOpcaoMenu opcoes;
    // Turns Manter into a number: 0 when it succeeds, otherwise the error number it threw.
    const auto numero = [&](const AtributosOpcaoMenu& a) {
        try {
            opcoes.Manter(a, "", "ana");
            return 0;
        } catch (const RunTimeError& erro) {
            return int(erro.number());
        }
    };
    // Option 3 as its own parent is a cycle of one.
    EXPECT_EQ(numero(opcao("3", "3", "x")), 51009) << "its own parent";
    // 7 climbs to 3 and then to 1, so making 7 the parent of 1 would close a loop.
    EXPECT_EQ(numero(opcao("1", "7", "x")), 51009) << "a descendant as parent";
    // A missing parent fails with the same 51011 the walk gives for a missing level.
    EXPECT_EQ(numero(opcao("3", "404", "x")), 51011) << "a parent that does not exist";
    // A parent of blanks goes as none; a new code is inserted, an existing one changed with
    // its stored timestamp.
    EXPECT_EQ(numero(opcao("20", "  ")), 0);
    EXPECT_TRUE(scalar("SELECT Opcao_Menu_Pai FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = 20").isNull());
    // Option 7 already exists, so Manter changes it: its parent moves from 3 to 1 and its
    // description changes.
    AtributosOpcaoMenu sete = opcao("7", "1", "Sete");
    sete.sDescricao_Acesso = "Sete mudada";
    EXPECT_EQ(numero(sete), 0);
    EXPECT_EQ(scalar("SELECT Descricao_Acesso || '/' || Opcao_Menu_Pai FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = 7")
                  .toString(),
              "Sete mudada/1");
}

TEST_F(NegocioTest, ExclusoesUsamADataHoraGuardada)
{
    linhasBase();
    // The option and the profile are deleted with the timestamp stored now, whatever the
    // caller passed.
    exec("INSERT INTO FJX_OPCAO_MENU (Codigo_Opcao_Menu, Descricao_Acesso) VALUES (21, 'x')");
    // The caller's date is not the one stored for the row, yet the delete goes through.
    EXPECT_NO_THROW(cneOpcaoMenu().Excluir("21", "01/01/1999"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FJX_OPCAO_MENU WHERE Codigo_Opcao_Menu = 21").toInt(), 0);
    comandos();
    try {
        // No option 404 is stored, so the read fails with 51006 and no delete follows it.
        cneOpcaoMenu().Excluir("404", "");
        FAIL();
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.number(), 51006);
    }
    EXPECT_EQ(comandos(), QStringList{"HBN_Consultar_OpcaoMenu 404"}) << "no delete sent";

    exec("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (30, 'trinta')");
    EXPECT_NO_THROW(cnePerfil().Excluir("30", "01/01/1999"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FJX_PERFIL WHERE Codigo_Perfil = 30").toInt(), 0);
    // The change also goes with the stored timestamp, not the caller's stale one.
    EXPECT_NO_THROW(cnePerfil().Alterar("7", "Sete", "ana", "", "", "", "01/01/1999 00:00:00"));
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 7").toString(), "Sete");

    // A grant that does not exist, with no timestamp: only the read is sent, nothing comes back.
    comandos();
    // No grant of 2410 to profile 7 exists. The call returns nullptr after the single read. The
    // system goes quoted as 'QUOVEN_SQL'.
    EXPECT_EQ(cneOpcaoMenuPerfil().Excluir("2410", "7", gsSistema, ""), nullptr);
    EXPECT_EQ(comandos(), QStringList{"HBN_Consultar_Opcao_Menu_Perfil 2410,7,'QUOVEN_SQL'"});
    // An existing one is deleted with its own timestamp.
    cneOpcaoMenuPerfil().Excluir("2430", "7", gsSistema, "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Opcao_Menu = 2430").toInt(), 0);
}

TEST_F(NegocioTest, ManterDeGrantPreencheVersaoEData)
{
    linhasBase();
    cneOpcaoMenuPerfil grants;
    comandos();
    // The first command is the read. The second is the insert procedure, because 2410 is not
    // granted to profile 7. It receives version 1.0 and the current date as dd/MM/yyyy.
    grants.Manter("2410", "7", "PROD", "", "", "", "ana");
    EXPECT_EQ(comandos().value(1), "sp_FJX_Opc_Mn_Per_i02 2410, 7, 1.0, '05/03/2024', 'PROD', 'ana'");
    // Grant 2430 already exists, so the change procedure is used. It receives the empty date and
    // the stored time '01/03/2024 08:00:00', with the system quoted last.
    grants.Manter("2430", "7", gsSistema, "", "", "", "ana");
    EXPECT_EQ(comandos().value(1), "sp_FJX_Opc_Mn_Per_a02 2430, 7, 1.0, '', 'ana','01/03/2024 08:00:00', 'QUOVEN_SQL'");
}

TEST_F(NegocioTest, ManterDeUsuarioNovoPreencheOsPadroes)
{
    // User 40 is new, so Manter inserts it, and the empty check digit must be replaced by the
    // default.
    cneUsuario().Manter(usuario("40", "", "caio"), "", "ana");
    const auto linha = query("SELECT Usu_Digito_Verificador, Usu_Localidade, Usu_Lingua, Usu_Numero_Loja, "
                             "Numero_Versao, Usu_Data_Cadastramento, Data_Inicio_Validade, "
                             "Usu_Data_Final_Validade_Senha, Usu_Data_Final_Validade FROM CNC_USUARIO "
                             "WHERE Usu_Codigo_Usuario = 40");
    ASSERT_EQ(linha->rowCount(), 1);
    // The digit, store number and version become 1, and the locality and language become the text
    // "1".
    EXPECT_EQ(linha->value(0, 0).toInt(), 1);
    EXPECT_EQ(linha->value(0, 1).toString(), "1");
    EXPECT_EQ(linha->value(0, 2).toString(), "1");
    EXPECT_EQ(linha->value(0, 3).toInt(), 1);
    EXPECT_EQ(linha->value(0, 4).toInt(), 1);
    // Registration and start of validity are the same date as the grant insert above, at midnight.
    EXPECT_EQ(linha->value(0, 5).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(linha->value(0, 6).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // The password expires one day after registration, 5 to 6 March. The final validity is left
    // NULL.
    EXPECT_EQ(linha->value(0, 7).toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_TRUE(linha->value(0, 8).isNull());
}
