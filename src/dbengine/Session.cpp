/*
 * Opens a session by checking, in order, the server folder, the database file and the login, and
 * throws the emulated server's error at the first check that fails. A pooled connection is taken
 * only after the file checks pass. On a refused or locked login, that connection is handed back to
 * the pool before the throw. An accepted connection is moved into the returned EngineSession.
 */
#include "dbengine/Session.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/ConnectionPool.h"
#include "dbengine/EngineSession.h"
#include "dbengine/Logins.h"
#include "dbengine/NativeErrors.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace dbengine {

std::shared_ptr<Session> Session::open(const QString& connectionString, const QString& baseFolder)
{
    const ConnectionTarget target = parseConnectionString(connectionString, baseFolder);
    const Dialect dialect = target.dialect;
    if (target.serverFolder.isEmpty() || !QFileInfo(target.serverFolder).isDir())
        throw faultError(Fault::ServerNotFound, dialect, {target.dataSource});
    // The name that errors report for the database: the catalog when one is given, else the data
    // source.
    const QString database = target.catalog.isEmpty() ? target.dataSource : target.catalog;
    // A catalog is a database's name, never a way out of the server's folder.
    const bool plainName = !target.catalog.contains(u'/') && !target.catalog.contains(u'\\');
    if (!plainName || !QFileInfo(target.databaseFile).isFile())
        throw faultError(Fault::DatabaseMissing, dialect, {database});
    // take reports its open result here. Only SQLITE_BUSY or SQLITE_LOCKED is read as a lock wait
    // rather than a missing database.
    int opened = SQLITE_OK;
    auto connection = ConnectionPool::take(target.databaseFile, dialect, &opened);
    // Another program keeping the database locked past the wait is no missing database.
    if (!connection)
        throw opened == SQLITE_BUSY || opened == SQLITE_LOCKED ? lockTimeoutError(dialect)
                                                               : faultError(Fault::DatabaseMissing, dialect, {database});
    // Every case either breaks or throws, so only an accepted login reaches the return.
    switch (checkLogin(connection->handle->db(), target.login, target.password)) {
    case LoginCheck::Accepted:
        break;
    case LoginCheck::Refused:
        ConnectionPool::give(std::move(connection));
        throw faultError(Fault::LoginFailed, dialect, {target.login});
    case LoginCheck::NoLoginTable: // not one of the engine's databases
        throw faultError(Fault::DatabaseMissing, dialect, {database});
    case LoginCheck::Locked:
        ConnectionPool::give(std::move(connection));
        throw lockTimeoutError(dialect);
    }
    return std::make_shared<EngineSession>(std::move(connection));
}

} // namespace dbengine
