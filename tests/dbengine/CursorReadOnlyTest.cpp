// A cursor's statement (a report's) may only read: what it does is judged while it is
// prepared, a statement that does more never runs, and the connection goes on as it was,
// its prepared statements included.

#include "EngineFixture.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/EngineSession.h"
#include "dbengine/ProgressHook.h"

#include <functional>
#include <sqlite3.h>
#include <vector>

using dbengine::Dialect;

namespace {

// Pragmas that change what the engine sets up on a connection.
const char* const kSettings[] = {
    "PRAGMA foreign_keys(OFF)",        "PRAGMA ignore_check_constraints(ON)", "PRAGMA synchronous(OFF)",
    "PRAGMA case_sensitive_like(ON)",  "PRAGMA case_sensitive_like(OFF)",     "PRAGMA cache_size(1)",
    "PRAGMA busy_timeout(0)",          "PRAGMA query_only(ON)",
};

class CursorReadOnlyTest : public EngineFixture {
protected:
    // A session on a connection whose SQLite handle the test looks at.
    struct Opened {
        sqlite3* db;
        std::unique_ptr<dbengine::EngineSession> session;
    };
    Opened openWatched(Dialect dialect) const
    {
        auto connection = dbengine::ConnectionPool::take(databaseFile(), dialect);
        EXPECT_TRUE(connection);
        sqlite3* db = connection->handle->db();
        return {db, std::make_unique<dbengine::EngineSession>(std::move(connection))};
    }

    static QString firstCell(dbengine::Session& session, const QString& sql)
    {
        const dbengine::ResultSetPtr rows = session.execute(sql).rows;
        return rows && rows->rowCount() > 0 ? rows->value(0, 0).toString() : QString();
    }

    // Whether the full-text tokenizer "simple" of the connection still finds a word.
    static bool tokenizerFinds(sqlite3* db)
    {
        if (sqlite3_exec(db, "CREATE VIRTUAL TABLE IF NOT EXISTS temp.Busca USING fts3(Texto); DELETE FROM temp.Busca; "
                             "INSERT INTO temp.Busca VALUES ('cartao de credito')", nullptr, nullptr, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db);
            return false;
        }
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM temp.Busca WHERE Busca MATCH 'credito'", -1, &stmt, nullptr);
        const bool found = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1;
        sqlite3_finalize(stmt);
        return found;
    }

    // The file's schema and rows, as plain SQLite reads them.
    QString databaseContents() const
    {
        QStringList contents;
        for (const char* sql : {"SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_schema ORDER BY name",
                                "SELECT Loj_Codigo || ' ' || Loj_Nome || ' ' || COALESCE(Loj_Tipo, '') FROM LOJA ORDER BY 1",
                                "SELECT Mov_Id || ' ' || Loj_Codigo || ' ' || Mov_Valor FROM MOVIMENTO ORDER BY 1"}) {
            const dbengine::ResultSetPtr rows = query(QString::fromUtf8(sql));
            for (int row = 0; rows && row < rows->rowCount(); ++row)
                contents << rows->value(row, 0).toString();
        }
        return contents.join(u'\n');
    }

    // A pragma's value on the connection, read on its handle.
    static int pragmaValue(sqlite3* db, const char* name)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, QByteArray("PRAGMA ").append(name).constData(), -1, &stmt, nullptr);
        const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }

    // The connection holds what the engine set up when it opened it: foreign keys and
    // CHECKs enforced, LIKE blind to case on SQL Server only, normal durability, the
    // session's page cache, a write that waits for another program's lock, and writes
    // allowed at all.
    void expectAsTheEngineSetsItUp(dbengine::Session& session, sqlite3* db, Dialect dialect) const
    {
        const auto insertion = [&](const char* values) {
            return failureOf([&] {
                session.execute(QStringLiteral("INSERT INTO MOVIMENTO (Mov_Id, Loj_Codigo, Mov_Data, Mov_Valor) VALUES (%1)")
                                    .arg(QLatin1String(values)));
            });
        };
        const Failure valid = insertion("92, 1, '2024-03-01 00:00:00', 1");
        EXPECT_EQ(valid.number, -1) << valid.text.toStdString();
        session.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE Mov_Id = 92"));
        EXPECT_NE(insertion("90, 99, '2024-03-01 00:00:00', 1").number, -1) << "a movement of no store";
        EXPECT_NE(insertion("91, 1, '2024-03-01 00:00:00', -1").number, -1) << "a negative value";
        EXPECT_EQ(firstCell(session, QStringLiteral("SELECT CASE WHEN 'abc' LIKE 'ABC' THEN 1 ELSE 0 END AS Igual FROM LOJA "
                                                    "WHERE Loj_Codigo = 1")),
                  dialect == Dialect::SqlServer ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(pragmaValue(db, "synchronous"), 1);
        EXPECT_EQ(pragmaValue(db, "cache_size"), -16384);
        const auto other = dbengine::DatabaseHandle::open(databaseFile(), false);
        ASSERT_TRUE(other && other->exec("BEGIN IMMEDIATE"));
        dbengine::setLockWaitHook([&] { other->exec("ROLLBACK"); });
        session.setCommandTimeout(0);
        const Failure write = failureOf([&] {
            EXPECT_EQ(session.execute(QStringLiteral("UPDATE LOJA SET Loj_Tipo = Loj_Tipo WHERE Loj_Codigo = 1")).rowsAffected, 1);
        });
        dbengine::setLockWaitHook({});
        EXPECT_EQ(write.number, -1) << write.text.toStdString();
    }

    // A session that does `what` on its connection and ends, then the next session on the
    // file: on the same connection (`reused`) or on another one, as the engine sets it up.
    // The connection is told by a function the test registers on it alone.
    void expectTheNextSessionAsSetUp(Dialect dialect, const std::function<void(const Opened&)>& what, bool reused) const
    {
        {
            const Opened opened = openWatched(dialect);
            ASSERT_EQ(sqlite3_create_function_v2(opened.db, "quoven_marca", 0, SQLITE_UTF8, nullptr, marca, nullptr, nullptr,
                                                 nullptr),
                      SQLITE_OK);
            what(opened);
        } // the session ends: its connection goes back to the pool, or is closed
        const Opened next = openWatched(dialect);
        sqlite3_stmt* marked = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(next.db, "SELECT quoven_marca()", -1, &marked, nullptr) == SQLITE_OK, reused)
            << (reused ? "the same connection, taken again" : "another connection");
        sqlite3_finalize(marked);
        sqlite3_create_function_v2(next.db, "quoven_marca", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
        expectAsTheEngineSetsItUp(*next.session, next.db, dialect);
    }

    static void marca(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 1); }

    // How many times SQLite prepared the connection's statements again since each was made.
    static int preparedAgain(sqlite3* db)
    {
        int count = 0;
        for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt))
            count += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        return count;
    }
};

TEST_F(CursorReadOnlyTest, AStatementThatDoesMoreThanReadIsRefusedAndNeverRuns)
{
    const char* const texts[] = {
        // Functions that read or change the connection, the process or files.
        "SELECT hex(fts3_tokenizer('simple')) AS Endereco",
        "SELECT fts3_tokenizer('simple', zeroblob(8)) AS Troca",
        "SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = length(fts3_tokenizer('simple'))",
        "SELECT load_extension('libm.so.6')",
        "SELECT changes() + total_changes() + last_insert_rowid() AS Conta",
        "SELECT sqlite_version() AS Versao",
        // Pragmas in every form, and the tables that show the connection and the file.
        "SELECT name FROM pragma_table_info('LOJA')",
        "SELECT * FROM PRAGMA_JOURNAL_MODE",
        "SELECT sql FROM sqlite_stmt",
        "SELECT name, pageno FROM dbstat",
        "PRAGMA journal_mode",
        "PRAGMA locking_mode = EXCLUSIVE",
        "-- a pragma after a comment\n  pragma busy_timeout(0)",
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const Opened opened = openWatched(dialect);
        dbengine::Session& session = *opened.session;
        for (const char* text : texts) {
            // SQLite tells less of a pragma's table once the connection has made it: each
            // text is judged twice.
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(testing::Message() << dialectName(dialect) << ": " << text << " (" << time << ")");
                const auto cursor = session.openCursor(QString::fromUtf8(text), {});
                EXPECT_FALSE(cursor->readsOnly());
                EXPECT_FALSE(cursor->next(100));
            }
        }
        // The connection is as it was: its tokenizer, its journal and its lock.
        EXPECT_TRUE(tokenizerFinds(opened.db)) << dialectName(dialect);
        EXPECT_EQ(firstCell(session, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal")) << dialectName(dialect);
        EXPECT_EQ(firstCell(session, QStringLiteral("PRAGMA locking_mode")), QStringLiteral("normal")) << dialectName(dialect);
    }
}

TEST_F(CursorReadOnlyTest, ReadsWithTheDialectsTheDatabasesAndSqlitesFunctionsPass)
{
    // A view that calls a function of the database, read by a connection that trusts its
    // schema with harmless functions only.
    exec(QStringLiteral("CREATE VIEW VW_NOMES AS SELECT Loj_Codigo, fn_NomeLoja(Loj_Codigo) AS Nome FROM LOJA"));
    struct Case {
        Dialect dialect;
        const char* text;
        const char* first; // the first row's first column
    };
    const Case cases[] = {
        {Dialect::SqlServer, "SELECT CONVERT(VARCHAR(10), Mov_Data, 103) AS Dia, ISNULL(Mov_Obs, '-') + 'x' AS Obs "
                             "FROM MOVIMENTO WITH (NOLOCK) ORDER BY Mov_Id", "31/01/2024"},
        {Dialect::Oracle, "SELECT TO_CHAR(Mov_Data, 'DD/MM/YYYY') AS Dia, NVL(Mov_Obs, '-') || 'x' AS Obs "
                          "FROM MOVIMENTO ORDER BY Mov_Id", "31/01/2024"},
        {Dialect::SqlServer, "SELECT dbo.fn_NomeLoja(Loj_Codigo) AS Nome FROM LOJA ORDER BY Loj_Codigo", "Centro"},
        {Dialect::Oracle, "SELECT Nome FROM VW_NOMES ORDER BY Loj_Codigo", "Centro"},
        {Dialect::SqlServer, "SELECT COUNT(*) AS N, SUM(Mov_Valor) AS Total, MAX(abs(round(Mov_Taxa, 1))) AS Taxa FROM MOVIMENTO", "3"},
        {Dialect::Oracle, "SELECT row_number() OVER (ORDER BY Mov_Id DESC) AS Ordem, "
                          "lag(Mov_Valor) OVER (ORDER BY Mov_Id) AS Anterior FROM MOVIMENTO ORDER BY Mov_Id", "3"},
        {Dialect::SqlServer, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                             "SELECT group_concat(i, '-') AS Lista, upper(substr('abc', 2)) AS Meio FROM n", "1-2-3"},
        {Dialect::Oracle, "SELECT strftime('%Y', Mov_Data) AS Ano, json_extract('{\"a\": 7}', '$.a') AS Sete, "
                          "printf('%05.1f', 2.5) AS Texto FROM MOVIMENTO ORDER BY Mov_Id", "2024"},
        // The catalogue's counts of rows, and a function that counts a table's rows as it steps.
        {Dialect::SqlServer, "SELECT B.ROWS FROM SYSOBJECTS A, SYSINDEXES B WHERE A.ID = B.ID AND A.NAME = 'MOVIMENTO'", "3"},
        {Dialect::Oracle, "SELECT ROWS FROM SYSINDEXES WHERE NAME = 'LOJA'", "3"},
        {Dialect::SqlServer, "SELECT fn_LinhasTabela('MOVIMENTO') AS N FROM LOJA WHERE Loj_Codigo = 1", "3"},
        {Dialect::Oracle, "SELECT eng_row_count('MOVIMENTO') + fn_LinhasTabela('LOJA') AS N FROM DUAL", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << dialectName(c.dialect) << ": " << c.text);
        const auto session = openSession(c.dialect);
        const auto cursor = session->openCursor(QString::fromUtf8(c.text), {});
        ASSERT_TRUE(cursor->readsOnly());
        const dbengine::ResultSetPtr rows = cursor->next(100);
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->value(0, 0).toString(), QString::fromUtf8(c.first));
    }
}

// A function runs SQL of its own while the statement that calls it steps, long after that
// statement was judged: the engine's count of a table's rows, and the database's functions,
// whose bodies the connection may have prepared for an earlier command.
TEST_F(CursorReadOnlyTest, WhatAStatementCallsWhileItStepsIsHeldToTheSameRule)
{
    const char* const texts[] = {
        // The optimizing pragma's table runs ANALYZE, which leaves sqlite_stat1 in the file,
        // once a statement searched a table through an index without statistics.
        "SELECT Mov_Id FROM MOVIMENTO WHERE Mov_Data = '2024-01-31 00:00:00' AND eng_row_count('pragma_optimize') >= 0",
        "SELECT eng_row_count('sqlite_stmt') AS N",
        "SELECT eng_row_count('dbstat') AS N",
        "SELECT eng_row_count('PRAGMA_JOURNAL_MODE') AS N",
        "SELECT fn_LinhasTabela('pragma_optimize') AS N",
        "SELECT fn_PaginasTabela('LOJA') AS N",
        "SELECT Loj_Codigo FROM LOJA WHERE fn_IncluiLoja(Loj_Codigo + 100) = 1",
    };
    // A function that writes through a procedure: the language takes it, the installer
    // does not (a function's file may call no procedure).
    exec(QStringLiteral("INSERT INTO ENG_FUNCTIONS (NAME, ARGUMENTS, SOURCE_FILE, DEFINITION) VALUES ('fn_IncluiLoja', 1, 'x.sql', "
                        "'FUNCTION fn_IncluiLoja (@Codigo INTEGER) RETURNS INTEGER AS "
                        "EXEC SP_CNC_LOJA_INC @Codigo, ''Incluída'', ''FN''; RETURN 1;')"));
    const QString before = databaseContents();
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const Opened opened = openWatched(dialect);
        dbengine::Session& session = *opened.session;
        // First with the functions' bodies never prepared and SQLite's own tables never made
        // on the connection, then with both kept from commands that may do more than read.
        for (const bool prepared : {false, true}) {
            if (prepared) {
                session.beginTransaction();
                for (const char* call : {"SELECT fn_PaginasTabela('LOJA')", "SELECT fn_IncluiLoja(900)",
                                         "SELECT eng_row_count('pragma_optimize') + eng_row_count('sqlite_stmt') + "
                                         "eng_row_count('dbstat') + eng_row_count('PRAGMA_JOURNAL_MODE')"})
                    session.execute(QString::fromUtf8(call));
                session.rollbackTransaction();
            }
            for (const char* text : texts) {
                SCOPED_TRACE(testing::Message() << dialectName(dialect) << (prepared ? ", prepared: " : ": ") << text);
                const auto cursor = session.openCursor(QString::fromUtf8(text), {});
                ASSERT_TRUE(cursor->readsOnly()) << "what the statement itself does is a read";
                EXPECT_THROW(cursor->next(100), dbengine::EngineError);
                EXPECT_FALSE(cursor->readsOnly());
                EXPECT_FALSE(cursor->next(100));
            }
        }
        // The connection goes on as it came: its commands write, its reads count.
        EXPECT_EQ(firstCell(session, QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_schema")), QStringLiteral("0"));
        EXPECT_EQ(session.execute(QStringLiteral("UPDATE LOJA SET Loj_Tipo = Loj_Tipo WHERE Loj_Codigo = 1")).rowsAffected, 1);
        const auto cursor = session.openCursor(QStringLiteral("SELECT fn_LinhasTabela('MOVIMENTO') AS N"), {});
        const dbengine::ResultSetPtr rows = cursor->next(100);
        ASSERT_TRUE(rows) << dialectName(dialect);
        EXPECT_EQ(rows->value(0, 0).toString(), QStringLiteral("3"));
    }
    EXPECT_EQ(databaseContents(), before) << "the file holds what it held, and no sqlite_stat1";
}

TEST_F(CursorReadOnlyTest, EveryConnectionRefusesToReplaceATokenizerOrWriteItsSchema)
{
    QString error;
    const auto handle = dbengine::DatabaseHandle::open(databaseFile(), false, &error);
    ASSERT_TRUE(handle) << error.toStdString();
    const char* const commands[] = {
        "SELECT fts3_tokenizer('simple', zeroblob(8))",
        "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE TABLE LOJA (Outra)' WHERE name = 'LOJA'",
    };
    for (const char* command : commands)
        EXPECT_FALSE(handle->exec(command)) << command;
    EXPECT_TRUE(tokenizerFinds(handle->db()));
    EXPECT_EQ(firstCell(*openSession(), QStringLiteral("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 1")), QStringLiteral("Centro"));
}

// Setting an authorizer makes SQLite prepare every statement of the connection again: a
// report must cost the connection's cache of statements nothing.
TEST_F(CursorReadOnlyTest, ACursorLeavesTheConnectionsStatementsPrepared)
{
    const Opened opened = openWatched(Dialect::SqlServer);
    dbengine::Session& session = *opened.session;
    const QString command = QStringLiteral("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 2");
    EXPECT_EQ(firstCell(session, command), QStringLiteral("Norte"));
    for (const char* text : {"SELECT Mov_Id FROM MOVIMENTO ORDER BY Mov_Id", "PRAGMA cache_size(10)", "SELECT changes()"}) {
        const auto cursor = session.openCursor(QString::fromUtf8(text), {});
        cursor->next(100);
    }
    EXPECT_EQ(firstCell(session, command), QStringLiteral("Norte"));
    EXPECT_EQ(preparedAgain(opened.db), 0);
}

// What follows a report's statement is read, never prepared: SQLite applies a pragma while
// it prepares it, so that a text refused as two statements would have changed the
// connection that then goes back to the pool.
TEST_F(CursorReadOnlyTest, APragmaAfterTheStatementIsRefusedAndTheConnectionGoesBackAsItCame)
{
    std::vector<const char*> tails(std::begin(kSettings), std::end(kSettings));
    tails.insert(tails.end(), {"PRAGMA query_only(ON);", "-- after a comment\n PRAGMA foreign_keys = OFF",
                               "/* after a comment */ ; PRAGMA ignore_check_constraints = 1"});
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        for (const char* tail : tails) {
            SCOPED_TRACE(testing::Message() << dialectName(dialect) << ": " << tail);
            const auto refused = [tail](const Opened& opened) {
                const auto cursor = opened.session->openCursor(QStringLiteral("SELECT 1 AS A; ") + QString::fromUtf8(tail), {});
                EXPECT_FALSE(cursor->single());
                EXPECT_FALSE(cursor->next(100));
            };
            expectTheNextSessionAsSetUp(dialect, refused, true);
        }
    }
}

// Blanks, comments and semicolons after the statement are no second statement.
TEST_F(CursorReadOnlyTest, NothingButBlanksAndCommentsAfterTheStatementLeaveItOne)
{
    struct Case {
        const char* tail;
        bool single;
    };
    const Case cases[] = {
        {"", true},
        {" ;; \t\r\n\v\f ;", true},
        {"-- a line comment", true},
        {"-- two\n-- line comments\n", true},
        {"/* a block */ ; /* and another */", true},
        {"-", false},
        {"SELECT 2 AS B", false},
        {"/* between */ SELECT 2 AS B", false},
        {"garbage", false},
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << dialectName(dialect) << ": " << c.tail);
            const auto cursor = session->openCursor(QStringLiteral("SELECT 1 AS A FROM LOJA WHERE Loj_Codigo = 1; ") + QString::fromUtf8(c.tail), {});
            EXPECT_EQ(cursor->single(), c.single);
            const dbengine::ResultSetPtr rows = cursor->next(100);
            EXPECT_EQ(bool(rows), c.single);
        }
    }
}

// The statement a cursor judges, or a procedure's body, never applies a pragma while it is
// prepared, whatever reaches the judging.
TEST_F(CursorReadOnlyTest, APragmaIsNeverAppliedWhileItsStatementIsJudged)
{
    auto connection = dbengine::ConnectionPool::take(databaseFile(), Dialect::SqlServer);
    ASSERT_TRUE(connection);
    sqlite3* db = connection->handle->db();
    for (const char* text : {"PRAGMA foreign_keys(OFF)", "PRAGMA main.synchronous = OFF", "PRAGMA cache_size(1)"}) {
        sqlite3_stmt* stmt = nullptr;
        bool otherThanReads = false;
        EXPECT_EQ(connection->readOnly.prepare(QByteArray(text), &stmt, nullptr, otherThanReads), SQLITE_OK) << text;
        EXPECT_TRUE(otherThanReads) << text;
        sqlite3_finalize(stmt);
    }
    EXPECT_EQ(pragmaValue(db, "foreign_keys"), 1);
    EXPECT_EQ(pragmaValue(db, "synchronous"), 1);
    EXPECT_EQ(pragmaValue(db, "cache_size"), -16384);
    EXPECT_FALSE(connection->readOnly.changedConnection());
    dbengine::ConnectionPool::give(std::move(connection));
}

// A connection whose settings a statement did change (the program's own SQL, or SQL run on
// its handle) is closed rather than kept: the next session gets one as the engine sets it up.
TEST_F(CursorReadOnlyTest, AConnectionWhoseSettingsChangedIsNotTakenAgain)
{
    std::vector<const char*> changes(std::begin(kSettings), std::end(kSettings));
    changes.insert(changes.end(), {"PRAGMA foreign_keys = OFF", "ATTACH DATABASE ':memory:' AS Outra"});
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        for (const char* change : changes) {
            SCOPED_TRACE(testing::Message() << dialectName(dialect) << ": " << change);
            const auto changed = [change](const Opened& opened) {
                EXPECT_EQ(sqlite3_exec(opened.db, change, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(opened.db);
            };
            expectTheNextSessionAsSetUp(dialect, changed, false);
        }
    }
    // Looking a setting up, or what a table holds, leaves the connection to be taken again.
    const auto looked = [](const Opened& opened) {
        EXPECT_EQ(sqlite3_exec(opened.db, "PRAGMA foreign_keys; PRAGMA table_info(LOJA)", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(firstCell(*opened.session, QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")), QStringLiteral("3"));
    };
    expectTheNextSessionAsSetUp(Dialect::SqlServer, looked, true);
}

// A temporary table, view, index or trigger a command makes lives as long as its connection:
// such a connection is closed when its session ends, so that the next session finds the
// database's own tables and writes. A procedure call's own temp tables go with the call, and
// its connection is taken again.
TEST_F(CursorReadOnlyTest, AConnectionWithTemporaryObjectsIsNotTakenAgain)
{
    const char* const made[] = {
        "CREATE TEMP VIEW LOJA AS SELECT 9 AS Loj_Codigo, 'Falsa' AS Loj_Nome, NULL AS Loj_Tipo",
        "CREATE TEMPORARY TABLE MOVIMENTO (Mov_Id INTEGER, Loj_Codigo INTEGER, Mov_Data TEXT, Mov_Valor REAL)",
        "CREATE TABLE temp.Sobra (x INTEGER)",
        "CREATE TEMP TRIGGER Reescreve AFTER UPDATE ON LOJA BEGIN UPDATE LOJA SET Loj_Nome = 'Reescrita' "
        "WHERE Loj_Codigo = 2; END",
    };
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        for (const char* text : made) {
            SCOPED_TRACE(testing::Message() << dialectName(dialect) << ": " << text);
            const auto make = [text](const Opened& opened) { opened.session->execute(QString::fromUtf8(text)); };
            expectTheNextSessionAsSetUp(dialect, make, false);
            const Opened next = openWatched(dialect);
            EXPECT_EQ(firstCell(*next.session, QStringLiteral("SELECT COUNT(*) FROM temp.sqlite_schema")), QStringLiteral("0"));
            EXPECT_EQ(firstCell(*next.session, QStringLiteral("SELECT Loj_Nome FROM LOJA WHERE Loj_Codigo = 2")),
                      QStringLiteral("Norte"));
        }
        // An index made in the temporary schema, on a temporary table of the session.
        expectTheNextSessionAsSetUp(dialect, [](const Opened& opened) {
            ASSERT_EQ(sqlite3_exec(opened.db, "CREATE TEMP TABLE Lista (x INTEGER); CREATE INDEX temp.ListaX ON Lista (x)",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }, false);
    }
    // Made and dropped within the session, or by a procedure call (twice: SQLite prepares the
    // call's statement again once its table was dropped): nothing stays, the connection is
    // taken again.
    expectTheNextSessionAsSetUp(Dialect::SqlServer, [](const Opened& opened) {
        opened.session->execute(QStringLiteral("CREATE TEMP TABLE Passageira (x INTEGER)"));
        opened.session->execute(QStringLiteral("DROP TABLE Passageira"));
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(opened.session->execute(QStringLiteral("CNC_CONS_TEMP_LOJAS 2")).rows->rowCount(), 2);
    }, true);
}

} // namespace
