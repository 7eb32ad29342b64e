/*
 * Runs the dialect fragments from FuncSQL inside real queries against the engine, once for SQL
 * Server and once for Oracle, and checks which rows of a five-row table each one selects or what
 * value it yields. SetUp turns the test's dialect into a system alias and a connection string
 * `cs`, which every fragment function takes. It then creates TESTE_DATA. Conditions are checked
 * through a SELECT that returns the ordered Ids, and expressions through a one-row SELECT.
 */
#include "shell/BaseTeste.h"
#include "shell/sql/FuncSQL.h"

// Every fragment spliced into a real query of its dialect, run by the engine.
class FuncSQLBase : public BaseTeste, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        gsSistema = alias(GetParam());
        // `cs` comes from the alias of the test's dialect, so each fragment below is built for the
        // same engine that runs it.
        cs = fnStrConexao(gsSistema, false);
        // The times sit on the edges of 5 March (23:59:59 the day before, midnight on the 5th and
        // 6th). Flags 1, 4, 5, 6 and 0 mix bits 1 and 4. Row 5 has a NULL name.
        exec("CREATE TABLE TESTE_DATA (Id INTEGER, Quando DATETIME, Flags INTEGER, Nome VARCHAR(10));"
             "INSERT INTO TESTE_DATA VALUES"
             " (1, '2024-03-04 23:59:59', 1, 'a'),"
             " (2, '2024-03-05 00:00:00', 4, 'b'),"
             " (3, '2024-03-05 12:30:00', 5, 'c'),"
             " (4, '2024-03-05 23:59:59', 6, 'd'),"
             " (5, '2024-03-06 00:00:00', 0, NULL)");
    }

    bool oracle() const { return GetParam() == dbengine::Dialect::Oracle; }

    QList<int> ids(const QString& condicao)
    {
        // The condition gets the owner prefix and the no-lock hint around it, as fragments meet
        // them in real queries. ORDER BY makes the Id list comparable.
        const auto rs = goConexao->ExecutarQuerySQL("SELECT t.Id FROM " + fnSQLDono(cs, "TESTE_DATA") + " t"
                                                        + fnSQLNoLock(cs) + " WHERE " + condicao + " ORDER BY t.Id",
                                                    cs);
        QList<int> lista;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            lista << rs->field("Id").toInt();
        return lista;
    }

    QString valor(const QString& expressao, int id)
    {
        const auto rs = goConexao->ExecutarQuerySQL("SELECT " + expressao + " AS V FROM TESTE_DATA t WHERE t.Id = "
                                                        + QString::number(id),
                                                    cs);
        return rs->field("V").toString();
    }

    QString cs;
};

INSTANTIATE_TEST_SUITE_P(Dialetos, FuncSQLBase, ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));

TEST_P(FuncSQLBase, DateRangesAtTheEdgesOfTheDay)
{
    const QDateTime dia(QDate(2024, 3, 5), QTime(15, 0)); // its time of day is never used
    // With the time flag, 5 March to 5 March spans 00:00:00 through 23:59:59, so rows 2, 3 and 4
    // match and row 5 (midnight of the 6th) does not.
    EXPECT_EQ(ids(fnSQLEntreDatas(cs, "t.Quando", dia, dia, true)), QList<int>({2, 3, 4}));
    // Without the time flag the Oracle range stops at the start of the second day.
    EXPECT_EQ(ids(fnSQLEntreDatas(cs, "t.Quando", dia, dia, false)), oracle() ? QList<int>({2}) : QList<int>({2, 3, 4}));
    EXPECT_EQ(ids(fnSQLEntreDatas(cs, "t.Quando", dia.addDays(-1), dia, true)), QList<int>({1, 2, 3, 4}));

    const QDateTime meioDia(QDate(2024, 3, 5), QTime(12, 30));
    EXPECT_EQ(ids(fnSQLCondicaoData(cs, "t.Quando", meioDia, ">=", true)), QList<int>({3, 4, 5}));
    // Without the time flag only the date is written, so "> 05/03/2024" means after midnight of
    // the 5th: row 2 at exactly 00:00:00 drops out, while rows 3, 4 and 5 remain.
    EXPECT_EQ(ids(fnSQLCondicaoData(cs, "t.Quando", meioDia, ">", false)), QList<int>({3, 4, 5}));
    EXPECT_EQ(ids(fnSQLCondicaoData(cs, "t.Quando", meioDia, "<", false)), QList<int>({1}));
}

TEST_P(FuncSQLBase, BitTestsNullsAndTexts)
{
    // Flags 4, 5 and 6 have bit 4 set (Ids 2, 3, 4), while 1 and 0 do not. A mask of 5 needs both
    // bits, so only Flags 5 (Id 3) matches.
    EXPECT_EQ(ids(fnSQLBitTeste(cs, "t.Flags", "4", true)), QList<int>({2, 3, 4}));
    EXPECT_EQ(ids(fnSQLBitTeste(cs, "t.Flags", "4", false)), QList<int>({1, 5}));
    EXPECT_EQ(ids(fnSQLBitTeste(cs, "t.Flags", "5", true)), QList<int>({3}));
    // Only row 5 has a NULL name, so only it becomes '-'.
    EXPECT_EQ(ids(fnSQLNulo(cs, "t.Nome", "'-'") + " = '-'"), QList<int>({5}));
    EXPECT_EQ(ids(fnSQLEntre(cs, "t.Nome", "b", "c")), QList<int>({2, 3}));
    // A bound is a text, whatever it holds: it cannot widen the condition.
    EXPECT_EQ(ids(fnSQLEntre(cs, "t.Nome", "b", "c' OR 'x' = 'x")), QList<int>({2, 3}));
    EXPECT_EQ(ids(fnSQLMes(cs, "t.Quando") + " = 3 AND " + fnSQLAno(cs, "t.Quando") + " = 2024"), QList<int>({1, 2, 3, 4, 5}));

    // The values are trimmed because the SQL Server form converts to a fixed-width CHAR.
    EXPECT_EQ(valor(fnSQLDataTexto(cs, "t.Quando", false), 3).trimmed(), "05/03/2024");
    EXPECT_EQ(valor(fnSQLDataTexto(cs, "t.Quando", true), 3).trimmed(), "05/03/2024 12:30:00");
    EXPECT_EQ(valor(fnSQLConverteTexto(cs, "t.Flags"), 3).trimmed(), "5");
    EXPECT_EQ(valor("t.Nome" + fnSQLConcatena(cs) + "'x'", 2), "bx");
}
