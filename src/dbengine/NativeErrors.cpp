/*
 * Turns engine faults and SQLite errors into EngineError values that carry the native number and
 * message style of the emulated server dialect. faultError looks a Fault up in kFaults.
 * mapSqliteError walks kSqliteRules in order, matching on the extended or primary code, the
 * statement kind and a wildcard message pattern. It then splits the captured text into table and
 * column and fills %1..%4 of the dialect's text, falling back to a generic text that carries the
 * raw message. sqliteError feeds it the connection's current error and the statement's kind, and
 * the lock time-out helpers go through the SQLITE_BUSY rule.
 */
#include "dbengine/NativeErrors.h"

#include <sqlite3.h>

namespace dbengine {

namespace {

// One dialect's number and text; fill replaces the %n marks with the caller's arguments.
struct NativeText {
    int number;
    const char* text; // %1..%4 take the details
};

// faultError picks the sqlServer or oracle half of the first entry whose fault matches.
struct FaultRule {
    Fault fault;
    NativeText sqlServer;
    NativeText oracle;
};

// clang-format off
const FaultRule kFaults[] = {
    {Fault::ServerNotFound,
     {11, "Server '%1' was not found or is not accessible. Verify that the server name is correct."},
     {12154, "ORA-12154: TNS:could not resolve the connect identifier specified"}},
    {Fault::DatabaseMissing,
     {4060, "Cannot open database \"%1\" requested by the login. The login failed."},
     {12514, "ORA-12514: TNS:listener does not currently know of service requested in connect descriptor"}},
    {Fault::LoginFailed,
     {18456, "Login failed for user '%1'."},
     {1017, "ORA-01017: invalid username/password; logon denied"}},
    {Fault::UnknownProcedure,
     {2812, "Could not find stored procedure '%1'."},
     {6550, "ORA-06550: line 1, column 7: PLS-00201: identifier '%1' must be declared"}},
    {Fault::TooManyArguments,
     {8144, "Procedure or function %1 has too many arguments specified."},
     {6550, "ORA-06550: line 1, column 7: PLS-00306: wrong number or types of arguments in call to '%1'"}},
    {Fault::MissingArgument,
     {201, "Procedure or function '%1' expects parameter '%2', which was not supplied."},
     {6550, "ORA-06550: line 1, column 7: PLS-00306: wrong number or types of arguments in call to '%1'"}},
    {Fault::NotANumber,
     {8114, "Error converting data type varchar to %2."},
     {1722, "ORA-01722: invalid number"}},
    {Fault::NotADate,
     {241, "Conversion failed when converting date and/or time from character string."},
     {1861, "ORA-01861: literal does not match format string"}},
    {Fault::TextTooLong,
     {8152, "String or binary data would be truncated."},
     {6502, "ORA-06502: PL/SQL: numeric or value error: character string buffer too small"}},
    {Fault::NumberOverflow,
     {8115, "Arithmetic overflow error converting varchar to data type numeric."},
     {6502, "ORA-06502: PL/SQL: numeric or value error: number precision too large"}},
    {Fault::UndeclaredVariable,
     {137, "Must declare the scalar variable \"%1\"."},
     {6550, "ORA-06550: line 1, column 7: PLS-00201: identifier '%1' must be declared"}},
    {Fault::ParameterNotSupplied,
     {8178, "The parameterized query expects the parameter '@P%1', which was not supplied."},
     {1008, "ORA-01008: not all variables bound"}},
    {Fault::DamagedProcedure,
     {0, "The stored procedure '%1' cannot be read: %2"},
     {0, "The stored procedure '%1' cannot be read: %2"}},
    {Fault::NothingToCommit,
     {3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."},
     {3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."}},
    {Fault::NothingToRollBack,
     {3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."},
     {3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."}},
    {Fault::TransactionActive,
     {0, "Only one transaction can be active on this session."},
     {0, "Only one transaction can be active on this session."}},
};

// SQLite's errors, first match wins. A pattern holds at most one "*", whose text becomes
// %1; %2 is the table and %4 the column of a "table.column" capture; %3 is the kind of the
// failed statement (INSERT, UPDATE, DELETE).
struct SqliteRule {
    // Compared against both the full extended code and its low byte. A primary-code rule such as
    // SQLITE_ERROR therefore also catches every extended code built on it.
    int code;            // extended code, or primary code when the rule matches them all
    const char* pattern; // nullptr: any message
    const char* kind;    // nullptr: any statement kind
    NativeText sqlServer;
    NativeText oracle;
};

// Order decides: the DELETE foreign-key rule precedes the general foreign-key rule. The pattern
// for a token opening with a quote precedes the bare unrecognized-token pattern. The PRIMARYKEY
// and UNIQUE rules share one message pattern and differ only by extended code.
const SqliteRule kSqliteRules[] = {
    {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: *", nullptr,
     {2627, "Violation of PRIMARY KEY constraint 'PK_%2'. Cannot insert duplicate key in object 'dbo.%2'."},
     {1, "ORA-00001: unique constraint (PK_%2) violated"}},
    {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: *", nullptr,
     {2627, "Violation of UNIQUE KEY constraint 'UQ_%2'. Cannot insert duplicate key in object 'dbo.%2'."},
     {1, "ORA-00001: unique constraint (UQ_%2) violated"}},
    {SQLITE_CONSTRAINT_FOREIGNKEY, nullptr, "DELETE",
     {547, "The DELETE statement conflicted with the REFERENCE constraint."},
     {2292, "ORA-02292: integrity constraint violated - child record found"}},
    {SQLITE_CONSTRAINT_FOREIGNKEY, nullptr, nullptr,
     {547, "The %3 statement conflicted with the FOREIGN KEY constraint."},
     {2291, "ORA-02291: integrity constraint violated - parent key not found"}},
    {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: *", nullptr,
     {515, "Cannot insert the value NULL into column '%4', table 'dbo.%2'; column does not allow nulls. %3 fails."},
     {1400, "ORA-01400: cannot insert NULL into (\"%2\".\"%4\")"}},
    {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: *", nullptr,
     {547, "The %3 statement conflicted with the CHECK constraint \"%1\"."},
     {2290, "ORA-02290: check constraint (%1) violated"}},
    // RAISE(ABORT, 'text') in a trigger refuses like a procedure does.
    {SQLITE_CONSTRAINT_TRIGGER, "*", nullptr,
     {kRaisedErrorNumber, "%1"}, {kRaisedErrorNumber, "%1"}},
    {SQLITE_ERROR, "no such table: *", nullptr,
     {208, "Invalid object name '%1'."},
     {942, "ORA-00942: table or view does not exist"}},
    {SQLITE_ERROR, "no such view: *", nullptr,
     {208, "Invalid object name '%1'."},
     {942, "ORA-00942: table or view does not exist"}},
    {SQLITE_ERROR, "no such column: *", nullptr,
     {207, "Invalid column name '%1'."},
     {904, "ORA-00904: \"%1\": invalid identifier"}},
    {SQLITE_ERROR, "ambiguous column name: *", nullptr,
     {209, "Ambiguous column name '%1'."},
     {918, "ORA-00918: column ambiguously defined"}},
    {SQLITE_ERROR, "no such function: *", nullptr,
     {195, "'%1' is not a recognized built-in function name."},
     {904, "ORA-00904: \"%1\": invalid identifier"}},
    {SQLITE_ERROR, "wrong number of arguments to function *", nullptr,
     {174, "The %1 function requires a different number of arguments."},
     {909, "ORA-00909: invalid number of arguments"}},
    {SQLITE_ERROR, "near \"*\": syntax error", nullptr,
     {102, "Incorrect syntax near '%1'."},
     {900, "ORA-00900: invalid SQL statement"}},
    {SQLITE_ERROR, "incomplete input", nullptr,
     {102, "Incorrect syntax near the end of the command."},
     {900, "ORA-00900: invalid SQL statement"}},
    {SQLITE_ERROR, "unrecognized token: \"'*\"", nullptr,
     {105, "Unclosed quotation mark after the character string '%1'."},
     {1756, "ORA-01756: quoted string not properly terminated"}},
    {SQLITE_ERROR, "unrecognized token: *", nullptr,
     {102, "Incorrect syntax near %1."},
     {911, "ORA-00911: invalid character"}},
    {SQLITE_ERROR, "table * already exists", nullptr,
     {2714, "There is already an object named '%1' in the database."},
     {955, "ORA-00955: name is already used by an existing object"}},
    {SQLITE_ERROR, "view * already exists", nullptr,
     {2714, "There is already an object named '%1' in the database."},
     {955, "ORA-00955: name is already used by an existing object"}},
    {SQLITE_ERROR, "table * has * columns but * values were supplied", nullptr,
     {213, "Column name or number of supplied values does not match table definition."},
     {947, "ORA-00947: not enough values"}},
    {SQLITE_ERROR, "* values for * columns", nullptr,
     {213, "Column name or number of supplied values does not match table definition."},
     {947, "ORA-00947: not enough values"}},
    {SQLITE_MISMATCH, nullptr, nullptr,
     {245, "Conversion failed when converting a value to data type int."},
     {1722, "ORA-01722: invalid number"}},
    {SQLITE_BUSY, nullptr, nullptr,
     {kLockTimeoutSqlServer, "Lock request time out period exceeded."},
     {kLockTimeoutOracle, "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"}},
    {SQLITE_LOCKED, nullptr, nullptr,
     {kLockTimeoutSqlServer, "Lock request time out period exceeded."},
     {kLockTimeoutOracle, "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"}},
    {SQLITE_INTERRUPT, nullptr, nullptr,
     {0, "Operation canceled."},
     {1013, "ORA-01013: user requested cancel of current operation"}},
    {SQLITE_READONLY, nullptr, nullptr,
     {3906, "Failed to update database because the database is read-only."},
     {16000, "ORA-16000: database open for read-only access"}},
};

// Whatever no rule names: the engine's own text, under a generic number.
const NativeText kOtherSqlServer = {3621, "%1. The statement has been terminated."};
// Used when no rule matches; %1 becomes SQLite's whole message.
const NativeText kOtherOracle = {600, "ORA-00600: internal error code, arguments: [%1]"};
// clang-format on

// Matches `message` against a pattern with "*" wildcards; the first capture goes to `capture`.
bool matches(const QString& pattern, const QString& message, QString& capture)
{
    // With no "*" there is one piece, and the message must equal it exactly. "no such table: *"
    // splits into "no such table: " and an empty last piece, so the capture runs to the end of the
    // message.
    const QStringList pieces = pattern.split(u'*');
    if (!message.startsWith(pieces.front()))
        return false;
    qsizetype at = pieces.front().size();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        // The last piece must end the message; inner pieces take their first occurrence.
        const qsizetype found = i + 1 == pieces.size()
            ? (message.endsWith(piece) && message.size() - piece.size() >= at ? message.size() - piece.size() : -1)
            : message.indexOf(piece, at);
        if (found < 0)
            return false;
        // Only the text before the second piece is captured. In "table * has * columns but *
        // values were supplied" that is the table name.
        if (i == 1)
            capture = message.mid(at, found - at);
        at = found + piece.size();
    }
    // With a "*", the last piece has already been pinned to the message's end. Without one, the
    // prefix must be the whole message, as for "incomplete input".
    return pieces.size() > 1 || message.size() == at;
}

QString fill(const char* text, const QStringList& args)
{
    // A %n with no matching argument stays in the text as it is.
    QString result = QString::fromUtf8(text);
    for (qsizetype i = args.size(); i > 0; --i) // %10 before %1
        result.replace(QStringLiteral("%") + QString::number(i), args[i - 1]);
    return result;
}

EngineError build(const NativeText& native, const QStringList& args)
{
    return EngineError(native.number, fill(native.text, args));
}

// Takes the first keyword of the statement's text, ignoring case. Anything other than the four
// listed, such as SELECT, is reported as INSERT, and a null statement gives an empty kind.
QString statementKind(sqlite3_stmt* stmt)
{
    if (!stmt)
        return {};
    const QString sql = QString::fromUtf8(sqlite3_sql(stmt)).trimmed();
    for (const char* kind : {"INSERT", "UPDATE", "DELETE", "REPLACE"}) {
        if (sql.startsWith(QLatin1String(kind), Qt::CaseInsensitive))
            return QString::fromLatin1(kind);
    }
    return QStringLiteral("INSERT");
}

} // namespace

// A fault with no entry gets number 0 and a generic text.
EngineError faultError(Fault fault, Dialect dialect, const QStringList& args)
{
    for (const FaultRule& rule : kFaults) {
        if (rule.fault == fault)
            return build(dialect == Dialect::Oracle ? rule.oracle : rule.sqlServer, args);
    }
    return EngineError(0, QStringLiteral("Unknown engine fault"));
}

EngineError mapSqliteError(int extendedCode, const QString& message, Dialect dialect, const QString& statementKind)
{
    for (const SqliteRule& rule : kSqliteRules) {
        // SQLITE_CONSTRAINT_UNIQUE matches its own rule exactly. A code built on SQLITE_ERROR
        // matches the SQLITE_ERROR rules through its low byte.
        const bool codeMatches = rule.code == extendedCode || rule.code == (extendedCode & 0xff);
        if (!codeMatches)
            continue;
        // A kind-specific rule is skipped for other kinds, so a non-DELETE foreign-key failure
        // reaches the next, general rule.
        if (rule.kind && statementKind != QLatin1String(rule.kind))
            continue;
        QString capture;
        if (rule.pattern && !matches(QString::fromUtf8(rule.pattern), message, capture))
            continue;
        const bool oracle = dialect == Dialect::Oracle;
        // The trigger's text returns untouched: no schema stripping, no splitting and no
        // upper-casing.
        if (rule.code == SQLITE_CONSTRAINT_TRIGGER) // a refusal's text stands as it is
            return build(oracle ? rule.oracle : rule.sqlServer, {capture});
        // "main.T.C" becomes "T.C", which splits into table T and column C. For a two-column key
        // "T.a, T.b", the column is "a" while %1 keeps the whole list.
        capture.remove(QLatin1String("main."));
        const qsizetype dot = capture.indexOf(u'.');
        const QString table = dot < 0 ? capture : capture.left(dot);
        const QString column = dot < 0 ? QString() : capture.mid(dot + 1).section(u',', 0, 0);
        // %1 is the capture, %2 the table, %3 the statement kind (INSERT when unknown) and %4 the
        // column.
        QStringList args{capture, table, statementKind.isEmpty() ? QStringLiteral("INSERT") : statementKind, column};
        if (oracle) {
            for (QString& arg : args)
                arg = arg.toUpper(); // Oracle speaks of its objects in upper case
        }
        return build(oracle ? rule.oracle : rule.sqlServer, args);
    }
    // No rule matched, so the dialect's generic text carries SQLite's message as %1.
    return build(dialect == Dialect::Oracle ? kOtherOracle : kOtherSqlServer, {message});
}

EngineError lockTimeoutError(Dialect dialect)
{
    // SQLITE_BUSY hits the busy rule, whose pattern and kind are null, so the message text and the
    // empty kind do not affect the result.
    return mapSqliteError(SQLITE_BUSY, QStringLiteral("database is locked"), dialect, {});
}

bool isLockTimeout(const EngineError& error)
{
    // Only the number is compared, and either dialect's number counts. A SQLITE_LOCKED failure
    // maps to the same numbers, so it counts too.
    return error.nativeNumber() == kLockTimeoutSqlServer || error.nativeNumber() == kLockTimeoutOracle;
}

EngineError sqliteError(sqlite3* db, Dialect dialect, sqlite3_stmt* stmt)
{
    // Reads the connection's last error code and message, so it must run before another call on
    // `db` replaces them.
    return mapSqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), dialect,
                          statementKind(stmt));
}

} // namespace dbengine
