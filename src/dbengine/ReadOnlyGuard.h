#pragma once

#include "dbengine/Session.h"

#include <QByteArray>

struct sqlite3;
struct sqlite3_stmt;

namespace dbengine {

// Prepares the statements that may have to only read (a cursor's, and those of procedure
// and function bodies, which a cursor's statement may run) and tells whether one does more:
// SQLite's authorizer reports, while a statement is prepared, every action it will take,
// and anything beyond reading tables and views and working out values from what they hold
// is noted. Noted are writes, transactions, attaching a file, pragmas in any form (a
// statement, or a pragma's table such as pragma_table_info), the virtual tables that show
// the connection or the file from inside (sqlite_stmt, dbstat), and the functions that read
// or change the connection, the process or files (fts3_tokenizer, load_extension, changes,
// sqlite_version, ...): of SQLite's own functions only those that compute a value from
// their arguments or rows pass; the engine's and the database's functions pass.
//
// What those functions run while such a statement steps is held to the same rule (see
// Holding): a function may prepare and run SQL of its own, which the statement's
// preparation never saw.
//
// SQLite applies most pragmas while it prepares them, before the caller could refuse the
// statement: a pragma of a watched statement is noted and left out of it, so that it never
// takes effect.
//
// The authorizer is set once for the connection's whole life and judges only while such a
// statement is prepared or steps: setting or clearing an authorizer makes SQLite prepare
// every statement of the connection again, the whole statement cache among them. Outside
// those it only notes, whatever prepared the statement, what would leave the connection
// other than the engine set it up (see changedConnection).
class ReadOnlyGuard {
public:
    explicit ReadOnlyGuard(sqlite3* db);
    ~ReadOnlyGuard();
    ReadOnlyGuard(const ReadOnlyGuard&) = delete;
    ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;

    // sqlite3_prepare_v3 of the first statement of `sql`; `otherThanReads` tells whether it
    // would do more than read. A statement that does is prepared all the same, so that the
    // caller refuses it in its own words; it must never run while a read steps.
    int prepare(const QByteArray& sql, sqlite3_stmt** stmt, const char** tail, bool& otherThanReads,
                unsigned int flags = 0);

    // While a statement that only reads steps: every statement prepared meanwhile (by an
    // engine function, a database function's body, SQLite preparing one again) that would
    // do more than read is refused as it is prepared, and one prepared earlier is refused
    // by its runner through refuse(). Whatever a function makes of the failure, the
    // refusal is remembered, and the statement's step counts as one that is no read. One
    // statement steps at a time on a connection.
    class Holding {
    public:
        explicit Holding(ReadOnlyGuard& guard);
        ~Holding();
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;
        bool refused() const { return m_guard.m_refused; }

    private:
        ReadOnlyGuard& m_guard;
    };

    bool holding() const { return m_holding; }

    // Since forgetChanges(), a statement that changes the connection itself was prepared:
    // a pragma given a value (foreign_keys, synchronous, case_sensitive_like, busy_timeout,
    // ...) other than those that only look up what they name (table_info, index_list,
    // ...), or the attaching or detaching of a file. Such a connection is not reused.
    bool changedConnection() const { return m_changedConnection; }
    // Since forgetChanges(), a statement that makes a temporary table, view, index or trigger
    // was prepared (by SQLite again too), whoever prepared it: whether one still stands, the
    // temporary schema tells (the engine drops a procedure call's own temp tables).
    bool madeTemporary() const { return m_madeTemporary; }
    void forgetChanges()
    {
        m_changedConnection = false;
        m_madeTemporary = false;
    }
    // Refuses, while held, a statement prepared earlier that does more than read: the
    // refusal is remembered and thrown.
    [[noreturn]] void refuse(Dialect dialect);
    // What a statement refused while held fails with.
    static EngineError refusal(Dialect dialect);

private:
    static int authorize(void* guard, int action, const char* first, const char* second, const char* database,
                         const char*);

    sqlite3* m_db;
    bool m_watching = false;
    bool m_otherThanReads = false;
    bool m_holding = false;
    bool m_refused = false;
    bool m_changedConnection = false;
    bool m_madeTemporary = false;
};

} // namespace dbengine
