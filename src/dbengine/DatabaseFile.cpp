#include "dbengine/DatabaseFile.h"

#include "dbengine/Initializer.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace dbengine {

namespace {

constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

[[noreturn]] void fail(const QString& message)
{
    throw InitError(message.toStdString());
}

bool hasJournals(const QString& databaseFile)
{
    for (const char* suffix : kJournals) {
        if (QFileInfo::exists(databaseFile + QLatin1String(suffix)))
            return true;
    }
    return false;
}

// Folds the journals beside an old database into it and removes them, in SQLite's way:
// leaving the write-ahead log (journal_mode DELETE) needs the database to itself, so a
// connection of another program makes it fail at once (no busy wait is set). Journals beside
// a file that is no database hold nothing to keep and are removed.
void settle(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QByteArray mode;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW)
                mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rc = sqlite3_finalize(statement);
        }
    }
    const QString error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    if (rc == SQLITE_NOTADB) {
        for (const char* suffix : kJournals)
            QFile::remove(databaseFile + QLatin1String(suffix));
        return;
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        fail(QStringLiteral("%1: the database is open in another program; it was not replaced").arg(databaseFile));
    if (rc != SQLITE_OK)
        fail(QStringLiteral("%1: %2; it was not replaced").arg(databaseFile, error));
    if (mode != "delete" || hasJournals(databaseFile))
        fail(QStringLiteral("%1: its journal could not be folded into it; it was not replaced").arg(databaseFile));
}

// Puts what is written to `path` (a file or a folder) on the disk; 0, or the error.
int sync(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

void replaceDatabaseFile(const QString& made, const QString& databaseFile)
{
    const QByteArray from = QFile::encodeName(made);
    const QByteArray to = QFile::encodeName(databaseFile);
    if (const int error = sync(from, O_RDONLY))
        fail(QStringLiteral("%1: %2").arg(made, QString::fromLocal8Bit(std::strerror(error))));
    if (QFileInfo::exists(databaseFile) && hasJournals(databaseFile))
        settle(databaseFile);
    if (::rename(from.constData(), to.constData()) != 0)
        fail(QStringLiteral("%1: cannot be written: %2; the database there is as it was")
                 .arg(databaseFile, QString::fromLocal8Bit(std::strerror(errno))));
    sync(QFile::encodeName(QFileInfo(databaseFile).absolutePath()), O_RDONLY | O_DIRECTORY);
}

} // namespace dbengine
