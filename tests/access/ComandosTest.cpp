// The command texts of the access-control data-access classes, exactly as they are sent,
// each case run on a real database (a write is followed by its re-read).

#include "AcessoFixture.h"

#include "access/cdaMenu.h"
#include "access/cdaOpcaoMenu.h"
#include "access/cdaOpcaoMenuPerfil.h"
#include "access/cdaPerfil.h"
#include "access/cdaUsuario.h"

#include <functional>

namespace {

// Each case has a label printed on failure, the call to run, and the texts it must send first, in
// order. An empty list means the call must send nothing.
struct Caso {
    const char* nome;
    std::function<void()> chamada;
    QStringList esperados;
};

// Only code, description, enabled flag and version are set, as the register fills them; the other
// fields keep their defaults, and the expected texts below show how those go out ('' or null).
AtributosOpcaoMenu opcaoDoCadastro(const QString& codigo, const QString& nome, const QString& habilitado,
                                   const QString& versao)
{
    AtributosOpcaoMenu a;
    a.sCodigo_Opcao_Menu = codigo;
    a.sDescricao_Acesso = nome;
    a.sInd_Habilitado = habilitado;
    a.sNumero_Versao = versao;
    return a;
}

// Only code 30, check digit 1 and a name are set. The insert case expects the code and digit bare
// and the name quoted, and its re-read asks for '30' quoted.
AtributosUsuario usuarioMinimo()
{
    AtributosUsuario u;
    u.sCodigo_Usuario = QStringLiteral("30");
    u.sDigito_Verificador = QStringLiteral("1");
    u.sNome = QStringLiteral("bia");
    return u;
}

} // namespace

class ComandosTest : public AcessoFixture {};

// Each case empties the command record, runs its call and compares the leading texts sent with the
// expected ones; all cases share one database in table order, so a case sees what earlier ones
// wrote.
TEST_F(ComandosTest, CadaOperacaoEnviaOTextoExato)
{
    // Seeds the rows the cases read and change; without them the changes and deletes would fail
    // for missing rows.
    linhasBase();
    // Changes and deletes send this timestamp verbatim inside quotes, so the expected texts splice
    // in the same string.
    const QString ts = QStringLiteral("01/03/2024 08:00:00");
    // In the level read "1,000" goes out as 1000 and the open-menu list's commas become #; an
    // empty list goes out as -1. Blank codes go out as null in every read. Only the profile read
    // trims " 5 "; the others keep the spaces. A blank option version goes out as " 1", and a
    // blank date or timestamp as the day '05/03/2024'. Each write's expected texts end with its
    // re-read.
    const std::vector<Caso> casos = {
        // Reads: codes with blanks around them, blank codes, the rights check's form.
        {"grant read of the rights check", [] { cdaOpcaoMenuPerfil().Consultar("", "7", "PROD"); },
         {"HBN_Consultar_Opcao_Menu_Perfil null,7,'PROD'"}},
        {"profile read trims", [] { cdaPerfil().Consultar(" 5 "); }, {"HBN_Consulta_Perfil 5"}},
        {"option read as given", [] { cdaOpcaoMenu().Consultar(" 5 "); }, {"HBN_Consultar_OpcaoMenu  5 "}},
        {"menu read as given", [] { cdaMenu().Consultar(" 5 "); }, {"HBN_Consultar_Menu  5 "}},
        {"user by code as given", [] { cdaUsuario().fnConsultarUsuarioCodigo(" 5 "); },
         {"HBN_Consultar_Usuario_Codigo  5 "}},
        {"profile read blank", [] { cdaPerfil().Consultar("   "); }, {"HBN_Consulta_Perfil null"}},
        {"option read blank", [] { cdaOpcaoMenu().Consultar("   "); }, {"HBN_Consultar_OpcaoMenu null"}},
        {"menu read blank", [] { cdaMenu().Consultar("   "); }, {"HBN_Consultar_Menu null"}},
        {"user by code blank", [] { cdaUsuario().fnConsultarUsuarioCodigo("   "); },
         {"HBN_Consultar_Usuario_Codigo null"}},
        {"option level", [] { cdaOpcaoMenu().ConsultarNivel("7", "1,000", "000000001,000000003"); },
         {"HBN_SUPORTE_OPCAO_MENU_CONS_NIVEL 1000, 7, 000000001#000000003"}},
        {"option level, no open menus", [] { cdaOpcaoMenu().ConsultarNivel("7", "2000", ""); },
         {"HBN_SUPORTE_OPCAO_MENU_CONS_NIVEL 2000, 7, -1"}},
        {"profile's options", [] { cdaOpcaoMenuPerfil().ConsultarRelacionamento("7", ""); },
         {"SP_CONSULTAR_OPCOES_PEFIL 7, NULL"}},
        {"user by login", [] { cdaUsuario().Consultar("ana", ""); }, {"HBN_Consultar_Usuario 'ana',null"}},
        {"user by code text", [] { cdaUsuario().ConsultarCodigo("12"); }, {"HBN_Consultar_Codigo_Usuario '12'"}},

        // Menus.
        {"menu insert", [] { cdaMenu().Incluir("8", "Menu oito", "ana"); },
         {"sp_FJX_MENU_i02 8,'Menu oito','ana'", "HBN_Consultar_Menu null"}},
        {"menu change, operator before the timestamp", [ts] { cdaMenu().Alterar("7", "Menu 7", ts, "ana"); },
         {"sp_FJX_MENU_a02 7,'Menu 7','ana','" + ts + "'", "HBN_Consultar_Menu null"}},
        {"menu delete", [ts] { cdaMenu().Excluir("7", ts); },
         {"sp_FJX_MENU_e02 7,'" + ts + "'"}}, // stale by now: the change above moved it

        // Options, as the menu-option register fills them: the operator never goes with the
        // insert, a blank version is " 1, ", a blank date or timestamp is today.
        {"option insert of the register", [] { cdaOpcaoMenu().Incluir(opcaoDoCadastro("9001", "Nova", "S", "0"), "ana"); },
         {" sp_FJX_OPCAO_MENU_inc  9001, NULL, '', 'Nova', 'S', '', '', null, null, null, '', '', null, null, '', "
          "'', '', 0, '05/03/2024'",
          "HBN_Consultar_OpcaoMenu 9001"}},
        {"option change of the register",
         [ts] { cdaOpcaoMenu().Alterar(opcaoDoCadastro("2430", "Opções", "N", ""), ts, "ana"); },
         {"SP_FJX_OPCAO_MENU_A02  2430, NULL, '', 'Opções', 'N', '', '', null, null, null, '', '', null, null, '', "
          "'', '',  1, '05/03/2024','ana','" + ts + "'",
          "HBN_Consultar_OpcaoMenu null"}},
        {"option change with a blank timestamp",
         [] { cdaOpcaoMenu().Alterar(opcaoDoCadastro("2430", "Opções", "S", "1"), "", "ana"); },
         {"SP_FJX_OPCAO_MENU_A02  2430, NULL, '', 'Opções', 'S', '', '', null, null, null, '', '', null, null, '', "
          "'', '', 1, '05/03/2024','ana','05/03/2024'"}},

        // Profiles: the superior NULL in its three spellings, and null that is not one.
        {"profile insert of the register", [] { cdaPerfil().Incluir("9", "Novo", "ana", "", "", ""); },
         {"sp_FJX_PERFIL_i02 '9','Novo', NULL ,1, '05/03/2024', 'ana'", "HBN_Consulta_Perfil null"}},
        {"profile insert, superior NULL", [] { cdaPerfil().Incluir(" 10 ", " Novo ", "ana", " NULL ", "2", "01/02/2024"); },
         {"sp_FJX_PERFIL_i02 '10','Novo',NULL ,2,'01/02/2024', 'ana'", "HBN_Consulta_Perfil null"}},
        {"profile insert, superior 'NULL'", [] { cdaPerfil().Incluir("11", "Novo", "ana", " 'NULL' ", "", ""); },
         {"sp_FJX_PERFIL_i02 '11','Novo',NULL ,1, '05/03/2024', 'ana'", "HBN_Consulta_Perfil null"}},
        {"profile insert, superior null in lower case", [] { cdaPerfil().Incluir("13", "Novo", "ana", "null", "", ""); },
         {"sp_FJX_PERFIL_i02 '13','Novo','null',1, '05/03/2024', 'ana'"}},
        {"profile change", [ts] { cdaPerfil().Alterar("7", "Perfil 7", ts, "ana", "", "", ""); },
         {"sp_FJX_PERFIL_a02 '7', 'Perfil 7',NULL ,1, '05/03/2024','ana','" + ts + "'", "HBN_Consulta_Perfil 7"}},
        {"profile delete", [] { cdaPerfil().Excluir("8", "01/03/2024"); }, {"sp_FJX_PERFIL_e02 '8','01/03/2024'"}},

        // Grants.
        {"grant insert of the profile register",
         [] { cdaOpcaoMenuPerfil().Incluir("2410", "7", "1", "05/03/2024 10:00:00", "PROD", "ana"); },
         {"sp_FJX_Opc_Mn_Per_i02 2410, 7, 1, '05/03/2024 10:00:00', 'PROD', 'ana'",
          "HBN_Consultar_Opcao_Menu_Perfil 2410,7,null"}},
        {"grant change",
         [ts] { cdaOpcaoMenuPerfil().Alterar("2430", "7", "2", "01/03/2024", ts, "QUOVEN_SQL", "ana"); },
         {"sp_FJX_Opc_Mn_Per_a02 2430, 7, 2, '01/03/2024', 'ana','" + ts + "', 'QUOVEN_SQL'",
          "HBN_Consultar_Opcao_Menu_Perfil null,null,null"}},
        {"grant delete, timestamp before the system",
         [ts] { cdaOpcaoMenuPerfil().Excluir("2420", "7", ts, "QUOVEN_SQL"); },
         {"sp_FJX_Opc_Mn_Per_e02 2420, 7, '" + ts + "', 'QUOVEN_SQL'", "HBN_Consultar_Opcao_Menu_Perfil null,null,null"}},

        // Users.
        {"user insert", [] { cdaUsuario().Incluir(usuarioMinimo(), "ana"); },
         {"sp_fjx_usuario_i02 30, 1, 'bia', NULL, NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL, NULL, '', NULL, "
          "NULL, NULL, NULL, NULL, NULL, 'ana'",
          "HBN_Consultar_Usuario '30',null"}},
        {"user change",
         [ts] { cdaUsuario().Alterar(usuarioMinimo(), ts, "ana"); },
         {"sp_fjx_usuario_a02 30, 1, 'bia', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '', "
          "NULL, NULL, NULL, NULL, NULL, NULL, 'ana', '" + ts + "'"}},
        {"user delete", [ts] { cdaUsuario().Excluir("12", ts); },
         {"sp_fjx_usuario_e02 12, 1, '" + ts + "'", "HBN_Consultar_Usuario null,null"}},
        {"user validation never sends the password", [] { cdaUsuario().Validar("ana", "Segredo123"); },
         {"HBN_Validar_Usuario 'ana',''"}},
        {"user validation with a blank password sends nothing", [] { cdaUsuario().Validar("ana", "  "); }, {}},

        // A text with a quote stays one literal.
        {"quote inside a text", [] { cdaMenu().Incluir("9", "D'Ávila", "ana"); },
         {"sp_FJX_MENU_i02 9,'D''Ávila','ana'", "HBN_Consultar_Menu null"}},
    };
    for (const Caso& caso : casos) {
        // The return is dropped: this call empties the record, so the next call returns only what
        // this case sent.
        comandos();
        try {
            // The call's own result is not checked, only the texts it sent; exceptions other than
            // `RunTimeError` end the test.
            caso.chamada();
        } catch (const RunTimeError&) {
            // A refused command still shows what was sent.
        }
        const QStringList enviados = comandos();
        // `mid(0, n)` keeps only the first n texts, so a case may send more after them without
        // failing; the profile insert, for instance, is checked for its insert and re-read only.
        EXPECT_EQ(enviados.mid(0, caso.esperados.size()), caso.esperados) << caso.nome;
        // With no texts expected, `mid(0, 0)` is empty and always matches; this extra check is
        // what proves that nothing was sent, as for a blank password.
        if (caso.esperados.isEmpty()) {
            EXPECT_TRUE(enviados.isEmpty()) << caso.nome;
        }
    }
}

// The insert returns the re-read's recordset, so the test checks both the stored row and what the
// caller gets back.
TEST_F(ComandosTest, EscritasGravamEReleem)
{
    linhasBase();
    // The register's insert stores its values and the re-read gives back the new option alone.
    const ado::RecordsetPtr nova = cdaOpcaoMenu().Incluir(opcaoDoCadastro("9001", "Nova", "N", "0"), "ana");
    // The field reads below need an open result; `ASSERT` stops the test before they run on a null
    // or closed one.
    ASSERT_TRUE(nova && nova->isOpen());
    EXPECT_EQ(nova->recordCount(), 1);
    EXPECT_EQ(nova->field("Descr_Acesso").toString(), "Nova");
    // The three stored columns are joined into one text: flag N, version 0 and the start date. The
    // date is midnight of 5 March 2024, the day that went out as '05/03/2024'.
    EXPECT_EQ(scalar("SELECT Ind_Habilitado || Numero_Versao || Data_Inicio_Validade FROM FJX_OPCAO_MENU "
                     "WHERE Codigo_Opcao_Menu = 9001").toString(),
              "N02024-03-05 00:00:00");

    // A grant inserted without a flag is enabled; its read gives the code under both names.
    cdaOpcaoMenuPerfil().Incluir("9001", "7", "1", "05/03/2024 10:00:00", "PROD", "ana");
    const ado::RecordsetPtr grant = cdaOpcaoMenuPerfil().Consultar("9001", "7", "PROD");
    ASSERT_EQ(grant->recordCount(), 1);
    // The stored grant flag is S (checked next), yet the read returns N, because the option itself
    // was inserted with N.
    EXPECT_EQ(grant->field("Ind_Habilitado").toString(), "N") << "a disabled option is no enabled grant";
    EXPECT_EQ(scalar("SELECT Ind_Habilitado FROM FJX_OPCAO_MENU_PERFIL WHERE Codigo_Opcao_Menu = 9001").toString(), "S");
    // The same option code must come back under both column names, since callers may read either.
    EXPECT_EQ(grant->field("Cod_Opcao_Menu").toInt(), 9001);
    EXPECT_EQ(grant->field("CODIGO_OPCAO_MENU").toInt(), 9001);
    // The read must return the change timestamp, which change and delete commands take as an
    // argument.
    EXPECT_FALSE(grant->field("datahoraaltr").isNull());
}

TEST_F(ComandosTest, DataHoraVencidaERecusadaPeloBanco)
{
    linhasBase();
    // The change carries the timestamp read; the database refuses one that is no longer stored.
    cdaPerfil().Alterar("7", "Primeira", "01/03/2024 08:00:00", "ana", "", "", "");
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 7").toString(), "Primeira");
    try {
        // The same timestamp is sent again; it is now outdated, so the database must raise instead
        // of saving.
        cdaPerfil().Alterar("7", "Segunda", "01/03/2024 08:00:00", "bia", "", "", "");
        FAIL() << "a stale timestamp was accepted";
    } catch (const RunTimeError& erro) {
        // Only a fragment of the database's message is checked, and the whole text is printed on
        // failure.
        EXPECT_TRUE(erro.description().contains("alterado por outro usuário")) << erro.description().toStdString();
    }
    // The description is unchanged, which shows the refused change wrote nothing.
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_PERFIL WHERE Codigo_Perfil = 7").toString(), "Primeira");
}

TEST_F(ComandosTest, ValorNaoNumericoNuncaVaiAoComando)
{
    // A bare value that is not a number is refused before any command is built.
    for (const QString& codigo : {QStringLiteral("1; DELETE FROM FJX_MENU"), QStringLiteral("abc"), QStringLiteral("1 2")}) {
        try {
            cdaOpcaoMenu().Consultar(codigo);
            FAIL() << codigo.toStdString();
        } catch (const RunTimeError& erro) {
            // Every refusal carries error number 13.
            EXPECT_EQ(erro.number(), 13);
        }
    }
    // Not one of the three refusals reached the connection.
    EXPECT_TRUE(comandos().isEmpty());
    // Its debug file records an empty text: nothing had been built.
    const QStringList linhas = linhasArquivo("cdaOptMenuCons.err");
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[2], "");
}
