#pragma once

#include "dbengine/ConnectionPool.h"

#include <QByteArray>
#include <QVariant>
#include <vector>

namespace dbengine {

// A value of a variable while a body runs, as SQLite gives and takes it.
struct SqlValue {
    int type = 5; // SQLITE_NULL
    qint64 integer = 0;
    double real = 0;
    QByteArray text;

    static SqlValue of(const QVariant& value);
    QVariant toVariant() const;
};

// Runs the bodies of procedures and database functions on one connection. A call runs
// inside whatever transaction or savepoint the caller opened; the runner itself opens none.
class ProcedureRunner {
public:
    ProcedureRunner(Connection& connection, Dialect dialect) : m_connection(connection), m_dialect(dialect) {}

    // Runs `procedure` with its arguments already converted to the parameters' types (one
    // per parameter), adding its rows and row count to `outcome`. Throws EngineError.
    void call(ProcedureDefinition& procedure, const std::vector<QVariant>& arguments, Outcome& outcome, int depth = 0);

    // The value a function returns for its arguments (already converted). Throws EngineError.
    SqlValue evaluate(ProcedureDefinition& function, const std::vector<QVariant>& arguments, int depth = 0);

    // Whether the procedure, or one it calls, changes the database's own tables.
    bool writes(ProcedureDefinition& procedure);

private:
    struct Frame;
    enum class Flow { Next, Break, Continue, Return };

    // Whether a procedure calls one that writes, directly or through others; `complete`
    // goes false when one of them cannot be read.
    bool callsWriter(ProcedureDefinition& procedure, bool& complete);
    Flow block(Frame& frame, std::vector<BodyStatement>& statements);
    Flow statement(Frame& frame, BodyStatement& s);
    void exec(Frame& frame, BodyStatement& s);
    // Prepares (once), binds and steps a text of the body: `row` gets each row's statement.
    sqlite3_stmt* start(Frame& frame, BodySql& sql);
    void finish(sqlite3_stmt* stmt);
    bool condition(Frame& frame, BodySql& sql);
    void assignRow(Frame& frame, sqlite3_stmt* stmt, const std::vector<int>& targets);
    [[noreturn]] void fail(sqlite3_stmt* stmt);
    void dropTempTables(Frame& frame);

    Connection& m_connection;
    Dialect m_dialect;
};

// The procedure or function `name` (owner and case do not count) as this connection keeps
// it, read from the database at its first use. Throws EngineError (unknown, damaged).
ProcedureDefinition& storedProcedure(Connection& connection, Dialect dialect, const QString& name, bool function = false);

// The error of a statement that failed on the connection, as the server reports it: a
// refusal (RAISE_ERROR) with its text, a failure of an SQL function as it was raised, any
// other as SQLite's error mapped to the server's. `stmt` may be null (a failed prepare).
EngineError statementError(Connection& connection, Dialect dialect, sqlite3_stmt* stmt);

// Makes the database's functions callable in SQL text on the connection.
void registerDatabaseFunctions(Connection& connection);

} // namespace dbengine
