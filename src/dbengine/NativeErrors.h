#pragma once

#include "dbengine/Session.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace dbengine {

// The engine's own failures, each reported with the native number and the style of text
// of the server the session emulates.
enum class Fault {
    ServerNotFound,    // %1 the data source
    DatabaseMissing,   // %1 the catalog or database file
    LoginFailed,       // %1 the login
    UnknownProcedure,  // %1 the procedure
    TooManyArguments,  // %1 the procedure
    MissingArgument,   // %1 the procedure, %2 the parameter
    NotANumber,        // %1 the value, %2 the declared type
    NotADate,          // %1 the value
    TextTooLong,       // %1 the parameter, %2 the length, %3 the size
    NumberOverflow,    // %1 the value
    UndeclaredVariable, // %1 the variable
    ParameterNotSupplied, // %1 the position of the "?" mark
    DamagedProcedure,  // %1 the procedure, %2 what is wrong
    NothingToCommit,   // commit without a transaction
    NothingToRollBack, // rollback without a transaction
    TransactionActive, // begin inside a transaction
};

EngineError faultError(Fault fault, Dialect dialect, const QStringList& args = {});

// The error that SQLite reported on `db`, as the emulated server would report it. `stmt`,
// when given, tells the statement's kind (INSERT, UPDATE, DELETE) for the texts that name it.
EngineError sqliteError(sqlite3* db, Dialect dialect, sqlite3_stmt* stmt = nullptr);

// The same from an extended result code and a message (what sqliteError reads from `db`).
EngineError mapSqliteError(int extendedCode, const QString& message, Dialect dialect, const QString& statementKind);

// The native number of a procedure's refusal (RAISE_ERROR), in both dialects.
constexpr int kRaisedErrorNumber = 50000;

// The native numbers of the lock time-out: another connection kept the lock a command
// waited for.
constexpr int kLockTimeoutSqlServer = 1222;
constexpr int kLockTimeoutOracle = 54;

// The lock time-out, as the dialect's server reports it, and whether a failure is it.
EngineError lockTimeoutError(Dialect dialect);
bool isLockTimeout(const EngineError& error);

} // namespace dbengine
