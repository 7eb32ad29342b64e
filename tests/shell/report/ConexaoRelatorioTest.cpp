/*
 * Tests the report connect strings. fnValorConexao reads one key from a connection string, and
 * fnConexaoRelatorio and fnConexaoRelatorioDSN build report connect strings per dialect from the
 * alias in gsSistema. The fixture resets the connection cache and restores gsSistema around each
 * test, because both functions depend on them. The last test runs a sample report with each string
 * against the test database.
 */
#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/Definition.h"
#include "platform/report/ReportControl.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "support/DatabaseFixture.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ConexaoRelatorio, ValorConexaoReadsTheFirstOccurrenceOfAKey)
{
    struct Caso {
        const char* conexao;
        const char* chave;
        const char* esperado;
    };
    // Key matching ignores case, values are trimmed of blanks, a value may itself hold "=", and an
    // empty value is returned as empty.
    const Caso casos[] = {
        {"Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=base", "data source", "srv"},
        {"Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=base", "Initial Catalog", "base"},
        {"User ID =  sa  ;Password= x y ;", "Password", "x y"},
        {"Password=a=b;User ID=u", "Password", "a=b"},
        {"Password=;User ID=u", "Password", ""},
        // The key is found as a piece of text, wherever it stands, the first time it does.
        {"Provider=X;Extended User ID=e;User ID=u", "User ID", "e"},
        {"Data Source=one;Data Source=two", "Data Source", "one"},
        // A quoted value is read whole, a doubled quote inside it as one.
        {"Password=\"a;b\"\"c'\";User ID=u", "Password", "a;b\"c'"},
        {"User ID=u;Password = 'it''s;x' ;Data Source=d", "Password", "it's;x"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conexao);
        EXPECT_EQ(fnValorConexao(caso.conexao, caso.chave), QString(caso.esperado));
    }
    // A string without the key, or a bare key with no "=", raises RunTimeError number 5.
    for (const char* sem : {"Provider=SQLOLEDB;Integrated Security=SSPI", "User ID"}) {
        SCOPED_TRACE(sem);
        try {
            fnValorConexao(sem, "User ID");
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
}

namespace {

class ConexaoRelatorioNaBase : public DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Resetting the cache here keeps any configuration cached by an earlier test from being
        // used.
        sbReiniciarCacheConexao();
        m_sistema = gsSistema;
    }
    void TearDown() override
    {
        gsSistema = m_sistema;
        sbReiniciarCacheConexao();
        DatabaseFixture::TearDown();
    }

    QString m_sistema;
};

} // namespace

TEST_F(ConexaoRelatorioNaBase, ConnectStringsInBothDialects)
{
    writeDbConfig({"SQL#Provider=SQLOLEDB.1;Password=pw;User ID=usr;Initial Catalog=base;Data Source=srv",
                   "ORA#Provider=OraOLEDB.Oracle;Data Source=tns;User ID=usr;Password=pw",
                   "INTEGRADA#Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=base;Data Source=srv"});
    gsSistema = "SQL";
    // For the SQL Server alias, Data Source becomes DSN and Initial Catalog becomes DSQ. The DSN
    // form instead takes the alias name as DSN and the catalog as DBQ. For Oracle, the plain form
    // takes DSN from Data Source, and the DSN form uses the fixed VQ_REL.
    EXPECT_EQ(fnConexaoRelatorio(), "DSN=srv;UID=usr;PWD=pw;DSQ=base;");
    EXPECT_EQ(fnConexaoRelatorioDSN(), "DSN=SQL;UID=usr;PWD=pw;DBQ=base");
    gsSistema = "ORA";
    EXPECT_EQ(fnConexaoRelatorio(), "DSN=tns;UID=usr;PWD=pw;");
    EXPECT_EQ(fnConexaoRelatorioDSN(), "DSN=VQ_REL;UID=usr;PWD=pw");
    // A value that holds ";" or braces goes between braces, a "}" inside doubled.
    writeDbConfig({"SQL#Provider=SQLOLEDB.1;Password=\"p;w}\"\"'\";User ID=usr;Initial Catalog=base;Data Source=srv"});
    // The configuration was rewritten, so the cache must be reset for the new password to be read.
    sbReiniciarCacheConexao();
    gsSistema = "SQL";
    // The password p;w}"' holds ";" and "}". It is therefore put between braces, and its "}" is
    // doubled.
    EXPECT_EQ(fnConexaoRelatorio(), "DSN=srv;UID=usr;PWD={p;w}}\"'};DSQ=base;");
    gsSistema = "INTEGRADA";
    // With integrated security there is no User ID, so both functions raise error 5.
    for (auto* funcao : {&fnConexaoRelatorio, &fnConexaoRelatorioDSN}) {
        try {
            funcao();
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
}

// What a printing form does: the report file by the dialect suffix, the connect string from
// the current alias; the report reads the rows of the client's own database.
TEST_F(ConexaoRelatorioNaBase, EveryConnectStringReachesTheClientsDatabase)
{
    report::installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/tests/platform/report/samples", path("Relatorios"));
    exec("CREATE TABLE TESTE_LANCAMENTOS (Id INTEGER PRIMARY KEY, Loja INTEGER, Admin VARCHAR(20), "
         "Data DATETIME, Valor NUMERIC(12,2), Obs VARCHAR(40))");
    exec("CREATE VIEW VW_TESTE_LANCAMENTOS AS SELECT * FROM TESTE_LANCAMENTOS");
    exec("INSERT INTO TESTE_LANCAMENTOS VALUES (1, 10, 'VISA', '2004-03-05 10:00:00', 123.45, 'unica')");
    // Maps VQ_REL, the fixed name in the Oracle DSN form, to the Oracle alias.
    writeFile("datasources.cfg", QByteArray("VQ_REL#") + kOracleAlias + "\r\n");

    const std::pair<const char*, QString (*)()> casos[] = {
        {kSqlServerAlias, &fnConexaoRelatorio}, {kSqlServerAlias, &fnConexaoRelatorioDSN},
        {kOracleAlias, &fnConexaoRelatorio}, {kOracleAlias, &fnConexaoRelatorioDSN},
    };
    // The test's own password, then one that holds what connection strings must quote.
    for (const QString& senha : {password(), QStringLiteral("p;w\"d'}=x")}) {
        // Changes the database's real password, so every connect string has to carry it through
        // its quoting for the report to log in.
        setDatabasePassword(senha);
        for (const auto& [alias, conexao] : casos) {
            gsSistema = alias;
            // The dialect of the alias's connection string picks the report file's suffix.
            const QString s = fnStrConexao(gsSistema, false);
            SCOPED_TRACE(alias + std::string(conexao == &fnConexaoRelatorio ? " fnConexaoRelatorio" : " fnConexaoRelatorioDSN")
                         + " " + senha.toStdString());
            ReportControl rptRelatorio;
            rptRelatorio.setOutputFile(path("saida.pdf"));
            rptRelatorio.reset();
            rptRelatorio.setReportFileName(programPath("Relatorios/REL_CR_TESTE_TABELA" + fnSufixoBanco(s) + ".rpt"));
            rptRelatorio.setWindowState(ReportControl::Maximized);
            rptRelatorio.setConnect(conexao());
            rptRelatorio.setAction(ReportControl::kActionRun);
            // The one row inserted above is read through the view, which shows the connection
            // reached this database.
            EXPECT_EQ(rptRelatorio.lastRun().records, 1);
        }
    }

    // Without its data-source entry the Oracle form's fixed name leads nowhere.
    QFile::remove(path("datasources.cfg"));
    gsSistema = kOracleAlias;
    ReportControl rptRelatorio;
    rptRelatorio.setOutputFile(path("saida.pdf"));
    rptRelatorio.setReportFileName(programPath("Relatorios/REL_CR_TESTE_TABELA_ORA.rpt"));
    rptRelatorio.setConnect(fnConexaoRelatorioDSN());
    // Running the report now raises RunTimeError, because VQ_REL no longer resolves.
    EXPECT_THROW(rptRelatorio.setAction(ReportControl::kActionRun), RunTimeError);
}
