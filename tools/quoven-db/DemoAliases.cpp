#include "quoven-db/DemoAliases.h"

#include "dbengine/ConnectionString.h"

#include <QDir>
#include <QFile>
#include <QStringList>

bool writeAliases(const QString& programFolder, const QString& server, const QString& catalog, const QString& login,
                  const QString& password)
{
    using dbengine::Dialect;
    const QString path = QDir(programFolder).filePath(QStringLiteral("dbconfig.cfg"));
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"))) {
            const QString alias = line.section(u'#', 0, 0).trimmed().toUpper();
            if (!line.isEmpty() && alias != QLatin1String("QUOVEN_SQL") && alias != QLatin1String("QUOVEN_ORA"))
                lines << line;
        }
        file.close();
    }
    lines << QStringLiteral("QUOVEN_SQL#") + dbengine::makeConnectionString(Dialect::SqlServer, server, catalog, login, password)
          << QStringLiteral("QUOVEN_ORA#") + dbengine::makeConnectionString(Dialect::Oracle, server, catalog, login, password);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return true;
}
