// A connection keeps what it has read (procedures, functions, translations, the kinds of the
// columns, prepared statements) across commands; these tests change what it read under an
// open session and check that the next command sees the database as it is now.

#include "EngineFixture.h"

#include "dbengine/FailureHook.h"

using dbengine::Dialect;

namespace {

class EngineCacheTest : public EngineFixture {
protected:
    static QString cells(const dbengine::ResultSetPtr& rows)
    {
        if (!rows)
            return QStringLiteral("(no rows)");
        QStringList out;
        for (int r = 0; r < rows->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rows->columnCount(); ++c)
                row << rows->value(r, c).toString();
            out << row.join(u',');
        }
        return out.join(u'|');
    }

    static QString names(const dbengine::ResultSetPtr& rows)
    {
        QStringList out;
        if (rows)
            for (const dbengine::Column& column : rows->columns())
                out << column.name;
        return out.join(u',');
    }

    // The temp tables the session sees (another connection never sees them).
    static int tempTablesOf(dbengine::Session& session)
    {
        return session.execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master")).rows->value(0, 0).toInt();
    }

    int scalarOf(const QString& sql) const { return scalar(sql).toInt(); }
};

TEST_F(EngineCacheTest, ProceduresAndFunctionsRedefinedUnderAnOpenSessionRunAsTheyAreNow)
{
    std::vector<std::shared_ptr<dbengine::Session>> sessions;
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        sessions.push_back(openSession(dialect));
        auto& session = *sessions.back();
        EXPECT_EQ(cells(session.execute(callText(dialect, "CNC_CONS_VERSAO", QStringLiteral("1"))).rows),
                  QStringLiteral("1,Centro"));
        EXPECT_EQ(cells(session.execute(QStringLiteral("SELECT fn_NomeLoja(9) AS Nome FROM LOJA WHERE Loj_Codigo = 1")).rows),
                  QStringLiteral("?"));
    }

    // Another program redefines one procedure and one function where the database keeps them
    // and makes its views again, as the database tool does (whose upgrade now refuses a
    // database that sessions hold open).
    exec(QStringLiteral(
        "UPDATE ENG_PROCEDURES SET DEFINITION = 'PROCEDURE CNC_CONS_VERSAO (@Loja INTEGER, @Sufixo VARCHAR(5) = NULL)\nAS\n"
        "SELECT 2 AS Versao, UPPER(Loj_Nome) || COALESCE(@Sufixo, '''') AS Nome FROM LOJA WHERE Loj_Codigo = @Loja;\n' "
        "WHERE NAME = 'CNC_CONS_VERSAO';"
        "UPDATE ENG_FUNCTIONS SET DEFINITION = 'FUNCTION dbo.fn_NomeLoja (@Loja INTEGER) RETURNS VARCHAR(40)\nAS\n"
        "RETURN ''(loja '' || @Loja || '')'';\n' WHERE NAME = 'fn_NomeLoja';"
        "DROP VIEW NLS_DATABASE_PARAMETERS;"
        "CREATE VIEW NLS_DATABASE_PARAMETERS AS SELECT NAME AS PARAMETER, VALUE FROM ENG_SETTINGS "
        "WHERE NAME LIKE 'NLS\\_%' ESCAPE '\\';"));

    // Inside a transaction the next command already runs the new definitions; outside one
    // they hold from then on.
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const Dialect dialect = i == 0 ? Dialect::SqlServer : Dialect::Oracle;
        auto& session = *sessions[i];
        session.beginTransaction();
        const auto outcome = session.execute(callText(dialect, "CNC_CONS_VERSAO", QStringLiteral("1")));
        EXPECT_EQ(names(outcome.rows), QStringLiteral("Versao,Nome")) << dialectName(dialect);
        EXPECT_EQ(cells(outcome.rows), QStringLiteral("2,CENTRO")) << dialectName(dialect);
        session.commitTransaction();
        ASSERT_EQ(session.procedureParameters(QStringLiteral("CNC_CONS_VERSAO")).size(), 2u) << dialectName(dialect);
        EXPECT_EQ(cells(session.execute(QStringLiteral("SELECT fn_NomeLoja(9) AS Nome FROM LOJA WHERE Loj_Codigo = 1")).rows),
                  QStringLiteral("(loja 9)"))
            << dialectName(dialect);
        EXPECT_EQ(cells(session.execute(callText(dialect, "CNC_CONS_VERSAO", QStringLiteral("2"))).rows),
                  QStringLiteral("2,NORTE"))
            << dialectName(dialect);
    }
}

TEST_F(EngineCacheTest, ATableAlteredUnderAnOpenSessionIsReadAsItIsNow)
{
    const auto session = openSession();
    const QString all = QStringLiteral("SELECT * FROM LOJA WHERE Loj_Codigo = 2");
    const QString byDay = QStringLiteral("SELECT Loj_Codigo FROM LOJA WHERE Loj_Desde = '01/02/2024'");
    EXPECT_EQ(names(session->execute(all).rows), QStringLiteral("Loj_Codigo,Loj_Nome,Loj_Tipo"));
    EXPECT_NE(failureOf([&] { session->execute(byDay); }).number, -1); // no such column yet

    // Another program renames a column and adds a date column.
    exec(QStringLiteral("ALTER TABLE LOJA RENAME COLUMN Loj_Tipo TO Loj_Categoria;"
                        "ALTER TABLE LOJA ADD COLUMN Loj_Desde DATETIME;"
                        "UPDATE LOJA SET Loj_Desde = '2024-02-01 00:00:00' WHERE Loj_Codigo = 2;"));

    // The same texts again: the columns by their new names, the literal beside the new date
    // column a date.
    const auto outcome = session->execute(all);
    EXPECT_EQ(names(outcome.rows), QStringLiteral("Loj_Codigo,Loj_Nome,Loj_Categoria,Loj_Desde"));
    EXPECT_EQ(cells(session->execute(byDay).rows), QStringLiteral("2"));

    // Changed by the session itself, inside its transaction.
    session->beginTransaction();
    session->execute(QStringLiteral("ALTER TABLE LOJA RENAME COLUMN Loj_Categoria TO Loj_Grupo"));
    EXPECT_EQ(names(session->execute(all).rows), QStringLiteral("Loj_Codigo,Loj_Nome,Loj_Grupo,Loj_Desde"));
    session->rollbackTransaction();
    EXPECT_EQ(names(session->execute(all).rows), QStringLiteral("Loj_Codigo,Loj_Nome,Loj_Categoria,Loj_Desde"));
}

TEST_F(EngineCacheTest, TempTablesOfTheSameNameInTwoProceduresKeepTheirOwnColumns)
{
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (int round = 0; round < 2; ++round) {
            const auto stores = session->execute(callText(dialect, "CNC_CONS_TEMP_LOJAS", QStringLiteral("2")));
            EXPECT_EQ(names(stores.rows), QStringLiteral("Codigo,Nome")) << dialectName(dialect) << round;
            EXPECT_EQ(cells(stores.rows), QStringLiteral("1,Centro|2,Norte")) << dialectName(dialect) << round;

            const auto movements = session->execute(callText(dialect, "CNC_CONS_TEMP_MOVIMENTOS", QStringLiteral("2")));
            ASSERT_TRUE(movements.rows) << dialectName(dialect) << round;
            EXPECT_EQ(names(movements.rows), QStringLiteral("Dia,Valor,Nota")) << dialectName(dialect) << round;
            EXPECT_EQ(movements.rows->columns()[0].type, dbengine::ColumnType::DateTime) << dialectName(dialect) << round;
            EXPECT_EQ(movements.rows->value(0, 0).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))
                << dialectName(dialect) << round;
            EXPECT_EQ(movements.rows->value(0, 2).toString(), QStringLiteral("bissexto")) << dialectName(dialect) << round;
            EXPECT_EQ(tempTablesOf(*session), 0) << dialectName(dialect) << round;
        }
    }
}

TEST_F(EngineCacheTest, AFailedCallLeavesNothingBehindForTheNextOne)
{
    const Failure refused{50000, QStringLiteral("Loja 3 sem movimentos.")};
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        const auto call = [&](const char* name, int argument) {
            return session->execute(callText(dialect, name, QString::number(argument)));
        };

        // Refused after making its temp table, alone and inside the caller's transaction.
        const Failure alone = failureOf([&] { call("CNC_CONS_TEMP_MOVIMENTOS", 3); });
        EXPECT_EQ(alone.number, refused.number) << dialectName(dialect);
        EXPECT_EQ(alone.text, refused.text) << dialectName(dialect);
        EXPECT_EQ(tempTablesOf(*session), 0) << dialectName(dialect);
        EXPECT_EQ(cells(call("CNC_CONS_TEMP_MOVIMENTOS", 1).rows).count(u'|'), 1) << dialectName(dialect);

        session->beginTransaction();
        session->execute(dialect == Dialect::Oracle ? QStringLiteral("CALL SP_CNC_LOJA_INC(7, 'Leste', 'LJ')")
                                                    : QStringLiteral("SP_CNC_LOJA_INC 7, 'Leste', 'LJ'"));
        EXPECT_EQ(failureOf([&] { call("CNC_CONS_TEMP_MOVIMENTOS", 3); }).text, refused.text) << dialectName(dialect);
        {
            // A failure asked for after every statement of the call ran.
            dbengine::FailureHook::Scope scope;
            dbengine::FailureHook::failNext(QStringLiteral("CNC_CONS_TEMP_LOJAS"));
            EXPECT_EQ(failureOf([&] { call("CNC_CONS_TEMP_LOJAS", 3); }).number, 50000) << dialectName(dialect);
        }
        EXPECT_EQ(tempTablesOf(*session), 0) << dialectName(dialect);
        EXPECT_EQ(cells(call("CNC_CONS_TEMP_LOJAS", 7).rows), QStringLiteral("1,Centro|2,Norte|3,Sul|7,Leste"))
            << dialectName(dialect);
        EXPECT_TRUE(session->inTransaction()) << dialectName(dialect);
        session->commitTransaction();
        EXPECT_EQ(scalarOf(QStringLiteral("SELECT COUNT(*) FROM LOJA WHERE Loj_Codigo = 7")), 1) << dialectName(dialect);
        exec(QStringLiteral("DELETE FROM LOJA WHERE Loj_Codigo = 7"));
    }
}

} // namespace
