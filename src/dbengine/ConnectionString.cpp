#include "dbengine/ConnectionString.h"

#include <QDir>
#include <QFileInfo>

namespace dbengine {

namespace {

// The value of the first of `keys` present in the string.
QString firstValue(const QString& connectionString, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString value = connectionValue(connectionString, QString::fromLatin1(key));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

QString quoteConnectionValue(const QString& value)
{
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') && value.trimmed() == value)
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString connectionValue(const QString& connectionString, const QString& key)
{
    const QString& text = connectionString;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(u'=', at);
        const qsizetype semicolon = text.indexOf(u';', at);
        if (equals < 0)
            break;
        if (semicolon >= 0 && semicolon < equals) { // a piece without "="
            at = semicolon + 1;
            continue;
        }
        const QString name = text.mid(at, equals - at).trimmed();
        // The value: up to the next ";", or a quoted text in which a doubled quote is one.
        qsizetype start = equals + 1;
        while (start < text.size() && text[start] == u' ')
            ++start;
        QString value;
        qsizetype next;
        if (start < text.size() && (text[start] == u'"' || text[start] == u'\'')) {
            const QChar quote = text[start];
            next = start + 1;
            while (next < text.size()) {
                if (text[next] == quote) {
                    if (next + 1 < text.size() && text[next + 1] == quote) {
                        value += quote;
                        next += 2;
                        continue;
                    }
                    ++next;
                    break;
                }
                value += text[next++];
            }
            const qsizetype end = text.indexOf(u';', next);
            next = end < 0 ? text.size() : end + 1;
        } else {
            const qsizetype end = text.indexOf(u';', start);
            value = text.mid(start, (end < 0 ? text.size() : end) - start).trimmed();
            next = end < 0 ? text.size() : end + 1;
        }
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
        at = next;
    }
    return {};
}

Dialect dialectOf(const QString& connectionString)
{
    if (connectionString.contains(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive))
        return Dialect::SqlServer;
    if (connectionString.contains(QLatin1String("ORAOLEDB"), Qt::CaseInsensitive)
        || connectionString.contains(QLatin1String("MSDAORA"), Qt::CaseInsensitive))
        return Dialect::Oracle;
    return Dialect::SqlServer;
}

ConnectionTarget parseConnectionString(const QString& connectionString, const QString& baseFolder)
{
    ConnectionTarget target;
    target.dialect = dialectOf(connectionString);
    target.dataSource = firstValue(connectionString, {"Data Source", "Server", "Address"});
    target.catalog = firstValue(connectionString, {"Initial Catalog", "Database"});
    target.login = firstValue(connectionString, {"User ID", "UID", "User"});
    target.password = firstValue(connectionString, {"Password", "PWD"});

    if (target.dataSource.isEmpty())
        return target; // no server at all: serverFolder stays empty

    const QDir base(baseFolder);
    const QString source = QDir::cleanPath(base.absoluteFilePath(target.dataSource));
    if (!target.catalog.isEmpty()) {
        target.serverFolder = source;
        target.databaseFile = QDir(source).filePath(target.catalog + QStringLiteral(".db"));
        return target;
    }
    target.serverFolder = QFileInfo(source).absolutePath();
    target.databaseFile = source;
    if (!QFileInfo(source).isFile() && !source.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        target.databaseFile = source + QStringLiteral(".db");
    return target;
}

QString makeConnectionString(Dialect dialect, const QString& server, const QString& catalog, const QString& login,
                             const QString& password)
{
    if (dialect == Dialect::Oracle)
        return QStringLiteral("Provider=MSDAORA.1;Data Source=%1/%2;User ID=%3;Password=%4")
            .arg(server, catalog, login, quoteConnectionValue(password));
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
        .arg(server, catalog, login, quoteConnectionValue(password));
}

} // namespace dbengine
