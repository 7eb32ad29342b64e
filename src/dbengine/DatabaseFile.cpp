#include "dbengine/DatabaseFile.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/Initializer.h"
#include "dbengine/SessionLock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace dbengine {

namespace {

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

// Removes journals of a database that nobody else has open; their removal's cause when one
// cannot be removed.
void removeJournals(const QString& databaseFile, std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes) {
        const QString journal = databaseFile + QLatin1String(suffix);
        if (::unlink(QFile::encodeName(journal).constData()) != 0 && errno != ENOENT)
            fail(QStringLiteral("%1: its journal %2 cannot be removed: %3; it was not replaced")
                     .arg(databaseFile, journal, QString::fromLocal8Bit(std::strerror(errno))));
    }
}

// Folds the journals beside an old database into it and removes them, its journal mode
// untouched. The connection holds the file alone from its first read (the exclusive locking
// mode): another program's connection, even an idle one, makes that read busy (no busy wait
// is set) and the database is refused as it was. The read rolls back what a killed program
// left in a rollback journal and takes up what a write-ahead log holds; the log's index and
// the rolled-back journal then hold nothing the file needs and are removed first, so that a
// journal that cannot be removed (named with its cause) leaves the file and its log as they
// were; a checkpoint moves the log's pages into the file and the emptied log goes last, where
// SQLite's last connection would have removed it. Journals beside a file that is no database
// hold nothing to keep and are removed.
void settle(const QString& databaseFile)
{
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close_v2);
    // Its close folds and removes nothing on its own: a refusal leaves the files as they were.
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db.get(), "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT COUNT(*) FROM sqlite_schema; COMMIT",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_NOTADB) {
        removeJournals(databaseFile, {"-shm", "-journal", "-wal"});
        return;
    }
    if (rc == SQLITE_OK) {
        removeJournals(databaseFile, {"-shm", "-journal"});
        rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        fail(QStringLiteral("%1: the database is open in another program; it was not replaced").arg(databaseFile));
    if (rc != SQLITE_OK)
        fail(QStringLiteral("%1: %2; it was not replaced")
                 .arg(databaseFile, QString::fromUtf8(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc))));
    if (QFileInfo(databaseFile + QStringLiteral("-wal")).size() == 0)
        removeJournals(databaseFile, {"-wal"});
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

// The first value of a statement's first row, the statement run to its end: a pragma that
// changes the file commits only there, after its answer. Nothing, with SQLite's message in
// `error`, when any step fails.
std::optional<QByteArray> firstValue(sqlite3* db, const char* sql, QString& error)
{
    sqlite3_stmt* statement = nullptr;
    std::optional<QByteArray> value;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!value)
                value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    if (rc != SQLITE_DONE) {
        value.reset();
        error = QString::fromUtf8(sqlite3_errmsg(db));
    }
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

void replaceDatabaseFile(const QString& made, const QString& databaseFile, const std::function<void()>& beforeInstalling)
{
    const QByteArray from = QFile::encodeName(made);
    const QByteArray to = QFile::encodeName(databaseFile);
    // A journal still beside the closed file holds pages the file lacks.
    if (hasJournals(made))
        fail(QStringLiteral("%1: its journal stayed beside it").arg(made));
    if (const int error = sync(from, O_RDONLY))
        fail(QStringLiteral("%1: %2").arg(made, QString::fromLocal8Bit(std::strerror(error))));
    // Held alone until the new file is in its place: a program that has the old one open holds
    // its session's lock even where its SQLite locks went (a close of a descriptor of the file
    // in that program drops them), and one that opens it now waits for the new one.
    int refused = 0;
    const auto alone = SessionLock::take(to, SessionLock::Mode::Alone, refused);
    if (refused == EWOULDBLOCK)
        fail(QStringLiteral("%1: the database is open in another program; it was not replaced").arg(databaseFile));
    if (QFileInfo::exists(databaseFile) && hasJournals(databaseFile))
        settle(databaseFile);
    if (beforeInstalling)
        beforeInstalling();
    if (::rename(from.constData(), to.constData()) != 0)
        fail(QStringLiteral("%1: cannot be written: %2; the database there is as it was")
                 .arg(databaseFile, QString::fromLocal8Bit(std::strerror(errno))));
    sync(QFile::encodeName(QFileInfo(databaseFile).absolutePath()), O_RDONLY | O_DIRECTORY);
}

} // namespace dbengine
