#pragma once

#include <QString>
#include <memory>
#include <optional>

struct sqlite3;

namespace dbengine {

class SessionLock;

// One SQLite connection to a database file, set up as the engine needs it (the file itself
// keeps the write-ahead log its maker chose, see finishNewDatabase): a wait for the locks of
// other connections so that two processes can share the file, foreign keys enforced, and
// the engine's SQL functions (RAISE_ERROR, the dialect functions, the collations)
// registered; the program's lock of the file for as long as the connection is open
// (SessionLock); loading code, replacing a full-text tokenizer and writing the schema by hand
// switched off, and the schema trusted with harmless functions only.
class DatabaseHandle {
public:
    // Opens an existing file (or creates it when `create`, in the rollback journal's mode);
    // nullptr when SQLite cannot open it, with its message in `error` and its primary result
    // code in `result` (SQLITE_BUSY: another connection kept the file locked past the wait).
    static std::unique_ptr<DatabaseHandle> open(const QString& path, bool create, QString* error = nullptr,
                                                int* result = nullptr);
    ~DatabaseHandle();
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;

    sqlite3* db() const { return m_db; }
    const QString& path() const { return m_path; }

    // The text of a RAISE_ERROR that made the last statement fail, taken once.
    std::optional<QString> takeRaised();
    void clearRaised();
    void setRaised(const QString& text) { m_raised = text; }

    // How long a statement waits for another connection's lock: 0 until it is free (or
    // endLockWaits()), else that many seconds. Until it is set, and again after
    // resetLockTimeout(), the wait is bounded (setDefaultLockWait).
    void setLockTimeout(int seconds) { m_lockTimeoutMs = qint64(seconds) * 1000; }
    void resetLockTimeout() { m_lockTimeoutMs = -1; }

    // Takes the database for this connection alone, at once and until it closes: every other
    // connection, of this program or another, is then refused. SQLITE_OK; SQLITE_BUSY while
    // another connection has it open (in the write-ahead log's mode a connection holds a
    // shared lock on the file from its first read until it closes); another code, with
    // SQLite's message in `error`, when the file cannot be taken at all.
    int holdAlone(QString* error = nullptr);

    // Runs SQL that returns no rows; false with SQLite's message in `error` on failure.
    bool exec(const char* sql, QString* error = nullptr);

private:
    DatabaseHandle() = default;
    static int busy(void* handle, int attempt);

    sqlite3* m_db = nullptr;
    std::unique_ptr<SessionLock> m_session; // let go after the connection closed
    QString m_path;
    std::optional<QString> m_raised;
    qint64 m_lockTimeoutMs = -1; // below 0: the default wait
    qint64 m_waitStarted = 0;
};

} // namespace dbengine
