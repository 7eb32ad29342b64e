/*
 * Checks that quoted text stays data, that statements with an unclosed literal are refused and run
 * nothing, and that a failing procedure call undoes only its own work while leaving any caller's
 * transaction open. It also checks that two sessions on one database see each other's committed
 * rows, and that transaction calls made out of order are refused. Most tests run once per dialect
 * through openSession. They read the outcome back through the fixture's scalar helper or through
 * the session. Tests that change rows put them back before the next dialect's turn, so both
 * dialects start from the same data.
 */
#include "EngineFixture.h"

using dbengine::Dialect;

namespace {

class ReliabilityTest : public EngineFixture {
protected:
    // Joins every store name in code order with '|', so comparing two snapshots shows whether any
    // store was renamed, added or removed.
    QString storeNames() const
    {
        return scalar(QStringLiteral("SELECT group_concat(Loj_Nome, '|') FROM (SELECT Loj_Nome FROM LOJA ORDER BY Loj_Codigo)"))
            .toString();
    }
};

TEST_F(ReliabilityTest, QuotesInsideLiteralsStayData)
{
    // Incremented before each use, so SQL Server writes store 41 and Oracle store 42; with the
    // fixture's three stores that makes the five counted at the end.
    int code = 40;
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        ++code;
        const QString hostile = QStringLiteral("D'Ávila %1'); DROP TABLE LOJA; --").arg(code);
        QString quoted = hostile;
        // Doubling each quote is the literal form both dialects read back as one quote; the stored
        // name must then equal the unescaped text, semicolon and comment marker included.
        quoted.replace(u'\'', QStringLiteral("''"));
        session->execute(callText(dialect, "SP_CNC_LOJA_INC", QStringLiteral("%1, '%2', 'LJ'").arg(code).arg(quoted)));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = %1").arg(code)), hostile)
            << dialectName(dialect);
        // The same text in plain SQL finds the row, and a bound parameter is data too.
        const auto found = session->execute(
            QStringLiteral("SELECT Loj_Codigo FROM LOJA WHERE Loj_Nome = '%1' AND Loj_Codigo = %2").arg(quoted).arg(code));
        ASSERT_EQ(found.rows->rowCount(), 1) << dialectName(dialect);
        // Bound through '?', the same text needs no quoting and must find the same store code.
        EXPECT_EQ(session->execute(QStringLiteral("SELECT Loj_Codigo FROM LOJA WHERE Loj_Nome = ?"), {hostile})
                      .rows->value(0, 0),
                  code);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOJA")), 5);
}

TEST_F(ReliabilityTest, AnUnterminatedLiteralIsAnErrorAndRunsNothing)
{
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        // Three ways to leave a literal open: a procedure argument, an INSERT value, and a doubled
        // quote at the end that escapes what would have closed it.
        for (const QString& text : {callText(dialect, "SP_CNC_LOJA_INC", QStringLiteral("50, 'Oeste, 'LJ'")),
                                    QStringLiteral("INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (50, 'Oeste)"),
                                    QStringLiteral("SELECT * FROM LOJA WHERE Loj_Nome = 'O''")}) {
            const Failure failure = failureOf([&] { session->execute(text); });
            // Each dialect reports its own error number, the same for all three statements.
            EXPECT_EQ(failure.number, dialect == Dialect::Oracle ? 1756 : 105)
                << dialectName(dialect) << ": " << text.toStdString() << " -> " << failure.text.toStdString();
        }
    }
    // Still the fixture's three stores: no attempt in either dialect inserted store 50.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOJA")), 3);
}

TEST_F(ReliabilityTest, ARefusingProcedureLeavesNothingChanged)
{
    const QString before = storeNames();
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        const Failure refused = failureOf([&] { session->execute(callText(dialect, "SP_CNC_LOJA_RENOMEIA", QStringLiteral("'!', 1"))); });
        EXPECT_EQ(refused.number, 50000);
        EXPECT_EQ(refused.text, QStringLiteral("Registro alterado por outro usuário"));
        // The refused call renamed nothing and left no transaction open behind it.
        EXPECT_EQ(storeNames(), before) << dialectName(dialect);
        EXPECT_FALSE(session->inTransaction());

        // Inside the caller's transaction only the call is undone; the caller decides the rest.
        session->beginTransaction();
        // A change made in the same transaction before the call, used below to show that the
        // failed call undid only its own work.
        session->execute(QStringLiteral("UPDATE LOJA SET Loj_Tipo = 'XX' WHERE Loj_Codigo = 3"));
        EXPECT_EQ(failureOf([&] { session->execute(callText(dialect, "SP_CNC_LOJA_RENOMEIA", QStringLiteral("'!', 1"))); }).number,
                  50000);
        // The caller's transaction survives the failure, and committing it keeps the type change
        // while every name stays as before.
        EXPECT_TRUE(session->inTransaction());
        session->commitTransaction();
        EXPECT_EQ(storeNames(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Loj_Tipo FROM LOJA WHERE Loj_Codigo = 3")), QStringLiteral("XX"));
        // Restores store 3's type outside the session so the next dialect starts from the same
        // data.
        exec(QStringLiteral("UPDATE LOJA SET Loj_Tipo = 'DP' WHERE Loj_Codigo = 3"));
    }
}

TEST_F(ReliabilityTest, AStatementFailingInTheMiddleOfAProcedureLeavesNothingChanged)
{
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        // The first insert succeeds, the second breaks the key of store 1.
        const Failure failed = failureOf([&] { session->execute(callText(dialect, "SP_CNC_LOJA_DUAS_INC", QStringLiteral("20, 1, 'Nova'"))); });
        // The error of the broken key, numbered per dialect; store 20, inserted before it, must be
        // gone as well.
        EXPECT_EQ(failed.number, dialect == Dialect::Oracle ? 1 : 2627);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOJA WHERE Loj_Codigo = 20")), 0) << dialectName(dialect);
        EXPECT_FALSE(session->inTransaction());
        // The session goes on working.
        EXPECT_EQ(session->execute(callText(dialect, "SP_CNC_LOJA_DUAS_INC", QStringLiteral("20, 21, 'Nova'"))).rowsAffected, 4);
        // Removes both stores so the next dialect's call can insert 20 and 21 again.
        exec(QStringLiteral("DELETE FROM LOJA WHERE Loj_Codigo IN (20, 21)"));
    }
}

TEST_F(ReliabilityTest, TwoConnectionsOnOneFileSeeEachOthersCommittedRows)
{
    // Two sessions of different dialects on the fixture's one database: the first calls procedures
    // in SQL Server form, the second with CALL.
    const auto first = openSession(Dialect::SqlServer);
    const auto second = openSession(Dialect::Oracle);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM LOJA");

    // The fixture's three stores plus store 4 give the count of 4 that the other session must see.
    first->execute(QStringLiteral("SP_CNC_LOJA_INC 4, 'Leste', 'LJ'"));
    EXPECT_EQ(second->execute(count).rows->value(0, 0), 4);

    // Rows of an open transaction stay unseen (and do not block the reader) until commit.
    first->beginTransaction();
    first->execute(QStringLiteral("SP_CNC_LOJA_INC 5, 'Oeste', 'LJ'"));
    EXPECT_EQ(second->execute(count).rows->value(0, 0), 4);
    first->commitTransaction();
    EXPECT_EQ(second->execute(count).rows->value(0, 0), 5);

    // The rolled-back insert of store 6 never shows, and deleting store 5 brings the count from 5
    // back to 4.
    second->beginTransaction();
    second->execute(QStringLiteral("CALL SP_CNC_LOJA_INC(6, 'Sudeste', 'LJ')"));
    second->rollbackTransaction();
    EXPECT_EQ(first->execute(count).rows->value(0, 0), 5);
    second->execute(QStringLiteral("DELETE FROM LOJA WHERE Loj_Codigo = 5"));
    EXPECT_EQ(first->execute(count).rows->value(0, 0), 4);
}

TEST_F(ReliabilityTest, TransactionCallsOutOfOrderAreRefused)
{
    const auto session = openSession();
    // Commit and rollback without an open transaction each fail with their own number; a second
    // begin inside an open transaction also fails, with number 0.
    EXPECT_EQ(failureOf([&] { session->commitTransaction(); }).number, 3902);
    EXPECT_EQ(failureOf([&] { session->rollbackTransaction(); }).number, 3903);
    session->beginTransaction();
    EXPECT_TRUE(session->inTransaction());
    EXPECT_EQ(failureOf([&] { session->beginTransaction(); }).number, 0);
    // Empties MOVIMENTO inside the transaction; after the rollback its three rows are back.
    session->execute(QStringLiteral("DELETE FROM MOVIMENTO"));
    session->rollbackTransaction();
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), 3);
}

} // namespace
