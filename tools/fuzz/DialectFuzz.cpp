// libFuzzer target over the procedure-call parser, the SQL translator and the SQL
// functions that translated texts call. Built by build.sh, never by the normal build.
//
// Input: one control byte, then the text (UTF-8). Bit 0 of the control byte picks the
// dialect (0 SQL Server, 1 Oracle); bit 1 also runs the translation on a small in-memory
// database so that the registered functions see what the text feeds them.

#include "dbengine/dialect/Dialect.h"

#include <QString>
#include <cstdint>
#include <sqlite3.h>

namespace {

int& progressSteps()
{
    static int steps = 0;
    return steps;
}

sqlite3* database()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        dbengine::registerSqlFunctions(d);
        sqlite3_limit(d, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_limit(d, SQLITE_LIMIT_SQL_LENGTH, 1 << 16);
        sqlite3_exec(d,
                     "CREATE TABLE T (Id INTEGER, Nome TEXT, Data TEXT, Flags INTEGER, Valor REAL);"
                     "INSERT INTO T VALUES (1, 'Ana', '2024-01-31 23:59:59', 5, 10.5);"
                     "INSERT INTO T VALUES (2, '01/02/2024', '2024-02-01 00:00:00', 4, NULL);",
                     nullptr, nullptr, nullptr);
        // A query may not run long: a recursive text must not pass for a hang.
        sqlite3_progress_handler(d, 1000, [](void* steps) { return ++*static_cast<int*>(steps) > 200 ? 1 : 0; },
                                 &progressSteps());
        return d;
    }();
    return db;
}

void run(const QString& sql)
{
    sqlite3* db = database();
    progressSteps() = 0;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        return;
    // Reads only: nothing the fuzzer writes may change the fixture.
    if (sqlite3_stmt_readonly(stmt))
        for (int rows = 0; rows < 100 && sqlite3_step(stmt) == SQLITE_ROW; ++rows) {
        }
    const char* message = sqlite3_errmsg(db);
    (void)dbengine::functionError(QString::fromUtf8(message));
    sqlite3_finalize(stmt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const dbengine::Dialect dialect = (data[0] & 1) ? dbengine::Dialect::Oracle : dbengine::Dialect::SqlServer;
    const bool execute = data[0] & 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    static const std::vector<QVariant> parameters{QVariant(1), QVariant(QStringLiteral("a'b")), QVariant()};
    try {
        (void)dbengine::parseProcedureCall(text, dialect, parameters);
    } catch (const dbengine::EngineError&) {
    }
    try {
        const QString sql = dbengine::translateSql(text, dialect).sql;
        if (execute)
            run(sql);
    } catch (const dbengine::EngineError&) {
    }
    (void)dbengine::dateTextToIso(text);
    return 0;
}
