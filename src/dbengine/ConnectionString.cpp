/*
 * Splits ADO-style connection strings into name=value pieces and reads them back. It maps the
 * provider to a dialect, resolves the data source and catalog into a server folder and a database
 * file, and builds such strings from parts. piecesOf is the one parser: lastValue and
 * connectionValue both scan its pieces from the end, so a repeated key yields its last value.
 * makeConnectionString quotes each value through quoteConnectionValue, whose quoting is the form
 * piecesOf reads back.
 */
#include "dbengine/ConnectionString.h"

#include <QDir>
#include <QFileInfo>

namespace dbengine {

namespace {

struct Piece {
    QString name;
    QString value;
};

// The "name=value" pieces of a connection string, in order: a value runs up to the next
// ";", or is a quoted text in which a doubled quote is one.
std::vector<Piece> piecesOf(const QString& text)
{
    std::vector<Piece> pieces;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(u'=', at);
        const qsizetype semicolon = text.indexOf(u';', at);
        // Text after the last "=" is dropped, so a trailing fragment without "=" yields no piece.
        if (equals < 0)
            break;
        // A fragment such as "abc;" before "Data Source=x" is skipped whole.
        if (semicolon >= 0 && semicolon < equals) { // a piece without "="
            at = semicolon + 1;
            continue;
        }
        Piece piece{text.mid(at, equals - at).trimmed(), {}};
        qsizetype start = equals + 1;
        // Only spaces are skipped here; the name was already trimmed, and an unquoted value is
        // trimmed below.
        while (start < text.size() && text[start] == u' ')
            ++start;
        qsizetype next;
        // Example: 'a''b' reads as a'b; a quote never closed takes the rest of the text as the
        // value.
        if (start < text.size() && (text[start] == u'"' || text[start] == u'\'')) {
            const QChar quote = text[start];
            next = start + 1;
            while (next < text.size()) {
                if (text[next] == quote) {
                    if (next + 1 < text.size() && text[next + 1] == quote) {
                        piece.value += quote;
                        next += 2;
                        continue;
                    }
                    ++next;
                    break;
                }
                piece.value += text[next++];
            }
            // Anything between the closing quote and the next ";" is discarded: "x" y; gives x.
            const qsizetype end = text.indexOf(u';', next);
            next = end < 0 ? text.size() : end + 1;
        } else {
            const qsizetype end = text.indexOf(u';', start);
            piece.value = text.mid(start, (end < 0 ? text.size() : end) - start).trimmed();
            next = end < 0 ? text.size() : end + 1;
        }
        pieces.push_back(std::move(piece));
        at = next;
    }
    return pieces;
}

// The value of the last piece named by any of `keys` (synonyms of one key): a key given
// twice takes its last value, as ADO reads a connection string.
QString lastValue(const QString& connectionString, std::initializer_list<const char*> keys)
{
    const std::vector<Piece> pieces = piecesOf(connectionString);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        for (const char* key : keys)
            if (it->name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                return it->value;
    }
    return {};
}

} // namespace

QString quoteConnectionValue(const QString& value)
{
    // "abc" comes back as it is; " a;b" becomes " a;b" between double quotes, with its leading
    // blank kept.
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') && value.trimmed() == value)
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString connectionValue(const QString& connectionString, const QString& key)
{
    const std::vector<Piece> pieces = piecesOf(connectionString);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (it->name.compare(key, Qt::CaseInsensitive) == 0)
            return it->value;
    return {};
}

Dialect dialectOf(const QString& connectionString)
{
    // The provider is searched anywhere in the string, password included. SQLOLEDB is tested
    // first, so a string naming both providers is SQL Server.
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
    target.dataSource = lastValue(connectionString, {"Data Source", "Server", "Address"});
    target.catalog = lastValue(connectionString, {"Initial Catalog", "Database"});
    target.login = lastValue(connectionString, {"User ID", "UID", "User"});
    target.password = lastValue(connectionString, {"Password", "PWD"});

    if (target.dataSource.isEmpty())
        return target; // no server at all: serverFolder stays empty

    const QDir base(baseFolder);
    // A relative data source is taken from baseFolder and cleaned, so "../srv" with base /app/bin
    // becomes /app/srv.
    const QString source = QDir::cleanPath(base.absoluteFilePath(target.dataSource));
    if (!target.catalog.isEmpty()) {
        target.serverFolder = source;
        // The catalog is appended as written; a catalog holding a path is not rejected here.
        target.databaseFile = QDir(source).filePath(target.catalog + QStringLiteral(".db"));
        return target;
    }
    // Example: source /data/base, with no such file, gives folder /data and file /data/base.db. An
    // existing file, or a name already ending in ".db", is kept as it is.
    target.serverFolder = QFileInfo(source).absolutePath();
    target.databaseFile = source;
    if (!QFileInfo(source).isFile() && !source.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        target.databaseFile = source + QStringLiteral(".db");
    return target;
}

QString makeConnectionString(Dialect dialect, const QString& server, const QString& catalog, const QString& login,
                             const QString& password)
{
    // Data Source is "server/catalog" with no catalog key, so parseConnectionString reads it back
    // as the file path and adds ".db".
    if (dialect == Dialect::Oracle)
        return QStringLiteral("Provider=MSDAORA.1;Data Source=%1;User ID=%2;Password=%3")
            .arg(quoteConnectionValue(server + u'/' + catalog), quoteConnectionValue(login), quoteConnectionValue(password));
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
        .arg(quoteConnectionValue(server), quoteConnectionValue(catalog), quoteConnectionValue(login),
             quoteConnectionValue(password));
}

} // namespace dbengine
