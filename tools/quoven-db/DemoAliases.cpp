#include "quoven-db/DemoAliases.h"

#include "dbengine/ConnectionString.h"
#include "platform/file/Replacement.h"
#include "platform/folder/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

QString writeAliases(const QString& programFolder, const QString& server, const QString& catalog, const QString& login,
                     const QString& password)
{
    using dbengine::Dialect;
    const QString path = QDir(programFolder).filePath(QStringLiteral("dbconfig.cfg"));
    QStringList lines;
    bool codePage = false;
    QFile file(path);
    if (file.exists()) {
        // The other aliases are written back: a file that cannot be read is left alone.
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        const ConfigText read = readConfigText(file.readAll());
        if (file.error() != QFileDevice::NoError)
            return QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        codePage = read.codePage;
        for (const QString& line : read.lines) {
            const QString alias = configAlias(line).toUpper();
            if (!line.isEmpty() && alias != QLatin1String("QUOVEN_SQL") && alias != QLatin1String("QUOVEN_ORA"))
                lines << line;
        }
    }
    lines << QStringLiteral("QUOVEN_SQL#") + dbengine::makeConnectionString(Dialect::SqlServer, server, catalog, login, password)
          << QStringLiteral("QUOVEN_ORA#") + dbengine::makeConnectionString(Dialect::Oracle, server, catalog, login, password);
    try {
        userfile::replacePrivate(path, configBytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), codePage));
    } catch (const userfile::Failure& failure) {
        return QStringLiteral("%1 cannot be written: %2; it is as it was").arg(path, failure.cause());
    }
    return {};
}
