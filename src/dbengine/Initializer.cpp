#include "dbengine/Initializer.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/Logins.h"
#include "dbengine/Procedure.h"
#include "dbengine/SqlScript.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

namespace dbengine {

namespace {

const char* const kEngineSchema = R"sql(
CREATE TABLE ENG_LOGINS (
    LOGIN         TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    PASSWORD_HASH TEXT NOT NULL
);
CREATE TABLE ENG_PROCEDURES (
    NAME        TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    SOURCE_FILE TEXT NOT NULL,
    DEFINITION  TEXT NOT NULL
);
CREATE TABLE ENG_SETTINGS (
    NAME  TEXT NOT NULL PRIMARY KEY,
    VALUE TEXT
);
CREATE VIEW NLS_DATABASE_PARAMETERS AS
    SELECT NAME AS PARAMETER, VALUE FROM ENG_SETTINGS WHERE NAME LIKE 'NLS\_%' ESCAPE '\';
INSERT INTO ENG_SETTINGS (NAME, VALUE) VALUES
    ('NLS_LANGUAGE', 'BRAZILIAN PORTUGUESE'),
    ('NLS_TERRITORY', 'BRAZIL'),
    ('NLS_DATE_FORMAT', 'DD/MM/YYYY'),
    ('NLS_NUMERIC_CHARACTERS', ',.'),
    ('NLS_NCHAR_CHARACTERSET', 'AL16UTF16');
)sql";

[[noreturn]] void fail(const QString& message)
{
    throw InitError(message.toStdString());
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot be read").arg(path));
    return QString::fromUtf8(file.readAll());
}

QStringList sqlFiles(const QString& folder, bool recursive)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

void run(DatabaseHandle& handle, const QString& sql, const QString& origin)
{
    try {
        runScript(handle.db(), sql, origin);
    } catch (const std::runtime_error& error) {
        fail(QString::fromUtf8(error.what()));
    }
}

// Prepares each statement of a procedure against the schema, so that a misspelt table,
// column or parameter shows now and not at the first call. A statement after one that
// creates a table may use that table, which does not exist yet: it is left unchecked.
void checkStatements(sqlite3* db, const ProcedureDefinition& definition, const QString& origin)
{
    bool createsTables = false;
    for (const QString& statement : definition.statements) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = statement.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            if (createsTables && message.startsWith(QLatin1String("no such table")))
                continue;
            fail(QStringLiteral("%1: %2 in: %3").arg(origin, message, statement));
        }
        for (int i = 1; stmt && i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            if (!name || definition.parameterIndex(name) < 0) {
                const QString undeclared = QString::fromUtf8(name ? name : "?"); // before the statement goes
                sqlite3_finalize(stmt);
                fail(QStringLiteral("%1: %2 is not a declared parameter").arg(origin, undeclared));
            }
        }
        sqlite3_finalize(stmt);
        createsTables = createsTables || firstKeyword(statement) == QLatin1String("CREATE");
    }
}

void loadProcedures(DatabaseHandle& handle, const QString& folder)
{
    QHash<QString, QString> origins; // upper-case name -> file
    for (const QString& path : sqlFiles(folder, true)) {
        const QString origin = QDir(folder).relativeFilePath(path);
        const QString source = readText(path);
        ProcedureDefinition definition;
        try {
            definition = parseProcedure(source);
        } catch (const ProcedureSyntaxError& error) {
            fail(QStringLiteral("procedures/%1: %2").arg(origin, QString::fromUtf8(error.what())));
        }
        const QString key = definition.name.toUpper();
        if (origins.contains(key))
            fail(QStringLiteral("procedures/%1: %2 is already defined in %3").arg(origin, definition.name, origins[key]));
        origins.insert(key, origin);
        checkStatements(handle.db(), definition, QStringLiteral("procedures/") + origin);

        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle.db(), "INSERT INTO ENG_PROCEDURES (NAME, SOURCE_FILE, DEFINITION) VALUES (?1, ?2, ?3)",
                           -1, &stmt, nullptr);
        const QByteArray name = definition.name.toUtf8(), file = origin.toUtf8(), text = source.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            fail(QStringLiteral("procedures/%1: %2").arg(origin, QString::fromUtf8(sqlite3_errmsg(handle.db()))));
    }
}

void removeDatabaseFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

void build(DatabaseHandle& handle, const QString& sourceDir, const QString& login, const QString& password,
           const InitOptions& options)
{
    const QDir source(sourceDir);
    run(handle, QString::fromUtf8(kEngineSchema), QStringLiteral("engine schema"));
    run(handle,
        QStringLiteral("INSERT INTO ENG_SETTINGS (NAME, VALUE) VALUES ('NLS_CHARACTERSET', '%1')")
            .arg(QString(options.characterSet).replace(u'\'', QStringLiteral("''"))),
        QStringLiteral("character set"));
    for (const char* folder : {"schema", "views"}) {
        for (const QString& path : sqlFiles(source.filePath(QLatin1String(folder)), false))
            run(handle, readText(path), source.relativeFilePath(path));
    }
    loadProcedures(handle, source.filePath(QStringLiteral("procedures")));
    for (const QString& path : sqlFiles(source.filePath(QStringLiteral("data")), false))
        run(handle, readText(path), source.relativeFilePath(path));
    try {
        setLogin(handle.db(), login, password);
    } catch (const std::runtime_error& error) {
        fail(QString::fromUtf8(error.what()));
    }
}

} // namespace

void initDatabase(const QString& databaseFile, const QString& sourceDir, const QString& login,
                  const QString& password, const InitOptions& options)
{
    if (!QFileInfo(sourceDir).isDir())
        fail(QStringLiteral("%1: no database source folder").arg(sourceDir));
    if (QFileInfo::exists(databaseFile) && !options.replace)
        fail(QStringLiteral("%1: the database exists already").arg(databaseFile));
    QDir().mkpath(QFileInfo(databaseFile).absolutePath());
    const QString building = databaseFile + QStringLiteral(".new");
    removeDatabaseFiles(building);
    {
        QString error;
        const auto handle = DatabaseHandle::open(building, true, &error);
        if (!handle)
            fail(QStringLiteral("%1: %2").arg(building, error));
        try {
            handle->exec("BEGIN");
            build(*handle, sourceDir, login, password, options);
            if (!handle->exec("COMMIT", &error))
                fail(QStringLiteral("%1: %2").arg(building, error));
        } catch (...) {
            handle->exec("ROLLBACK");
            removeDatabaseFiles(building);
            throw;
        }
    } // closing the last connection folds the journal back into the file
    removeDatabaseFiles(databaseFile);
    if (!QFile::rename(building, databaseFile))
        fail(QStringLiteral("%1: cannot be written").arg(databaseFile));
}

} // namespace dbengine
