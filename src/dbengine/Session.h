#pragma once

#include "dbengine/ResultSet.h"

#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace dbengine {

// The dialect a session accepts, decided by the provider its connection string names.
enum class Dialect { SqlServer, Oracle };

// A failure of the database, as the emulated server reports it.
class EngineError : public std::exception {
public:
    EngineError(int nativeNumber, QString text);
    int nativeNumber() const { return m_nativeNumber; }
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_nativeNumber;
    QString m_text;
    QByteArray m_what;
};

// A procedure parameter as the provider describes it to a prepared command.
enum class ParamType { Integer, Numeric, VarChar, Char, Date, DateTime, List };
struct ParamInfo {
    QString name;
    ParamType type = ParamType::VarChar;
    int size = 0;      // VARCHAR(n) / CHAR(n); -1 for VARCHAR(MAX), a text of any length
    int precision = 0; // NUMERIC(p,s)
    int scale = 0;
    bool optional = false; // declared "= NULL": a call may leave it out
};

struct Outcome {
    ResultSetPtr rows;     // null when the command returned no rows
    qint64 rowsAffected = 0;
};

// The rows of one statement read a block at a time: a report reads millions of rows and
// lays each block out before it asks for the next. The cursor says what its statement is
// before anything runs, so that the caller can refuse a statement that is not one read.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual const std::vector<Column>& columns() const = 0;
    // The statement only reads and returns rows (a SELECT; not a procedure call). It turns
    // false when, as the statement runs, a function it calls tries more than a read: that
    // is refused, and next() throws.
    virtual bool readsOnly() const = 0;
    // The text held that one statement and nothing after it but blanks and comments.
    virtual bool single() const = 0;
    // The next rows, at most `maxRows`; null at the end, and for a statement that is not
    // a single read (which never runs). Throws EngineError.
    virtual ResultSetPtr next(int maxRows) = 0;
};

// One open connection to one database file.
class Session {
public:
    // Opens the database that an ADO-style connection string names; relative paths are
    // taken from baseFolder. Throws EngineError (server not found, database does not
    // exist, login failed).
    static std::shared_ptr<Session> open(const QString& connectionString, const QString& baseFolder);

    virtual ~Session() = default;

    virtual Dialect dialect() const = 0;

    // Runs a command text of the session's dialect: SQL or a procedure call.
    virtual Outcome execute(const QString& text) = 0;
    // Runs a text whose "?" marks take the parameters in order ({CALL P(?, ?)} among them).
    virtual Outcome execute(const QString& text, const std::vector<QVariant>& parameters) = 0;

    // Prepares a text of the session's dialect whose "?" marks take the parameters, to be
    // read with the cursor; nothing runs until its first block. The session must outlive
    // the cursor. Throws EngineError for a text the database refuses.
    virtual std::unique_ptr<RowCursor> openCursor(const QString& text, const std::vector<QVariant>& parameters) = 0;

    // The declared parameters of a stored procedure; EngineError when there is none.
    virtual std::vector<ParamInfo> procedureParameters(const QString& name) = 0;

    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    virtual bool inTransaction() const = 0;
    // A part of the open transaction that can be undone alone: beginPart marks where it
    // starts, endPart keeps its writes in the transaction, undoPart takes them back and
    // leaves the rest. One part at a time; outside a transaction each fails.
    virtual void beginPart() = 0;
    virtual void endPart() = 0;
    virtual void undoPart() = 0;

    // How long a command waits for a lock another connection holds: 0 waits until the lock
    // is free or endLockWaits() is called, else that many seconds; then it fails with the
    // server's lock time-out error. Until it is set, a session waits as long as
    // setDefaultLockWait says.
    virtual void setCommandTimeout(int seconds) = 0;
};

// Ends every lock wait of the process at once, and refuses to wait from then on: the
// program is closing.
void endLockWaits();

// How long a command waits for a lock another connection holds when nobody set its
// time-out (the opening of a session, a print reading its rows, the tools' work): 30 seconds
// unless this says otherwise (tests shorten it), so that nothing waits without end for a
// program that keeps the database locked.
void setDefaultLockWait(int milliseconds);

// Called every tenth of a second while a command of the thread that installed it waits for
// a lock (the program keeps its windows painted and hears a request to close); a command of
// another thread (a report reading its rows) only waits. An empty function removes it.
void setLockWaitHook(std::function<void()> hook);

} // namespace dbengine
