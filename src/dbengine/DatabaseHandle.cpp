#include "dbengine/DatabaseHandle.h"

#include "dbengine/OpenedDatabases.h"
#include "dbengine/ProgressHook.h"
#include "dbengine/SessionLock.h"
#include "dbengine/StatementJournal.h"
#include "dbengine/UntilExit.h"

#include "dbengine/dialect/Comparison.h"
#include "dbengine/dialect/Dialect.h"

#include <QDateTime>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>
#include <sqlite3.h>
#include <sys/stat.h>

namespace dbengine {

namespace {

// RAISE_ERROR('text'): a procedure refuses the call. The text is kept on the handle, so
// the failure is told apart from SQLite's own whatever the statement around it was.
void raiseError(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* raised = static_cast<std::optional<QString>*>(sqlite3_user_data(context));
    const auto* text = argc > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(argv[0])) : nullptr;
    *raised = QString::fromUtf8(text ? text : "");
    sqlite3_result_error(context, text ? text : "", -1);
}

std::atomic<bool> lockWaitsEnded{false};

// The wait of a connection whose time-out nobody set.
std::atomic<qint64> defaultLockWaitMs{30000};

// The lock-wait hook and the thread it serves: the other threads' commands only wait.
struct WaitHook {
    std::mutex mutex;
    std::function<void()> hook;
    Qt::HANDLE thread = nullptr;
};

// Null, as the progress hook below, once the program's end destroyed it: a statement run
// later (a transaction rolled back as a global lets go of its session) has no hook.
WaitHook* waitHook()
{
    return UntilExit<WaitHook>::get();
}

// The progress hook and the thread it serves: the other threads' commands never call it.
struct ProgressHook {
    std::atomic<bool> set{false};
    std::atomic<Qt::HANDLE> thread{nullptr};
    std::function<bool()> hook;
};

ProgressHook* progressHook()
{
    return UntilExit<ProgressHook>::get();
}

// How many steps of the database pass between two calls of the progress hook: often
// enough that even a small search is seen and a cancel is heard at once.
constexpr int kProgressSteps = 1000;

int progress(void*)
{
    ProgressHook* h = progressHook();
    if (!h || !h->set.load(std::memory_order_relaxed) || h->thread.load() != QThread::currentThreadId())
        return 0;
    return h->hook() ? 0 : 1;
}

} // namespace

void setProgressHook(std::function<bool()> hook)
{
    ProgressHook* h = progressHook();
    if (!h)
        return;
    h->set = false;
    h->hook = std::move(hook);
    h->thread = h->hook ? QThread::currentThreadId() : nullptr;
    h->set = bool(h->hook);
}

int DatabaseHandle::busy(void* data, int attempt)
{
    auto* handle = static_cast<DatabaseHandle*>(data);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (attempt == 0)
        handle->m_waitStarted = now;
    if (lockWaitsEnded)
        return 0;
    const qint64 waited = now - handle->m_waitStarted;
    const qint64 limit = handle->m_lockTimeoutMs < 0 ? defaultLockWaitMs.load() : handle->m_lockTimeoutMs;
    if (limit > 0 && waited >= limit)
        return 0;
    // Short naps first, so that a lock held for an instant costs an instant.
    QThread::msleep(attempt < 10 ? 1 : attempt < 50 ? 5 : 20);
    if (attempt % 5 == 4) {
        std::function<void()> hook;
        if (WaitHook* h = waitHook()) {
            std::lock_guard lock(h->mutex);
            if (h->thread == QThread::currentThreadId())
                hook = h->hook;
        }
        if (hook)
            hook();
    }
    return 1;
}

void endLockWaits()
{
    lockWaitsEnded = true;
}

void setDefaultLockWait(int milliseconds)
{
    defaultLockWaitMs = std::max(1, milliseconds);
}

void setLockWaitHook(std::function<void()> hook)
{
    WaitHook* h = waitHook();
    if (!h)
        return;
    std::lock_guard lock(h->mutex);
    h->hook = std::move(hook);
    h->thread = h->hook ? QThread::currentThreadId() : nullptr;
}

std::unique_ptr<DatabaseHandle> DatabaseHandle::open(const QString& path, bool create, QString* error, int* result)
{
    setUpStatementJournals();
    std::unique_ptr<DatabaseHandle> handle(new DatabaseHandle);
    handle->m_path = path;
    const auto failed = [&] {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(handle->m_db));
        if (result)
            *result = sqlite3_errcode(handle->m_db) & 0xff;
        return nullptr;
    };
    // The session's lock first: a tool that holds the file alone (an upgrade) is waited for as
    // its SQLite locks are, and the file locked is the one SQLite then opens under that name.
    const QByteArray file = path.toUtf8();
    const auto session = [&] {
        int failure = 0;
        handle->m_session = SessionLock::take(file, SessionLock::Mode::Shared, failure,
                                              [&](int attempt) { return busy(handle.get(), attempt) != 0; });
        return failure != EWOULDBLOCK;
    };
    if (!create && !session()) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY));
        if (result)
            *result = SQLITE_BUSY;
        return nullptr;
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.constData(), &handle->m_db, flags, nullptr) != SQLITE_OK)
        return failed();
    // A file made now is nobody else's yet.
    if (create)
        session();
    // A file that cannot be locked (no plain file) fails on its first read below.
    struct stat opened {};
    if (handle->m_session) {
        opened.st_dev = handle->m_session->device();
        opened.st_ino = handle->m_session->inode();
        rememberDatabase(handle->m_db, opened);
    } else if (::stat(file.constData(), &opened) == 0) {
        rememberDatabase(handle->m_db, opened);
    }
    // What no command of the program needs and a statement could misuse: loading code into
    // the process, putting another tokenizer (a pointer) in place of a full-text one,
    // writing the schema or the file's pages by hand, and functions in views and triggers
    // that SQLite does not know to be harmless.
    for (const auto& [option, value] : {std::pair{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}, std::pair{SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
                                        std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}}) {
        if (sqlite3_db_config(handle->m_db, option, value, nullptr) != SQLITE_OK)
            return failed();
    }
    sqlite3_extended_result_codes(handle->m_db, 1);
    sqlite3_busy_handler(handle->m_db, &DatabaseHandle::busy, handle.get());
    sqlite3_progress_handler(handle->m_db, kProgressSteps, progress, nullptr);
    sqlite3_create_function_v2(handle->m_db, "RAISE_ERROR", -1, SQLITE_UTF8, &handle->m_raised, raiseError,
                               nullptr, nullptr, nullptr);
    registerDatabaseSql(handle->m_db);
    // A file that is no database fails here, on its first read, and so does one that another
    // program keeps locked.
    if (!handle->exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;"))
        return failed();
    return handle;
}

DatabaseHandle::~DatabaseHandle()
{
    sqlite3_close_v2(m_db);
}

int DatabaseHandle::holdAlone(QString* error)
{
    // Refused at once: the other connections keep their locks for as long as they are open.
    sqlite3_busy_handler(m_db, nullptr, nullptr);
    const bool held = exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", error);
    const int code = held ? SQLITE_OK : sqlite3_errcode(m_db) & 0xff;
    sqlite3_busy_handler(m_db, &DatabaseHandle::busy, this);
    if (!held) {
        exec("ROLLBACK");
        exec("PRAGMA locking_mode = NORMAL");
    }
    return code;
}

std::optional<QString> DatabaseHandle::takeRaised()
{
    std::optional<QString> raised;
    raised.swap(m_raised);
    return raised;
}

void DatabaseHandle::clearRaised()
{
    m_raised.reset();
}

bool DatabaseHandle::exec(const char* sql, QString* error)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return false;
}

} // namespace dbengine
