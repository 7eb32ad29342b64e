#pragma once

#include "dbengine/DatabaseHandle.h"
#include "dbengine/Procedure.h"
#include "dbengine/ReadOnlyGuard.h"
#include "dbengine/Session.h"
#include "dbengine/StatementCache.h"
#include "dbengine/dialect/Comparison.h"
#include "dbengine/dialect/Dialect.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace dbengine {

// What a session works with and what outlives it: the SQLite connection with its prepared
// statements, the procedures, functions and translations it has read, and the kinds of the
// schema's columns. Its dialect decides LIKE's rule; the database's functions are callable.
struct Connection {
    Connection(std::unique_ptr<DatabaseHandle> databaseHandle, Dialect sessionDialect);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The declared kinds of the columns, read at first use.
    const SchemaKinds& schema();

    // Forgets the procedures, functions, translations and column kinds read so far when
    // the schema changed since they were read (a migration, an upgrade by this or another
    // program, which also replaces the procedures): each command asks this first. Inside a
    // transaction the answer is exact; outside one, a change another program committed is
    // seen from the second command after it (the first one's read shows it). Prepared
    // statements need no such care: SQLite prepares them again by itself.
    void forgetIfSchemaChanged();

    std::unique_ptr<DatabaseHandle> handle; // first in, last out: the statements close before it
    Dialect dialect;
    StatementCache statements;
    ReadOnlyGuard readOnly; // a cursor's statement is prepared through it
    QHash<QString, std::shared_ptr<ProcedureDefinition>> procedures; // by upper-case name
    QHash<QString, std::shared_ptr<ProcedureDefinition>> functions;  // by upper-case name
    QHash<QString, Translation> translations;                        // dialect text -> SQLite text
    // Calls whose arguments are all "?" marks (a prepared command's text): the procedure's
    // name and the number of marks, so that the text is read once and not at every call.
    QHash<QString, std::pair<QString, std::size_t>> markedCalls;
    QSet<sqlite3_stmt*> transientStatements; // of a function that calls itself, while they run
    QByteArray identity;    // of the file when it was opened
    int schemaVersion = -1; // when it went back to the pool

private:
    int currentSchemaVersion();

    std::optional<SchemaKinds> m_schema;
    sqlite3_stmt* m_schemaVersion = nullptr; // PRAGMA schema_version, prepared once
    int m_cachesVersion = -1;                // the schema version the caches were read under
    unsigned int m_dataVersion = 0;          // the file's data version at the last look
};

// Connections of ended sessions, kept for the next session on the same file and dialect,
// as OLE DB keeps its sessions: the client opens a connection for every access-control
// call, and opening a SQLite file (mapping its journal index, reading its schema) costs far
// more than the call itself. A file replaced since (another inode) is opened afresh. Only
// connections without an open transaction, with the settings the engine gave them and
// without temporary objects come back (see ReadOnlyGuard::changedConnection and
// madeTemporary); a few are kept, the oldest closed. Sessions that end after the program's
// end destroyed the pool close their connections.
class ConnectionPool {
public:
    static constexpr int kMaxIdle = 8;

    // An idle connection to `file` in `dialect`, or a newly opened one; nullptr when SQLite
    // cannot open the file, with its primary result code in `result`.
    static std::unique_ptr<Connection> take(const QString& file, Dialect dialect, int* result = nullptr);
    static void give(std::unique_ptr<Connection> connection);
    // Frees what the idle connections cache (pages, statements' memory) as far as SQLite can.
    static void releaseMemory();
};

} // namespace dbengine
