/*
 * Checks that SQLite failures reach callers with the native error numbers and texts of the
 * emulated server, SQL Server or Oracle. The first test feeds `mapSqliteError` a SQLite result
 * code, SQLite's message and the statement kind. It compares both dialects' number and text with a
 * fixed table. The second test runs real failing statements through sessions of each dialect and
 * checks the numbers those sessions throw. A trigger message is expected to come through unchanged
 * with 50000 in both dialects.
 */
#include "EngineFixture.h"

#include "dbengine/NativeErrors.h"

#include <sqlite3.h>

using dbengine::Dialect;

namespace {

// SQLite's failures as each emulated server reports them: the whole mapping table.
TEST(NativeErrorTable, MapsSqliteFailuresToTheServersNumbersAndTexts)
{
    // One row per SQLite failure: the result code, the message as SQLite words it, and the
    // statement kind. It also holds the number and text expected for each dialect. Kind is empty
    // where the mapping does not depend on it.
    struct Case {
        int code;
        const char* message;
        const char* kind;
        int sqlServer;
        const char* sqlServerText;
        int oracle;
        const char* oracleText;
    };
    // Several rows share a SQLite code or message and differ only in what else is passed. Both
    // foreign key rows expect 547 for SQL Server, but Oracle gets 2291 for INSERT and 2292 for
    // DELETE. Both UNIQUE messages map to 2627 and 1, but the constraint names differ: PK_LOJA for
    // the primary key code, UQ_LOJA for the unique one. Names are lifted from the message, e.g.
    // "no such table: main.NADA" gives 'NADA' without the schema, and Oracle upper-cases them, so
    // "Nada" becomes "NADA".
    const Case cases[] = {
        {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: LOJA.Loj_Codigo", "INSERT",
         2627, "Violation of PRIMARY KEY constraint 'PK_LOJA'. Cannot insert duplicate key in object 'dbo.LOJA'.",
         1, "ORA-00001: unique constraint (PK_LOJA) violated"},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: LOJA.Loj_Nome", "UPDATE",
         2627, "Violation of UNIQUE KEY constraint 'UQ_LOJA'. Cannot insert duplicate key in object 'dbo.LOJA'.",
         1, "ORA-00001: unique constraint (UQ_LOJA) violated"},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", "INSERT",
         547, "The INSERT statement conflicted with the FOREIGN KEY constraint.",
         2291, "ORA-02291: integrity constraint violated - parent key not found"},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", "DELETE",
         547, "The DELETE statement conflicted with the REFERENCE constraint.",
         2292, "ORA-02292: integrity constraint violated - child record found"},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: LOJA.Loj_Nome", "INSERT",
         515, "Cannot insert the value NULL into column 'Loj_Nome', table 'dbo.LOJA'; column does not allow nulls. INSERT fails.",
         1400, "ORA-01400: cannot insert NULL into (\"LOJA\".\"LOJ_NOME\")"},
        {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: Mov_Valor >= 0", "UPDATE",
         547, "The UPDATE statement conflicted with the CHECK constraint \"Mov_Valor >= 0\".",
         2290, "ORA-02290: check constraint (MOV_VALOR >= 0) violated"},
        {SQLITE_CONSTRAINT_TRIGGER, "Lote já fechado", "UPDATE", 50000, "Lote já fechado", 50000, "Lote já fechado"},
        {SQLITE_ERROR, "no such table: main.NADA", "", 208, "Invalid object name 'NADA'.",
         942, "ORA-00942: table or view does not exist"},
        {SQLITE_ERROR, "no such column: Nada", "", 207, "Invalid column name 'Nada'.",
         904, "ORA-00904: \"NADA\": invalid identifier"},
        {SQLITE_ERROR, "ambiguous column name: Loj_Codigo", "", 209, "Ambiguous column name 'Loj_Codigo'.",
         918, "ORA-00918: column ambiguously defined"},
        {SQLITE_ERROR, "no such function: FAZ", "", 195, "'FAZ' is not a recognized built-in function name.",
         904, "ORA-00904: \"FAZ\": invalid identifier"},
        {SQLITE_ERROR, "near \"FROM\": syntax error", "", 102, "Incorrect syntax near 'FROM'.",
         900, "ORA-00900: invalid SQL statement"},
        {SQLITE_ERROR, "incomplete input", "", 102, "Incorrect syntax near the end of the command.",
         900, "ORA-00900: invalid SQL statement"},
        {SQLITE_ERROR, "unrecognized token: \"'abc\"", "", 105, "Unclosed quotation mark after the character string 'abc'.",
         1756, "ORA-01756: quoted string not properly terminated"},
        {SQLITE_ERROR, "table LOJA already exists", "", 2714, "There is already an object named 'LOJA' in the database.",
         955, "ORA-00955: name is already used by an existing object"},
        {SQLITE_ERROR, "table LOJA has 3 columns but 2 values were supplied", "",
         213, "Column name or number of supplied values does not match table definition.",
         947, "ORA-00947: not enough values"},
        {SQLITE_BUSY, "database is locked", "", 1222, "Lock request time out period exceeded.",
         54, "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {SQLITE_CORRUPT, "database disk image is malformed", "",
         3621, "database disk image is malformed. The statement has been terminated.",
         600, "ORA-00600: internal error code, arguments: [database disk image is malformed]"},
    };
    // Each row is mapped twice, once per dialect, and the message is streamed so a mismatch names
    // its row.
    for (const Case& c : cases) {
        // The message is read as UTF-8 because the trigger text holds a non-ASCII letter; a
        // Latin-1 read would change the expected text.
        const auto sqlServer = dbengine::mapSqliteError(c.code, QString::fromUtf8(c.message), Dialect::SqlServer,
                                                        QLatin1String(c.kind));
        EXPECT_EQ(sqlServer.nativeNumber(), c.sqlServer) << c.message;
        EXPECT_EQ(sqlServer.text(), QString::fromUtf8(c.sqlServerText)) << c.message;
        const auto oracle = dbengine::mapSqliteError(c.code, QString::fromUtf8(c.message), Dialect::Oracle,
                                                     QLatin1String(c.kind));
        EXPECT_EQ(oracle.nativeNumber(), c.oracle) << c.message;
        EXPECT_EQ(oracle.text(), QString::fromUtf8(c.oracleText)) << c.message;
    }
}

// An empty subclass, so `TEST_F` can use the fixture's `exec`, `openSession` and related helpers.
class NativeErrorTest : public EngineFixture {};

// The same failures as a session meets them, through both dialects.
TEST_F(NativeErrorTest, CommandsFailWithTheEmulatedServersNumbers)
{
    // The trigger aborts any update of `Mov_Obs` on a row whose old value is 'fechado'. It is
    // created first, then row 12 is set to 'fechado' by an update the trigger lets through. After
    // that, every later update of that row's `Mov_Obs` raises 'Lote já fechado'.
    exec(QStringLiteral("CREATE TRIGGER MOV_FECHADO BEFORE UPDATE OF Mov_Obs ON MOVIMENTO WHEN OLD.Mov_Obs = 'fechado' "
                        "BEGIN SELECT RAISE(ABORT, 'Lote já fechado'); END; "
                        "UPDATE MOVIMENTO SET Mov_Obs = 'fechado' WHERE Mov_Id = 12"));
    // Only the native number is compared per case; the text is checked once, at the end.
    struct Case {
        const char* text;
        int sqlServer;
        int oracle;
    };
    // Each statement meets one of the table's failures for real. The last row is a stored
    // procedure call, written dialect-neutrally and turned into the dialect's own call text before
    // it runs.
    const Case cases[] = {
        {"INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (1, 'Outra')", 2627, 1},
        {"INSERT INTO LOJA (Loj_Codigo, Loj_Nome) VALUES (9, 'Centro')", 2627, 1},
        {"INSERT INTO MOVIMENTO (Mov_Id, Loj_Codigo, Mov_Data) VALUES (99, 42, '2024-01-01 00:00:00')", 547, 2291},
        {"DELETE FROM LOJA WHERE Loj_Codigo = 1", 547, 2292},
        {"INSERT INTO LOJA (Loj_Codigo) VALUES (8)", 515, 1400},
        {"UPDATE MOVIMENTO SET Mov_Valor = -1 WHERE Mov_Id = 10", 547, 2290},
        {"UPDATE MOVIMENTO SET Mov_Obs = 'aberto' WHERE Mov_Id = 12", 50000, 50000},
        {"SELECT * FROM NADA", 208, 942},
        {"SELECT Nada FROM LOJA", 207, 904},
        {"SP_CNC_LOJA_DUAS_INC 20, 1, 'Nova'", 2627, 1},
    };
    // The whole list runs once per dialect, each time in a session opened for that dialect.
    for (const Dialect dialect : {Dialect::SqlServer, Dialect::Oracle}) {
        const auto session = openSession(dialect);
        for (const Case& c : cases) {
            QString text = QString::fromUtf8(c.text);
            // For "SP_CNC_LOJA_DUAS_INC 20, 1, 'Nova'" the first word is the procedure name and
            // "20, 1, 'Nova'" its arguments. `callText` builds that dialect's form of the call
            // from these two parts.
            if (text.startsWith(QLatin1String("SP_")))
                text = callText(dialect, qPrintable(text.section(u' ', 0, 0)), text.section(u' ', 1));
            // `failureOf` runs the statement and yields the number and text it failed with. The
            // text is printed on a mismatch to show what the session actually reported.
            const Failure failure = failureOf([&] { session->execute(text); });
            EXPECT_EQ(failure.number, dialect == Dialect::Oracle ? c.oracle : c.sqlServer)
                << dialectName(dialect) << ": " << c.text << " -> " << failure.text.toStdString();
        }
    }
    // A session opened with no dialect given must still carry the trigger's RAISE text word for
    // word.
    EXPECT_EQ(failureOf([&] { openSession()->execute(QStringLiteral("UPDATE MOVIMENTO SET Mov_Obs = 'x' WHERE Mov_Id = 12")); }).text,
              QStringLiteral("Lote já fechado"));
}

} // namespace
