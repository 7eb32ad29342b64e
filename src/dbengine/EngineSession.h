#pragma once

#include "dbengine/ConnectionPool.h"
#include "dbengine/NativeErrors.h"
#include "dbengine/ProcedureRunner.h"
#include "dbengine/dialect/Dialect.h"

#include <memory>

namespace dbengine {

// A session on one database file: runs the dialect's texts and calls stored procedures on
// a connection that keeps the prepared statements, translations and procedures it has
// used, and goes back to the pool when the session ends.
class EngineSession final : public Session {
public:
    explicit EngineSession(std::unique_ptr<Connection> connection);
    ~EngineSession() override;

    Dialect dialect() const override { return m_dialect; }
    Outcome execute(const QString& text) override;
    Outcome execute(const QString& text, const std::vector<QVariant>& parameters) override;
    std::unique_ptr<RowCursor> openCursor(const QString& text, const std::vector<QVariant>& parameters) override;
    std::vector<ParamInfo> procedureParameters(const QString& name) override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    bool inTransaction() const override;
    void beginPart() override;
    void endPart() override;
    void undoPart() override;
    void setCommandTimeout(int seconds) override;

private:
    // A unit of statements that must hold or fail together: a transaction of its own when
    // the session has none, a savepoint inside the caller's transaction otherwise.
    class Atomic;
    class Cursor;

    Outcome callProcedure(const ProcedureCall& call);
    Outcome runSql(const Translation& translation, const std::vector<QVariant>& parameters);
    // Runs one prepared statement to its end, adding to `outcome`; throws the mapped error.
    // A statement whose rows do not count (`keepRows` false) still runs to its end.
    void runStatement(CachedStatement& entry, Outcome& outcome, bool keepRows = true,
                      const std::vector<ColumnHint>& hints = {});
    CachedStatement* prepare(const QByteArray& sql);
    const Translation& translated(const QString& text);
    void control(const char* sql); // BEGIN, COMMIT, SAVEPOINT ...
    // A step that only an open transaction takes: refused with `outside` when none is open.
    void controlInside(const char* sql, Fault outside);
    [[noreturn]] void fail(sqlite3_stmt* stmt);

    // Whether the innermost open savepoint is a part that nothing has changed since it was
    // begun: a call inside it that fails is taken back by going back to it.
    bool inFreshPart() const;

    std::unique_ptr<Connection> m_connection;
    Dialect m_dialect;
    // The database's count of changes when the innermost part began; -1 when no part is the
    // innermost savepoint (none begun, or one ended since).
    qint64 m_freshPartChanges = -1;
};

} // namespace dbengine
