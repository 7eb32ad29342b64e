/*
 * Builds a throwaway database for a figure, inside a QTemporaryDir, from a database source folder,
 * and keeps a raw SQLite connection on the same file. The constructor initializes the file through
 * the engine with the login "bench" and a random password, then opens the raw connection.
 * connectionString and openSession give the engine's route to the same file, with that password.
 * replaceWith swaps in a copy of a database kept by another run and brings it to this run's source
 * and login.
 */
#include "BenchDatabase.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/Initializer.h"
#include "dbengine/Logins.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>
#include <stdexcept>

BenchDatabase::BenchDatabase(const QString& source)
    : m_source(source.isEmpty() ? QStringLiteral(QUOVEN_SOURCE_TREE "/bench/database") : source)
    , m_password(QString::number(QRandomGenerator::system()->generate64(), 36))
{
    dbengine::initDatabase(file(), m_source, QStringLiteral("bench"), m_password);
    if (sqlite3_open(file().toUtf8().constData(), &m_raw) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_raw));
}

QString BenchDatabase::file() const
{
    // The file lies in the dados folder under the temporary folder, which is the folder
    // connectionString names.
    return QDir(m_folder.path()).filePath(QStringLiteral("dados/bench.db"));
}

void BenchDatabase::replaceWith(const QString& kept)
{
    // The raw connection is closed before the file is removed and replaced.
    sqlite3_close_v2(m_raw);
    m_raw = nullptr;
    QFile::remove(file());
    // The copy's permissions are set to owner read and write, so the copied file can be written.
    if (!QFile::copy(kept, file()) || !QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("the kept database cannot be copied");
    dbengine::upgradeDatabase(file(), m_source);
    if (sqlite3_open(file().toUtf8().constData(), &m_raw) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_raw));
    // The kept copy came from a run with another password, so this run's login is set on it.
    dbengine::setLogin(m_raw, QStringLiteral("bench"), m_password);
}

BenchDatabase::~BenchDatabase()
{
    sqlite3_close_v2(m_raw);
}

QString BenchDatabase::connectionString(dbengine::Dialect dialect) const
{
    return dbengine::makeConnectionString(dialect, QStringLiteral("dados"), QStringLiteral("bench"),
                                          QStringLiteral("bench"), m_password);
}

std::shared_ptr<dbengine::Session> BenchDatabase::openSession(dbengine::Dialect dialect) const
{
    return dbengine::Session::open(connectionString(dialect), m_folder.path());
}

void BenchDatabase::exec(const char* sql) const
{
    char* message = nullptr;
    if (sqlite3_exec(m_raw, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}
