#include "dbengine/DatabaseFile.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/Initializer.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace dbengine {

namespace {

constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

[[noreturn]] void fail(const QString& message)
{
    throw InitError(message.toStdString());
}

bool hasJournals(const QString& databaseFile, std::initializer_list<const char*> suffixes = {"-wal", "-shm", "-journal"})
{
    for (const char* suffix : suffixes) {
        if (QFileInfo::exists(databaseFile + QLatin1String(suffix)))
            return true;
    }
    return false;
}

// Folds the journals beside an old database into it and has SQLite remove them, its journal
// mode untouched: the first read rolls back what a killed program left in a rollback journal
// and takes up what a write-ahead log holds, a checkpoint moves the log's pages into the
// file, and the last connection to close removes the log and its index. Another program's
// connection makes the checkpoint busy (no busy wait is set) or keeps the log beside the
// file: the database is then refused. Journals beside a file that is no database hold
// nothing to keep and are removed.
void settle(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    const QString error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    if (rc == SQLITE_NOTADB) {
        for (const char* suffix : kJournals)
            QFile::remove(databaseFile + QLatin1String(suffix));
        return;
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED || (rc == SQLITE_OK && hasJournals(databaseFile, {"-wal", "-shm"})))
        fail(QStringLiteral("%1: the database is open in another program; it was not replaced").arg(databaseFile));
    if (rc != SQLITE_OK)
        fail(QStringLiteral("%1: %2; it was not replaced").arg(databaseFile, error));
    if (hasJournals(databaseFile))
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

// The first value of a statement's first row; nothing, with SQLite's message in `error`, when
// the statement fails.
std::optional<QByteArray> firstValue(sqlite3* db, const char* sql, QString& error)
{
    sqlite3_stmt* statement = nullptr;
    std::optional<QByteArray> value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    else
        error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return value;
}

} // namespace

void finishNewDatabase(DatabaseHandle& handle)
{
    QString error;
    const auto check = firstValue(handle.db(), "PRAGMA quick_check", error);
    if (!check || *check != "ok")
        fail(QStringLiteral("%1: %2").arg(handle.path(), check ? QString::fromUtf8(*check) : error));
    // Asked for a mode it cannot take, SQLite answers with the mode it keeps.
    const auto mode = firstValue(handle.db(), "PRAGMA journal_mode = WAL", error);
    if (!mode || *mode != "wal")
        fail(QStringLiteral("%1: %2").arg(handle.path(), mode ? QStringLiteral("the write-ahead log cannot be used") : error));
}

void replaceDatabaseFile(const QString& made, const QString& databaseFile)
{
    const QByteArray from = QFile::encodeName(made);
    const QByteArray to = QFile::encodeName(databaseFile);
    // A journal still beside the closed file holds pages the file lacks.
    if (hasJournals(made))
        fail(QStringLiteral("%1: its journal stayed beside it").arg(made));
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
