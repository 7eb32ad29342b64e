#include "platform/error/RunTimeError.h"
#include "platform/report/DataSource.h"
#include "platform/report/Errors.h"
#include "support/ProgramFolderFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace report;

class ReportDataSource : public ProgramFolderFixture {};

TEST_F(ReportDataSource, ConnectStringsResolveToEngineConnections)
{
    writeFile("dados/ora.db", "");
    writeFile("dados/prod.db", "");
    writeDbConfig({"PRODUCAO#Provider=SQLOLEDB.1;Data Source=dados;Initial Catalog=prod;User ID=u;Password=old;replica=X;k=1",
                   "ORACLE#Provider=MSDAORA.1;Data Source=dados/ora;User ID=u;Password=old"});
    writeFile("datasources.cfg", "#comentário\r\nVQ_REL#ORACLE\r\nOUTRO#Provider=MSDAORA.1;Data Source=outro/ora\r\n");
    struct Case {
        const char* connect;
        Dialect dialect;
        const char* expected;
    };
    const Case cases[] = {
        // fnConexaoRelatorio, SQL Server: the server and the database of the client's string.
        {"DSN=dados;UID=u;PWD=p;DSQ=prod;", Dialect::SqlServer,
         "Provider=SQLOLEDB;Data Source=dados;Initial Catalog=prod;User ID=u;Password=p;"},
        // fnConexaoRelatorio, Oracle: the database file named by the data source.
        {"DSN=dados/ora;UID=u;PWD=p;", Dialect::Oracle, "Provider=OraOLEDB.Oracle;Data Source=dados/ora;User ID=u;Password=p;"},
        // fnConexaoRelatorioDSN, SQL Server: the alias, its database given again in DBQ.
        {"DSN=producao;UID=u;PWD=p;DBQ=prod", Dialect::SqlServer,
         "Provider=SQLOLEDB.1;Data Source=dados;Initial Catalog=prod;User ID=u;Password=p;"},
        // fnConexaoRelatorioDSN, Oracle: the fixed name, listed as an alias of dbconfig.cfg.
        {"DSN=VQ_REL;UID=u;PWD=p", Dialect::Oracle, "Provider=MSDAORA.1;Data Source=dados/ora;User ID=u;Password=p;"},
        {"DSN=outro;UID=u;PWD=p", Dialect::Oracle, "Provider=MSDAORA.1;Data Source=outro/ora;User ID=u;Password=p;"},
        // Keys in any case and order; a password with "=" in it.
        {"pwd=a=b; uid = u ;dsn=dados;dsq=prod", Dialect::SqlServer,
         "Provider=SQLOLEDB;Data Source=dados;Initial Catalog=prod;User ID=u;Password=a=b;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        EXPECT_EQ(engineConnectionString(c.connect, c.dialect), QString(c.expected));
    }
}

TEST_F(ReportDataSource, UnresolvableDataSourcesAreRefusedWithoutTheirPassword)
{
    writeFile("datasources.cfg", "VQ_REL#SEM_ALIAS\r\n");
    for (const char* connect : {"UID=u;PWD=Segredo", "DSN=;UID=u;PWD=Segredo", "DSN=VQ_REL;UID=u;PWD=Segredo",
                                "DSN=NENHUMA;UID=u;PWD=Segredo"}) {
        SCOPED_TRACE(connect);
        try {
            engineConnectionString(connect, Dialect::Oracle);
            ADD_FAILURE() << "accepted";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.number(), kErrDataSource);
            EXPECT_FALSE(e.description().contains("Segredo"));
        }
    }
}
