#pragma once

#include <QByteArray>

struct sqlite3;
struct sqlite3_stmt;

namespace dbengine {

// Prepares the statements that may only read (a cursor's) and tells whether one does more:
// SQLite's authorizer reports, while a statement is prepared, every action it will take,
// and anything beyond reading tables and views and working out values from what they hold
// is noted. Noted are writes, transactions, attaching a file, pragmas in any form (a
// statement, or a pragma's table such as pragma_table_info), the virtual tables that show
// the connection or the file from inside (sqlite_stmt, dbstat), and the functions that read
// or change the connection, the process or files (fts3_tokenizer, load_extension, changes,
// sqlite_version, ...): of SQLite's own functions only those that compute a value from
// their arguments or rows pass; the engine's and the database's functions pass.
//
// The authorizer is set once for the connection's whole life and looks only while such a
// statement is prepared: setting or clearing an authorizer makes SQLite prepare every
// statement of the connection again, the whole statement cache among them.
class ReadOnlyGuard {
public:
    explicit ReadOnlyGuard(sqlite3* db);
    ~ReadOnlyGuard();
    ReadOnlyGuard(const ReadOnlyGuard&) = delete;
    ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;

    // sqlite3_prepare_v2 of the first statement of `sql`; `otherThanReads` tells whether it
    // would do more than read. A statement that does is prepared all the same, so that the
    // caller refuses it in its own words; it must never run.
    int prepare(const QByteArray& sql, sqlite3_stmt** stmt, const char** tail, bool& otherThanReads);

private:
    static int authorize(void* guard, int action, const char* first, const char* second, const char*, const char*);

    sqlite3* m_db;
    bool m_watching = false;
    bool m_otherThanReads = false;
};

} // namespace dbengine
