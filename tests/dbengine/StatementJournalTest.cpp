// A statement inside a transaction, on a database in the write-ahead log's mode, keeps the
// original of every page it changes: past the memory the journal may take, the rest goes to
// a file, and the statement still commits or takes itself back alone.

#include "dbengine/DatabaseHandle.h"
#include "dbengine/StatementJournal.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

qint64 number(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

} // namespace

TEST(StatementJournalTest, AStatementOverEveryRowStaysInBoundedMemoryAndCommitsOrTakesItselfBack)
{
    QTemporaryDir folder;
    QString error;
    const auto handle = dbengine::DatabaseHandle::open(folder.filePath(QStringLiteral("vendas.db")), true, &error);
    ASSERT_TRUE(handle) << error.toStdString();
    sqlite3* db = handle->db();
    // Three times the journal's memory in sales: every page of them changes.
    constexpr qint64 kSales = 3 * dbengine::kStatementJournalInMemory / 2000;
    ASSERT_TRUE(handle->exec("PRAGMA journal_mode = WAL;"
                             "CREATE TABLE VENDA (Id INTEGER PRIMARY KEY, Loja INTEGER NOT NULL CHECK (Loja < 1000000000), Dados BLOB);"
                             "CREATE INDEX IX_VENDA_LOJA ON VENDA (Loja);",
                             &error))
        << error.toStdString();
    ASSERT_TRUE(handle->exec(QByteArray("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(kSales)
                                        + ") INSERT INTO VENDA SELECT i, i, zeroblob(2000) FROM n")
                                 .constData(),
                             &error))
        << error.toStdString();
    const qint64 stores = number(db, "SELECT SUM(Loja) FROM VENDA");

    ASSERT_TRUE(handle->exec("BEGIN; UPDATE VENDA SET Dados = NULL WHERE Id = 1", &error)) << error.toStdString();
    sqlite3_int64 used = 0;
    sqlite3_int64 peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 1);
    EXPECT_TRUE(handle->exec("UPDATE VENDA SET Loja = Loja + 1", &error)) << error.toStdString();
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0);
    const sqlite3_int64 grown = peak - used;
    // The journal's memory and the page cache (2 MB), not the sales' pages.
    EXPECT_LT(grown, dbengine::kStatementJournalInMemory + (4 << 20)) << grown << " bytes";

    // The last sale fails its check: the statement is taken back from the file, not the
    // transaction.
    EXPECT_FALSE(handle->exec("UPDATE VENDA SET Loja = CASE WHEN Id = (SELECT MAX(Id) FROM VENDA) THEN 1000000000 ELSE Loja + 1 END", &error));
    EXPECT_EQ(error, QStringLiteral("CHECK constraint failed: Loja < 1000000000"));
    ASSERT_TRUE(handle->exec("COMMIT", &error)) << error.toStdString();
    EXPECT_EQ(number(db, "SELECT SUM(Loja) FROM VENDA"), stores + kSales);
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM VENDA WHERE Dados IS NULL"), 1);
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'"), 0);
}

// A temporary table (a procedure's) keeps its own journal under the same limit: a transaction
// that changes more of it than the journal keeps in memory commits or rolls back whole.
TEST(StatementJournalTest, ATemporaryTablePastTheJournalsMemoryRollsBackWhole)
{
    QTemporaryDir folder;
    QString error;
    const auto handle = dbengine::DatabaseHandle::open(folder.filePath(QStringLiteral("vendas.db")), true, &error);
    ASSERT_TRUE(handle) << error.toStdString();
    constexpr qint64 kRows = 3 * dbengine::kStatementJournalInMemory / 2000;
    ASSERT_TRUE(handle->exec(QByteArray("CREATE TEMP TABLE T (Id INTEGER PRIMARY KEY, Loja INTEGER NOT NULL, Dados BLOB);"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                        + QByteArray::number(kRows) + ") INSERT INTO T SELECT i, i, zeroblob(2000) FROM n")
                                 .constData(),
                             &error))
        << error.toStdString();
    const qint64 stores = number(handle->db(), "SELECT SUM(Loja) FROM T");
    EXPECT_TRUE(handle->exec("BEGIN; UPDATE T SET Loja = Loja + 1; UPDATE T SET Loja = Loja + 1", &error)) << error.toStdString();
    EXPECT_TRUE(handle->exec("ROLLBACK", &error)) << error.toStdString();
    EXPECT_EQ(number(handle->db(), "SELECT SUM(Loja) FROM T"), stores);
    EXPECT_TRUE(handle->exec("BEGIN; UPDATE T SET Loja = Loja + 1; COMMIT", &error)) << error.toStdString();
    EXPECT_EQ(number(handle->db(), "SELECT SUM(Loja) FROM T"), stores + kRows);
}
