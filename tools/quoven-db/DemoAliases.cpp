#include "quoven-db/DemoAliases.h"

#include "dbengine/ConnectionString.h"
#include "platform/file/Replacement.h"

#include <QDir>
#include <QFile>
#include <QStringList>

QString writeAliases(const QString& programFolder, const QString& server, const QString& catalog, const QString& login,
                     const QString& password)
{
    using dbengine::Dialect;
    const QString path = QDir(programFolder).filePath(QStringLiteral("dbconfig.cfg"));
    QStringList lines;
    QFile file(path);
    if (file.exists()) {
        // The other aliases are written back: a file that cannot be read is left alone.
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        for (const QString& line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"))) {
            const QString alias = line.section(u'#', 0, 0).trimmed().toUpper();
            if (!line.isEmpty() && alias != QLatin1String("QUOVEN_SQL") && alias != QLatin1String("QUOVEN_ORA"))
                lines << line;
        }
    }
    lines << QStringLiteral("QUOVEN_SQL#") + dbengine::makeConnectionString(Dialect::SqlServer, server, catalog, login, password)
          << QStringLiteral("QUOVEN_ORA#") + dbengine::makeConnectionString(Dialect::Oracle, server, catalog, login, password);
    try {
        userfile::replacePrivate(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    } catch (const userfile::Failure& failure) {
        return QStringLiteral("%1 cannot be written: %2; it is as it was").arg(path, failure.cause());
    }
    return {};
}
