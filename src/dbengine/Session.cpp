#include "dbengine/Session.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/EngineSession.h"
#include "dbengine/Logins.h"
#include "dbengine/NativeErrors.h"

#include <QFileInfo>

namespace dbengine {

std::shared_ptr<Session> Session::open(const QString& connectionString, const QString& baseFolder)
{
    const ConnectionTarget target = parseConnectionString(connectionString, baseFolder);
    const Dialect dialect = target.dialect;
    if (target.serverFolder.isEmpty() || !QFileInfo(target.serverFolder).isDir())
        throw faultError(Fault::ServerNotFound, dialect, {target.dataSource});
    const QString database = target.catalog.isEmpty() ? target.dataSource : target.catalog;
    if (!QFileInfo(target.databaseFile).isFile())
        throw faultError(Fault::DatabaseMissing, dialect, {database});
    auto handle = DatabaseHandle::open(target.databaseFile, false);
    if (!handle)
        throw faultError(Fault::DatabaseMissing, dialect, {database});
    switch (checkLogin(handle->db(), target.login, target.password)) {
    case LoginCheck::Accepted:
        break;
    case LoginCheck::Refused:
        throw faultError(Fault::LoginFailed, dialect, {target.login});
    case LoginCheck::NoLoginTable: // not one of the engine's databases
        throw faultError(Fault::DatabaseMissing, dialect, {database});
    }
    return std::make_shared<EngineSession>(std::move(handle), dialect);
}

} // namespace dbengine
