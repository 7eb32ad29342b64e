#include "dbengine/ReadOnlyGuard.h"

#include "dbengine/NativeErrors.h"

#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace dbengine {

namespace {

// SQLite's own functions that work out a value from their arguments or from the rows they
// are given: scalar, date, mathematical, JSON, aggregate and window functions. Its others
// read or change the connection (changes, last_insert_rowid, fts3_tokenizer), tell about
// the process or write to its log (sqlite_version, sqlite_compileoption_get, sqlite_log),
// load code (load_extension), or serve full-text and R-tree tables, which no report reads.
// A function a newer SQLite brings stays out until it is looked at and added here.
const QSet<QByteArray>& computingFunctions()
{
    static const QSet<QByteArray> names = {
        "->",         "->>",          "abs",          "acos",          "acosh",
        "asin",       "asinh",        "atan",         "atan2",         "atanh",
        "avg",        "ceil",         "ceiling",      "char",          "coalesce",
        "cos",        "cosh",         "count",        "cume_dist",     "current_date",
        "current_time", "current_timestamp", "date",  "datetime",      "degrees",
        "dense_rank", "exp",          "first_value",  "floor",         "format",
        "glob",       "group_concat", "hex",          "ifnull",        "iif",
        "instr",      "json",         "json_array",   "json_array_length", "json_extract",
        "json_group_array", "json_group_object", "json_insert", "json_object", "json_patch",
        "json_quote", "json_remove",  "json_replace", "json_set",      "json_type",
        "json_valid", "julianday",    "lag",          "last_value",    "lead",
        "length",     "like",         "likelihood",   "likely",        "ln",
        "log",        "log10",        "log2",         "lower",         "ltrim",
        "max",        "min",          "mod",          "nth_value",     "ntile",
        "nullif",     "percent_rank", "pi",           "pow",           "power",
        "printf",     "quote",        "radians",      "random",        "randomblob",
        "rank",       "replace",      "round",        "row_number",    "rtrim",
        "sign",       "sin",          "sinh",         "soundex",       "sqrt",
        "strftime",   "substr",       "substring",    "sum",           "tan",
        "tanh",       "time",         "total",        "trim",          "trunc",
        "typeof",     "unicode",      "unixepoch",    "unlikely",      "upper",
        "zeroblob",
    };
    return names;
}

// The pragmas that, given a value, only look up what it names: any other pragma given a
// value sets something of the connection or the file.
bool looksUp(const char* pragma)
{
    static constexpr const char* names[] = {
        "foreign_key_check", "foreign_key_list", "index_info", "index_list", "index_xinfo",
        "integrity_check",   "quick_check",      "table_info", "table_list", "table_xinfo",
    };
    return std::any_of(std::begin(names), std::end(names), [pragma](const char* name) { return qstricmp(name, pragma) == 0; });
}

// What SQLite itself brings, as a connection on which nothing was registered lists it: the
// names of its functions (a function of another name is the engine's or the database's) and
// of its virtual-table modules (a table of such a name is one of SQLite's eponymous tables:
// sqlite_stmt, dbstat, json_each, ...). Read once. Should the lists not be read, nothing
// can be told apart and every watched statement counts as more than a read.
struct SqliteOwn {
    QSet<QByteArray> functions;
    QSet<QByteArray> modules;
    bool known = false;
};

bool readNames(sqlite3* db, const char* sql, QSet<QByteArray>& names)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            names.insert(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower());
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE && !names.isEmpty();
}

const SqliteOwn& sqliteOwn()
{
    static const SqliteOwn own = [] {
        SqliteOwn read;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            read.known = readNames(db, "SELECT name FROM pragma_function_list", read.functions)
                && readNames(db, "SELECT name FROM pragma_module_list", read.modules);
        sqlite3_close(db);
        return read;
    }();
    return own;
}

// A table or view of the database, not a pragma's table nor one of SQLite's own.
bool databaseTable(const char* name, const SqliteOwn& own)
{
    const QByteArray table = QByteArray(name).toLower();
    return !table.startsWith("pragma_") && !own.modules.contains(table);
}

bool computes(const char* name, const SqliteOwn& own)
{
    const QByteArray function = QByteArray(name).toLower();
    return !own.functions.contains(function) || computingFunctions().contains(function);
}

// A table, view, index or trigger made in the temporary schema (TEMP, or named in "temp"):
// it lives as long as the connection.
bool makesTemporary(int action, const char* database)
{
    switch (action) {
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW: return true;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE: return database && qstricmp(database, "temp") == 0;
    default: return false;
    }
}

} // namespace

ReadOnlyGuard::ReadOnlyGuard(sqlite3* db)
    : m_db(db)
{
    sqliteOwn(); // read now rather than in the middle of a statement's preparation
    sqlite3_set_authorizer(m_db, &ReadOnlyGuard::authorize, this);
}

ReadOnlyGuard::~ReadOnlyGuard()
{
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

int ReadOnlyGuard::prepare(const QByteArray& sql, sqlite3_stmt** stmt, const char** tail, bool& otherThanReads,
                           unsigned int flags)
{
    m_watching = true;
    m_otherThanReads = false;
    const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), flags, stmt, tail);
    m_watching = false;
    otherThanReads = m_otherThanReads;
    return rc;
}

ReadOnlyGuard::Holding::Holding(ReadOnlyGuard& guard)
    : m_guard(guard)
{
    m_guard.m_holding = true;
    m_guard.m_refused = false;
}

ReadOnlyGuard::Holding::~Holding()
{
    m_guard.m_holding = false;
    m_guard.m_refused = false;
}

void ReadOnlyGuard::refuse(Dialect dialect)
{
    m_refused = true;
    throw refusal(dialect);
}

EngineError ReadOnlyGuard::refusal(Dialect dialect)
{
    return mapSqliteError(SQLITE_AUTH, QStringLiteral("not authorized"), dialect, {});
}

int ReadOnlyGuard::authorize(void* guard, int action, const char* first, const char* second, const char* database,
                             const char*)
{
    auto* self = static_cast<ReadOnlyGuard*>(guard);
    if (makesTemporary(action, database))
        self->m_madeTemporary = true;
    if (!self->m_watching && !self->m_holding) {
        if ((action == SQLITE_PRAGMA && second && !looksUp(first)) || action == SQLITE_ATTACH || action == SQLITE_DETACH)
            self->m_changedConnection = true;
        return SQLITE_OK;
    }
    const SqliteOwn& own = sqliteOwn();
    bool reads = false;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE: reads = true; break;
    case SQLITE_READ: reads = own.known && databaseTable(first, own); break;
    case SQLITE_FUNCTION: reads = own.known && computes(second, own); break;
    default: break;
    }
    if (reads)
        return SQLITE_OK;
    self->m_otherThanReads = true;
    if (!self->m_holding)
        return action == SQLITE_PRAGMA ? SQLITE_IGNORE : SQLITE_OK; // noted, and never applied
    self->m_refused = true;
    return SQLITE_DENY;
}

} // namespace dbengine
