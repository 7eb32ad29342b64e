/*
 * Reads a registry export file once, on first use, into one process-wide table of keys by
 * upper-cased path, and answers key and value queries from it with Windows-style result codes.
 * Headings create or reuse a key, and value lines are parsed into typed Values under the current
 * heading. A file that is missing or unreadable is remembered as that result for every openKey.
 * forgetSettings empties the table, so the next query reads the file again. settingsProblem
 * reports the first bad line once.
 */
#include "platform/registry/Registry.h"

#include "platform/file/ReadFile.h"

#include <QFile>
#include <QFileInfo>

namespace registry {

namespace {

// What the file held when it was read: the values of every key, by upper-cased key path.
struct Settings {
    bool read = false;
    QString path;
    // Returned as it stands by every openKey until forgetSettings, without reading the file again.
    long openResult = Success; // FileNotFound, AccessDenied or Success
    QHash<QString, std::shared_ptr<KeyData>> keys;
    QString problem;           // the first bad line, until it is asked for
};

Settings& settings()
{
    // One copy for the whole process; forgetSettings replaces it with a fresh one so the next
    // query rereads the file.
    static Settings read;
    return read;
}

QString rootName(Root root)
{
    return root == Root::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

QString normalisedPath(QString path)
{
    path = path.trimmed().toUpper();
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

// Reads a "..." text with \\ and \" escapes starting at text[pos] == '"'; pos ends after it.
bool readQuoted(const QString& text, int& pos, QString& out)
{
    out.clear();
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        // A backslash takes the next character as it is; a backslash that is the last character is
        // kept as itself.
        if (c == QLatin1Char('\\') && pos + 1 < text.size()) {
            out += text[++pos];
        } else if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    // No closing quote: the text is refused and pos stands at its end.
    return false;
}

bool parseData(const QString& text, Value& value)
{
    if (text.startsWith(QLatin1Char('"'))) {
        int pos = 0;
        QString data;
        // Anything but blanks after the closing quote makes the whole line bad.
        if (!readQuoted(text, pos, data) || !text.mid(pos).trimmed().isEmpty())
            return false;
        value = {RegSz, data};
        return true;
    }
    if (text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        bool ok = false;
        // "dword:0000001f" gives 31; a number too big for 32 bits fails toUInt and the line is
        // bad.
        const uint number = text.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok)
            return false;
        value = {RegDword, QVariant::fromValue<quint32>(number)};
        return true;
    }
    if (text.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
        const int colon = text.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return false;
        int type = RegBinary;
        const QString kind = text.left(colon);
        if (kind.size() > 3) { // hex(N)
            bool ok = false;
            // "hex(2):41,00" gives kind "hex(2)", mid(4, 1) is "2", so the type is 2; plain "hex:"
            // keeps RegBinary.
            type = kind.mid(4, kind.size() - 5).toInt(&ok, 16);
            if (!ok || !kind.endsWith(QLatin1Char(')')))
                return false;
        }
        QByteArray bytes;
        // Empty pieces are skipped, so "hex:" gives no bytes and "01,,02" gives two.
        for (const QString& part : text.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const uint byte = part.trimmed().toUInt(&ok, 16);
            if (!ok || byte > 0xFF)
                return false;
            bytes.append(char(byte));
        }
        value = {type, bytes};
        return true;
    }
    return false;
}

// Reads the file into `into`: every section with its values; a line that cannot be
// understood is skipped and the first one is remembered.
void readSettings(Settings& into)
{
    into.read = true;
    into.path = settingsPath();
    QFile file;
    // A missing file is told apart from one that exists but cannot be opened.
    if (!QFileInfo::exists(into.path)) {
        into.openResult = FileNotFound;
        return;
    }
    if (!userfile::openToRead(file, into.path)) {
        into.openResult = AccessDenied;
        return;
    }
    // Only LF splits the lines; a CR before it is removed by trimmed below.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::shared_ptr<KeyData> section;
    auto bad = [&](int index) {
        if (into.problem.isEmpty())
            into.problem = QStringLiteral("O arquivo de configuração da máquina está corrompido: %1, linha %2")
                               .arg(into.path).arg(index + 1);
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line == QLatin1String("REGEDIT4")
            || line.startsWith(QLatin1String("Windows Registry Editor")))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                bad(i);
                section.reset(); // the values under a broken heading belong to no key
                continue;
            }
            // A heading that repeats reuses the same KeyData, so the values under both headings
            // add up.
            auto& key = into.keys[normalisedPath(line.mid(1, line.size() - 2))];
            if (!key)
                key = std::make_shared<KeyData>();
            section = key;
            continue;
        }
        // A value line: "Name"=data or @=data (the key's default value).
        QString name;
        int pos = 0;
        // "@" leaves the name empty, which is the name of the key's default value.
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else if (!line.startsWith(QLatin1Char('"')) || !readQuoted(line, pos, name)) {
            bad(i);
            continue;
        }
        const QString rest = line.mid(pos).trimmed();
        Value value;
        if (!rest.startsWith(QLatin1Char('=')) || !parseData(rest.mid(1).trimmed(), value)) {
            bad(i);
            continue;
        }
        // The first value of a name wins; values before any heading, or under a broken one, are
        // dropped.
        if (section && !section->values.contains(name.toUpper()))
            section->values.insert(name.toUpper(), value);
    }
}

const Settings& currentSettings()
{
    Settings& current = settings();
    if (!current.read)
        readSettings(current);
    return current;
}

} // namespace

QString settingsPath()
{
    const QString path = qEnvironmentVariable("QUOVEN_REGISTRY");
    return path.isEmpty() ? QStringLiteral("/etc/quoven/registry.reg") : path;
}

long openKey(Root root, const QString& subKey, std::uint32_t /*accessMask*/, Key& result)
{
    result.reset();
    const Settings& read = currentSettings();
    if (read.openResult != Success)
        return read.openResult;
    // The root name is joined to subKey and normalised the way headings are: CurrentUser with
    // "Software\X" finds "HKEY_CURRENT_USER\SOFTWARE\X".
    const auto key = read.keys.constFind(normalisedPath(rootName(root) + QLatin1Char('\\') + subKey));
    if (key == read.keys.constEnd())
        return FileNotFound;
    result = *key;
    return Success;
}

QString settingsProblem()
{
    currentSettings();
    QString problem;
    // The swap empties the stored text, so a second call returns nothing until forgetSettings and
    // a new read.
    problem.swap(settings().problem);
    return problem;
}

void forgetSettings()
{
    settings() = Settings();
}

long queryValueInfo(const Key& key, const QString& valueName, int& type, int& size)
{
    if (!key)
        return InvalidHandle;
    const auto it = key->values.constFind(valueName.toUpper());
    if (it == key->values.constEnd())
        return FileNotFound;
    type = it->type;
    switch (it->type) {
    case RegSz:
    case RegExpandSz:
        // Text is counted in UTF-8 bytes plus a terminating zero: "abc" gives 4, "é" gives 3.
        size = int(it->data.toString().toUtf8().size()) + 1;
        break;
    case RegDword:
        size = 4;
        break;
    default:
        // Binary and hex(N) data: the number of bytes held.
        size = int(it->data.toByteArray().size());
    }
    return Success;
}

long queryValue(const Key& key, const QString& valueName, Value& value)
{
    if (!key)
        return InvalidHandle;
    const auto it = key->values.constFind(valueName.toUpper());
    if (it == key->values.constEnd())
        return FileNotFound;
    value = *it;
    return Success;
}

long closeKey(Key& key)
{
    if (!key)
        return InvalidHandle;
    // Only this handle is dropped; the table read from the file keeps the key.
    key.reset();
    return Success;
}

} // namespace registry
