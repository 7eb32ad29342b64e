// The debug files that the data-access classes write when an operation fails.

#include "AcessoFixture.h"

#include "access/cdaMenu.h"
#include "access/cdaOpcaoMenuPerfil.h"
#include "access/cdaUsuario.h"

class DepuracaoTest : public AcessoFixture {};

// No rows are seeded here, so deleting menu 99 fails in the database.
TEST_F(DepuracaoTest, FalhaGravaArquivoComTextoEErroERelancaOMesmoErro)
{
    try {
        cdaMenu().Excluir("99", "01/03/2024");
        FAIL() << "the delete of a missing menu succeeded";
    } catch (const RunTimeError& erro) {
        // The caller gets the error as it was raised, and the file records the same number, source
        // and description.
        EXPECT_EQ(erro.number(), -2147171504);
        // The file has four lines: index 2 is the text sent, index 3 is number, source and
        // description joined by "-". The first two lines are not checked.
        const QStringList linhas = linhasArquivo("cdaMenuExc.err");
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas[2], "sp_FJX_MENU_e02 99,'01/03/2024'");
        EXPECT_EQ(linhas[3], QString::number(erro.number()) + "-" + erro.source() + "-" + erro.description());
    }
}

TEST_F(DepuracaoTest, ArquivosSubstituidosOuAcrescidos)
{
    // Removing these procedures makes every grant read and relationship read fail.
    removerProcedimento("HBN_Consultar_Opcao_Menu_Perfil");
    removerProcedimento("SP_CONSULTAR_OPCOES_PEFIL");
    // There are two rounds, deleting absent menus 90 and 91, so each file sees two failures.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_THROW(cdaMenu().Excluir(QString::number(90 + vez), "01/03/2024"), RunTimeError);
        EXPECT_THROW(cdaOpcaoMenuPerfil().Consultar("", "7", "PROD"), RunTimeError);
        EXPECT_THROW(cdaOpcaoMenuPerfil().ConsultarRelacionamento("7", "PROD"), RunTimeError);
    }
    // Replaced: only the last failure.
    const QStringList menu = linhasArquivo("cdaMenuExc.err");
    // Four lines after two failures: the menu file was overwritten and holds the 91 delete only.
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[2], "sp_FJX_MENU_e02 91,'01/03/2024'");
    // Appended: one entry per failure; the read records its argument list only.
    const QStringList grants = linhasArquivo("cdaOPTMNUPRFConsultar.err");
    ASSERT_EQ(grants.size(), 8);
    EXPECT_EQ(grants[2], "null,7,'PROD'");
    EXPECT_EQ(grants[6], "null,7,'PROD'");
    EXPECT_EQ(linhasArquivo("ConsultarRelacionamento.err").size(), 8);
}

TEST_F(DepuracaoTest, EscritaFeitaERelidaComFalhaEInformadaComoFeita)
{
    // With the menu read gone, the insert succeeds but its re-read fails.
    removerProcedimento("HBN_Consultar_Menu");
    ado::RecordsetPtr rs;
    // `Incluir` does not throw; it returns a non-null recordset that is closed.
    EXPECT_NO_THROW(rs = cdaMenu().Incluir("8", "Menu oito", "ana"));
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->isOpen()) << "no rows to show, but no failure either";
    EXPECT_EQ(scalar("SELECT Descricao FROM FJX_MENU WHERE Codigo = 8").toString(), "Menu oito");
    // `value(2)` gives an empty text when the file is shorter, so a missing file fails the check
    // instead of crashing.
    EXPECT_EQ(linhasArquivo("cdaMenuCon.err").value(2), "null") << "the read's failure is on record";
    EXPECT_TRUE(linhasArquivo("cdaMenuInc.err").isEmpty()) << "the write did not fail";
}

TEST_F(DepuracaoTest, SenhaNuncaNoArquivo)
{
    // Both user reads are removed, so validation and login lookup each fail and write their files.
    removerProcedimento("HBN_Validar_Usuario");
    removerProcedimento("HBN_Consultar_Usuario");
    EXPECT_THROW(cdaUsuario().Validar("ana", "Segredo123"), RunTimeError);
    EXPECT_THROW(cdaUsuario().Consultar("ana", "4321"), RunTimeError);
    const QStringList validar = linhasArquivo("cdaUsuarioValidar.err");
    ASSERT_EQ(validar.size(), 4);
    // The validation's argument list carries an empty text in the password's place.
    EXPECT_EQ(validar[2], "'ana',''");
    EXPECT_FALSE(validar.join('\n').contains("Segredo123"));
    const QStringList consultar = linhasArquivo("cdaUsuarioConsultar.err");
    ASSERT_EQ(consultar.size(), 4);
    EXPECT_FALSE(consultar.join('\n').contains("4321"));

    // A numeric password that is no number is refused before any command, and neither the
    // error nor the file quotes it.
    try {
        // The password is sent as a bare number, so letters and a quote are refused with 13 before
        // any command.
        cdaUsuario().Consultar("ana", "Segredo;'9");
        FAIL() << "a password that is no number was taken";
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.number(), 13);
        EXPECT_FALSE(erro.description().contains("Segredo")) << erro.description().toStdString();
    }
    // The earlier failure's file is still the one on disk, and it holds no trace of this value.
    EXPECT_FALSE(linhasArquivo("cdaUsuarioConsultar.err").join('\n').contains("Segredo"));
}
