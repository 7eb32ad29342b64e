#include "dbengine/ConnectionPool.h"

#include "dbengine/ProcedureRunner.h"
#include "dbengine/UntilExit.h"

#include <QFile>
#include <deque>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>

namespace dbengine {

namespace {

// Which file a path names now: device and inode.
QByteArray fileIdentity(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(qulonglong(status.st_dev)) + ':' + QByteArray::number(qulonglong(status.st_ino));
}

struct Idle {
    std::mutex mutex;
    std::deque<std::unique_ptr<Connection>> connections; // the most recent last
};

// Null once the program's end destroyed the idle connections: a session ended later (one
// a global still held) closes its connection, and one opened later keeps none.
Idle* idle()
{
    return UntilExit<Idle>::get();
}

// The schema's version: a connection whose schema changed since it went idle (an upgrade)
// holds procedures and translations of the old one.
int schemaVersionOf(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

// Whether the connection holds a temporary table, view, index or trigger: one made by a
// command would live on into the next session, where it hides the database's own table of
// the same name or changes what a write does. Looked at only when one was made.
bool holdsTemporaryObjects(Connection& connection)
{
    if (!connection.readOnly.madeTemporary())
        return false;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(connection.handle->db(), "SELECT 1 FROM temp.sqlite_schema LIMIT 1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc != SQLITE_DONE;
}

// The pages a session's connection keeps in memory, in KiB. SQLite's own 2 MB do not hold
// the index and lookup tables that one search of a large base walks for every row, so each
// row read them again from the system; a session's searches work on the same tables.
constexpr int kPageCacheKiB = 16 * 1024;

} // namespace

Connection::Connection(std::unique_ptr<DatabaseHandle> databaseHandle, Dialect sessionDialect)
    : handle(std::move(databaseHandle)), dialect(sessionDialect), statements(handle->db()), readOnly(handle->db())
{
    handle->exec(QByteArray("PRAGMA cache_size = -" + QByteArray::number(kPageCacheKiB)).constData());
    registerComparison(handle->db(), dialect == Dialect::Oracle);
    registerDatabaseFunctions(*this);
    readOnly.forgetChanges(); // the settings made here are the connection's own
}

Connection::~Connection()
{
    // The procedures' statements close before the database does.
    procedures.clear();
    functions.clear();
    sqlite3_finalize(m_schemaVersion);
}

const SchemaKinds& Connection::schema()
{
    if (!m_schema)
        m_schema = SchemaKinds::read(handle->db());
    return *m_schema;
}

int Connection::currentSchemaVersion()
{
    if (!m_schemaVersion
        && sqlite3_prepare_v3(handle->db(), "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &m_schemaVersion, nullptr)
            != SQLITE_OK) {
        sqlite3_finalize(m_schemaVersion);
        m_schemaVersion = nullptr;
        return -1;
    }
    const int version = sqlite3_step(m_schemaVersion) == SQLITE_ROW ? sqlite3_column_int(m_schemaVersion, 0) : -1;
    sqlite3_reset(m_schemaVersion);
    return version;
}

void Connection::forgetIfSchemaChanged()
{
    // Reading the schema version outside a transaction would cost a read transaction of
    // its own for every command: there it is read only when the file changed since the
    // last look (a commit of this connection, or one of another that its last command
    // saw). Inside a transaction it costs a step and is read every time.
    sqlite3* db = handle->db();
    unsigned int dataVersion = 0;
    const bool known = sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion) == SQLITE_OK;
    if (sqlite3_get_autocommit(db) && known && m_cachesVersion >= 0 && dataVersion == m_dataVersion)
        return;
    m_dataVersion = dataVersion;
    const int version = currentSchemaVersion();
    if (version == m_cachesVersion && version >= 0)
        return;
    if (m_cachesVersion >= 0) {
        procedures.clear();
        functions.clear();
        translations.clear();
        m_schema.reset();
        registerDatabaseFunctions(*this); // an upgrade may have added functions
    }
    m_cachesVersion = version;
}

std::unique_ptr<Connection> ConnectionPool::take(const QString& file, Dialect dialect, int* result)
{
    const QByteArray identity = fileIdentity(file);
    std::unique_ptr<Connection> found;
    std::vector<std::unique_ptr<Connection>> stale; // closed outside the lock
    if (Idle* pool = idle()) {
        std::lock_guard lock(pool->mutex);
        for (auto it = pool->connections.end(); it != pool->connections.begin();) {
            --it;
            if ((*it)->handle->path() != file)
                continue;
            if ((*it)->identity != identity || (*it)->schemaVersion != schemaVersionOf((*it)->handle->db())) {
                stale.push_back(std::move(*it));
                it = pool->connections.erase(it);
            } else if (!found && (*it)->dialect == dialect) {
                found = std::move(*it);
                it = pool->connections.erase(it);
            }
        }
    }
    if (found)
        return found;
    auto handle = DatabaseHandle::open(file, false, nullptr, result);
    if (!handle)
        return nullptr;
    auto connection = std::make_unique<Connection>(std::move(handle), dialect);
    connection->identity = identity;
    return connection;
}

void ConnectionPool::give(std::unique_ptr<Connection> connection)
{
    // Closed instead of kept: a connection inside a transaction (closing rolls it back), one
    // whose settings a statement changed (a pragma, another file attached) or that holds
    // temporary objects, so that the next session finds the connection as the engine sets it
    // up, and any after the program's end destroyed the pool.
    if (!connection || !sqlite3_get_autocommit(connection->handle->db()) || connection->readOnly.changedConnection()
        || holdsTemporaryObjects(*connection))
        return;
    Idle* pool = idle();
    if (!pool)
        return;
    connection->readOnly.forgetChanges();
    connection->handle->clearRaised();
    connection->handle->resetLockTimeout();
    connection->schemaVersion = schemaVersionOf(connection->handle->db());
    std::unique_ptr<Connection> oldest;
    {
        std::lock_guard lock(pool->mutex);
        pool->connections.push_back(std::move(connection));
        if (int(pool->connections.size()) > kMaxIdle) {
            oldest = std::move(pool->connections.front());
            pool->connections.pop_front();
        }
    }
}

void ConnectionPool::releaseMemory()
{
    Idle* pool = idle();
    if (!pool)
        return;
    std::lock_guard lock(pool->mutex);
    for (const std::unique_ptr<Connection>& connection : pool->connections)
        sqlite3_db_release_memory(connection->handle->db());
}

} // namespace dbengine
