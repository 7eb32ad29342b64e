#include "quoven-db/DemoAliases.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/Initializer.h"
#include "platform/file/Replacement.h"
#include "platform/folder/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

using dbengine::InitError;

// Texts that the program finds wherever they stand in a connection string, inside a quoted
// value as well: the alias resolver and the report data sources end the string at its
// replica option; the client reads its VERSAO and STARTLOG options and decides the
// provider, and with it the dialect, by these words.
constexpr const char* kReadAnywhere[] = {";replica=", "VERSAO", "STARTLOG", "SQLOLEDB", "MSDAORA", "ORACLE"};

// A value of the alias lines, in the order the lines hold them, and the keys written after
// it: the report connection takes a key's value from the first place its name stands.
struct LineValue {
    const char* what;
    QString text;
    QStringList keysAfter;
};

// Why `value` cannot stand in an alias line; empty when it can (a ";", a quote or blanks
// around it are quoted).
QString refusal(const LineValue& value, bool codePage)
{
    if (value.text.contains(u'\r') || value.text.contains(u'\n'))
        return QStringLiteral("it holds a line end");
    QStringList words;
    for (const char* word : kReadAnywhere)
        words << QLatin1String(word);
    for (const QString& word : words + value.keysAfter) {
        if (value.text.contains(word, Qt::CaseInsensitive))
            return QStringLiteral("it holds \"%1\", which the program reads wherever it stands in a connection string").arg(word);
    }
    if (const auto outside = codePage ? outsideCodePage(value.text) : std::nullopt)
        return QStringLiteral("the file's code page (Windows-1252) has no \"%1\"").arg(*outside);
    return {};
}

} // namespace

AliasesFile::AliasesFile(const QString& programFolder, const QString& server, const QString& catalog,
                         const QString& login, const QString& password)
    : m_path(QDir(programFolder).filePath(QStringLiteral("dbconfig.cfg")))
{
    using dbengine::Dialect;
    QByteArray kept;             // the other lines, byte for byte
    QByteArray lineEnd = "\r\n"; // the file's own, when it has one
    bool codePage = false;
    QFile file(m_path);
    if (file.exists()) {
        // The other aliases are written back: a file that cannot be read is left alone.
        if (!file.open(QIODevice::ReadOnly))
            throw InitError(QStringLiteral("%1 cannot be read: %2").arg(m_path, file.errorString()).toStdString());
        const ConfigText read = readConfigText(file.readAll());
        if (file.error() != QFileDevice::NoError)
            throw InitError(QStringLiteral("%1 cannot be read: %2").arg(m_path, file.errorString()).toStdString());
        codePage = read.codePage;
        const auto ended = [](const QByteArray& line) { return line.endsWith('\n') || line.endsWith('\r'); };
        if (const QByteArray first = read.written.value(0); ended(first))
            lineEnd = first.endsWith("\r\n") ? first.right(2) : first.right(1);
        kept = read.byteOrderMark;
        for (qsizetype i = 0; i < read.lines.size(); ++i) {
            const QString alias = configAlias(read.lines[i]).toUpper();
            if (alias == QLatin1String("QUOVEN_SQL") || alias == QLatin1String("QUOVEN_ORA"))
                continue;
            kept += read.written[i];
            if (!ended(read.written[i]))
                kept += lineEnd; // the last line, left open
        }
    }
    const LineValue values[] = {
        {"the server folder", server, {QStringLiteral("Initial Catalog"), QStringLiteral("User ID"), QStringLiteral("Password")}},
        {"the catalog", catalog, {QStringLiteral("User ID"), QStringLiteral("Password")}},
        {"the login", login, {QStringLiteral("Password")}},
        {"the password", password, {}},
    };
    for (const LineValue& value : values) {
        if (const QString why = refusal(value, codePage); !why.isEmpty())
            throw InitError(QStringLiteral("%1 cannot be written to %2: %3; nothing was changed")
                                .arg(QLatin1String(value.what), m_path, why)
                                .toStdString());
    }
    const QString end = QString::fromLatin1(lineEnd);
    m_content = kept
        + configBytes(QStringLiteral("QUOVEN_SQL#") + dbengine::makeConnectionString(Dialect::SqlServer, server, catalog, login, password)
                          + end + QStringLiteral("QUOVEN_ORA#")
                          + dbengine::makeConnectionString(Dialect::Oracle, server, catalog, login, password) + end,
                      codePage);
}

void AliasesFile::write() const
{
    try {
        userfile::replacePrivate(m_path, m_content);
    } catch (const userfile::Failure& failure) {
        throw InitError(QStringLiteral("%1 cannot be written: %2; it is as it was").arg(m_path, failure.cause()).toStdString());
    }
}
