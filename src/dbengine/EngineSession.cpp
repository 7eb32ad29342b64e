#include "dbengine/EngineSession.h"

#include "dbengine/ArgumentConversion.h"
#include "dbengine/IsoDate.h"
#include "dbengine/NativeErrors.h"
#include "dbengine/VariantKind.h"

#include <QDateTime>
#include <optional>
#include <sqlite3.h>

namespace dbengine {

namespace {

// A value bound to a "?" mark. On Oracle the empty text is NULL.
void bind(sqlite3_stmt* stmt, int index, const QVariant& value, Dialect dialect)
{
    if (value.isNull() || (dialect == Dialect::Oracle && value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    if (isIntegerValue(value)) {
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    }
    if (isFloatingValue(value)) {
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    }
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    QString text;
    if (isDateValue(value))
        text = storedDate(value.toDateTime(), false);
    else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap)
        text = jsonList(value);
    else
        text = value.toString();
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Whether the arguments of a call read from `text` are its "?" marks alone, each one an
// argument: after the name, the text holds nothing but marks, commas, blanks and the
// brackets of the call's forms, and as many marks as the call has arguments.
bool onlyMarks(const QString& text, const ProcedureCall& call)
{
    const qsizetype at = text.indexOf(call.name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    std::size_t marks = 0;
    for (qsizetype i = at + call.name.size(); i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'?')
            ++marks;
        else if (c != u',' && c != u'(' && c != u')' && c != u'}' && c != u';' && !c.isSpace())
            return false;
    }
    return marks > 0 && marks == call.args.size();
}

// Whether SQLite would find no statement in the text: blanks, comments and semicolons alone,
// as its tokenizer reads them (a comment left open runs to the end). Nothing of the text is
// prepared to find out: SQLite applies a pragma as it prepares it.
bool holdsNoStatement(QByteArrayView text)
{
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size) {
        const char c = text[at];
        if (c == ';' || c == ' ' || (c >= '\t' && c <= '\r')) {
            ++at;
        } else if (c == '-' && at + 1 < size && text[at + 1] == '-') {
            while (at < size && text[at] != '\n')
                ++at;
        } else if (c == '/' && at + 2 < size && text[at + 1] == '*') {
            const qsizetype end = text.indexOf(QByteArrayView("*/"), at + 2);
            if (end < 0)
                return true;
            at = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

const char* const kSavepoint = "SAVEPOINT quoven_call";
const char* const kRelease = "RELEASE quoven_call";
const char* const kUndoPart = "ROLLBACK TO quoven_part";

} // namespace

class EngineSession::Atomic {
public:
    Atomic(EngineSession& session, bool writes)
        : m_session(session), m_own(sqlite3_get_autocommit(session.m_connection->handle->db()) != 0)
    {
        // A unit that writes takes the write lock at once: a read that later wants to
        // write could otherwise find its snapshot outdated and fail without waiting.
        m_session.control(m_own ? (writes ? "BEGIN IMMEDIATE" : "BEGIN") : kSavepoint);
        m_open = true;
    }

    ~Atomic()
    {
        if (!m_open)
            return;
        DatabaseHandle& handle = *m_session.m_connection->handle;
        if (!m_own) {
            handle.exec("ROLLBACK TO quoven_call");
            handle.exec(kRelease);
        } else if (!sqlite3_get_autocommit(handle.db())) {
            handle.exec("ROLLBACK");
        }
    }

    void commit()
    {
        m_session.control(m_own ? "COMMIT" : kRelease);
        m_open = false;
    }

private:
    EngineSession& m_session;
    bool m_own;
    bool m_open = false;
};

EngineSession::EngineSession(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection)), m_dialect(m_connection->dialect)
{
}

EngineSession::~EngineSession()
{
    if (inTransaction()) // a transaction left open ends with its session, undone
        m_connection->handle->exec("ROLLBACK");
    ConnectionPool::give(std::move(m_connection));
}

Outcome EngineSession::execute(const QString& text)
{
    return execute(text, {});
}

Outcome EngineSession::execute(const QString& text, const std::vector<QVariant>& parameters)
{
    m_connection->handle->clearRaised();
    m_connection->forgetIfSchemaChanged();
    // A call with literal arguments, as nearly every one is, is known without a look-up:
    // no text that reads as one is ever translated as SQL.
    if (parameters.empty()) {
        if (const auto call = parseLiteralCall(text, m_dialect))
            return callProcedure(*call);
    }
    const auto known = m_connection->translations.constFind(text);
    if (known != m_connection->translations.cend())
        return runSql(*known, parameters);
    if (!parameters.empty()) {
        const auto marked = m_connection->markedCalls.constFind(text);
        if (marked != m_connection->markedCalls.cend() && parameters.size() >= marked->second) {
            ProcedureCall call{marked->first, {parameters.begin(), parameters.begin() + qsizetype(marked->second)}};
            return callProcedure(call);
        }
    }
    if (const auto call = parseProcedureCall(text, m_dialect, parameters)) {
        if (!parameters.empty() && onlyMarks(text, *call)) {
            if (m_connection->markedCalls.size() > 1000)
                m_connection->markedCalls.clear();
            m_connection->markedCalls.insert(text, {call->name, call->args.size()});
        }
        return callProcedure(*call);
    }
    return runSql(translated(text), parameters);
}

const Translation& EngineSession::translated(const QString& text)
{
    if (m_connection->translations.size() > 1000)
        m_connection->translations.clear();
    return *m_connection->translations.insert(text, translateSql(text, m_dialect, &m_connection->schema()));
}

Outcome EngineSession::callProcedure(const ProcedureCall& call)
{
    ProcedureDefinition& definition = storedProcedure(*m_connection, m_dialect, call.name);
    const std::vector<ParamInfo>& params = definition.parameters;
    if (call.args.size() > params.size())
        throw faultError(Fault::TooManyArguments, m_dialect, {definition.name});
    std::vector<QVariant> values(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i >= call.args.size() && !params[i].optional)
            throw faultError(Fault::MissingArgument, m_dialect, {definition.name, params[i].name});
        if (i < call.args.size())
            values[i] = convertArgument(call.args[i], params[i], m_dialect);
    }

    // One statement is atomic by itself, except a write inside the caller's transaction; a
    // body that only reads (its temp tables included) takes no write lock.
    ProcedureRunner runner(*m_connection, m_dialect);
    const bool writes = runner.writes(definition);
    Outcome outcome;
    if (inFreshPart()) {
        // The part is the call's unit already: a savepoint of its own would hold the same
        // pages twice for every item of a run that writes each one in a part.
        try {
            runner.call(definition, values, outcome);
        } catch (...) {
            if (inTransaction() && m_connection->handle->exec(kUndoPart))
                m_freshPartChanges = sqlite3_total_changes64(m_connection->handle->db());
            throw;
        }
        return outcome;
    }
    std::optional<Atomic> atomic;
    if (!definition.single || (writes && inTransaction()))
        atomic.emplace(*this, writes);
    runner.call(definition, values, outcome);
    if (atomic)
        atomic->commit();
    return outcome;
}

Outcome EngineSession::runSql(const Translation& translation, const std::vector<QVariant>& parameters)
{
    // A text may open or end savepoints of its own: the part is no longer known to be the
    // innermost one.
    m_freshPartChanges = -1;
    const QByteArray text = translation.sql.toUtf8();
    Outcome outcome;
    std::optional<Atomic> atomic;
    std::size_t nextParameter = 0;
    qsizetype offset = 0;
    while (offset < text.size()) {
        CachedStatement* entry = prepare(offset == 0 ? text : text.mid(offset));
        if (!entry->stmt)
            break; // only blanks or comments are left
        const bool first = offset == 0;
        offset += entry->consumed;
        // Several statements in one text hold or fail together.
        if (!atomic && entry->consumed < text.size() && !text.mid(offset).trimmed().isEmpty())
            atomic.emplace(*this, true);
        const int count = sqlite3_bind_parameter_count(entry->stmt);
        for (int i = 1; i <= count; ++i) {
            if (nextParameter >= parameters.size()) {
                sqlite3_clear_bindings(entry->stmt);
                throw faultError(Fault::ParameterNotSupplied, m_dialect, {QString::number(nextParameter + 1)});
            }
            bind(entry->stmt, i, parameters[nextParameter++], m_dialect);
        }
        runStatement(*entry, outcome, true, first ? translation.hints : std::vector<ColumnHint>());
    }
    if (atomic)
        atomic->commit();
    return outcome;
}

void EngineSession::runStatement(CachedStatement& entry, Outcome& outcome, bool keepRows,
                                 const std::vector<ColumnHint>& hints)
{
    sqlite3* db = m_connection->handle->db();
    sqlite3_stmt* stmt = entry.stmt;
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    int rc;
    if (keepRows && sqlite3_column_count(stmt) > 0) {
        std::shared_ptr<ResultSet> rows;
        rc = ResultReader::read(stmt, [&]() -> const StatementColumns& { return StatementCache::columnsOf(entry, hints); },
                                rows);
        if (rc == SQLITE_DONE)
            outcome.rows = std::move(rows);
    } else {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    if (rc != SQLITE_DONE)
        fail(stmt);
    if (sqlite3_total_changes64(db) != before)
        outcome.rowsAffected += sqlite3_changes64(db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

CachedStatement* EngineSession::prepare(const QByteArray& sql)
{
    int rc = SQLITE_OK;
    CachedStatement* entry = m_connection->statements.prepare(sql, rc);
    if (!entry)
        fail(nullptr);
    return entry;
}

void EngineSession::fail(sqlite3_stmt* stmt)
{
    const EngineError error = statementError(*m_connection, m_dialect, stmt);
    if (stmt) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    throw error;
}

void EngineSession::control(const char* sql)
{
    CachedStatement* entry = prepare(QByteArray::fromRawData(sql, qsizetype(qstrlen(sql))));
    Outcome ignored;
    runStatement(*entry, ignored);
}

// A statement of its own (not one of the cache, which a later command may reuse), stepped
// a block at a time on the session's connection.
class EngineSession::Cursor final : public RowCursor {
public:
    Cursor(EngineSession& session, sqlite3_stmt* stmt, bool single, bool onlyReads, const std::vector<ColumnHint>& hints)
        : m_session(session), m_stmt(stmt), m_single(single)
    {
        if (m_stmt) {
            m_columns = ResultReader::describe(m_stmt, hints);
            m_readsOnly = onlyReads && sqlite3_stmt_readonly(m_stmt) != 0 && sqlite3_column_count(m_stmt) > 0;
        }
    }
    ~Cursor() override { sqlite3_finalize(m_stmt); }

    const std::vector<Column>& columns() const override { return m_columns.columns; }
    bool readsOnly() const override { return m_readsOnly; }
    bool single() const override { return m_single; }

    ResultSetPtr next(int maxRows) override
    {
        if (!m_stmt || !m_readsOnly || !m_single || m_done)
            return nullptr;
        std::shared_ptr<ResultSet> rows;
        ReadOnlyGuard::Holding holding(m_session.m_connection->readOnly);
        const int rc = ResultReader::readBlock(m_stmt, m_columns, rows, maxRows);
        if (holding.refused()) {
            // Something the statement called tried more than a read: the statement is no
            // read after all, whatever the function made of its refusal.
            m_readsOnly = false;
            sqlite3_reset(m_stmt);
            throw ReadOnlyGuard::refusal(m_session.m_dialect);
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            m_session.fail(m_stmt);
        m_done = rc == SQLITE_DONE;
        if (rows->rowCount() == 0)
            return nullptr;
        return rows;
    }

private:
    EngineSession& m_session;
    sqlite3_stmt* m_stmt;
    StatementColumns m_columns;
    bool m_single;
    bool m_readsOnly = false;
    bool m_done = false;
};

std::unique_ptr<RowCursor> EngineSession::openCursor(const QString& text, const std::vector<QVariant>& parameters)
{
    m_connection->handle->clearRaised();
    m_connection->forgetIfSchemaChanged();
    // Neither a procedure call (which may write) nor any other statement that is no query
    // is translated or prepared: the translator would read a pragma's "name = value" as
    // a comparison and SQLite would refuse the outcome as bad syntax.
    if (!startsQuery(text))
        return std::make_unique<Cursor>(*this, nullptr, true, false, std::vector<ColumnHint>());
    const Translation& translation = translated(text);
    const QByteArray sql = translation.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // A pragma that sets the connection's state (its locking mode, its lock wait) or a
    // function that changes it passes SQLite's own test of a statement that only reads:
    // what the statement does is watched as it is prepared, so that it never runs and the
    // connection goes back to the pool as it came.
    bool otherThanReads = false;
    if (m_connection->readOnly.prepare(sql, &stmt, &tail, otherThanReads) != SQLITE_OK)
        fail(nullptr);
    // Whatever follows the statement must hold no other one; it is read, never prepared.
    const qsizetype used = tail ? qsizetype(tail - sql.constData()) : sql.size();
    const bool single = holdsNoStatement(QByteArrayView(sql).sliced(used));
    auto cursor = std::make_unique<Cursor>(*this, stmt, single, !otherThanReads, translation.hints);
    if (stmt) {
        const int count = sqlite3_bind_parameter_count(stmt);
        if (count > int(parameters.size()))
            throw faultError(Fault::ParameterNotSupplied, m_dialect, {QString::number(parameters.size() + 1)});
        for (int i = 1; i <= count; ++i)
            bind(stmt, i, parameters[std::size_t(i - 1)], m_dialect);
    }
    return cursor;
}

std::vector<ParamInfo> EngineSession::procedureParameters(const QString& name)
{
    m_connection->handle->clearRaised();
    m_connection->forgetIfSchemaChanged();
    return storedProcedure(*m_connection, m_dialect, name).parameters;
}

void EngineSession::beginTransaction()
{
    if (inTransaction())
        throw faultError(Fault::TransactionActive, m_dialect);
    m_freshPartChanges = -1;
    control("BEGIN IMMEDIATE");
}

void EngineSession::commitTransaction()
{
    m_freshPartChanges = -1;
    controlInside("COMMIT", Fault::NothingToCommit);
}

void EngineSession::rollbackTransaction()
{
    m_freshPartChanges = -1;
    controlInside("ROLLBACK", Fault::NothingToRollBack);
}

void EngineSession::beginPart()
{
    m_freshPartChanges = -1;
    controlInside("SAVEPOINT quoven_part", Fault::NothingToCommit);
    m_freshPartChanges = sqlite3_total_changes64(m_connection->handle->db());
}

void EngineSession::endPart()
{
    // The part around it, if any, may hold changes made before this one began.
    m_freshPartChanges = -1;
    controlInside("RELEASE quoven_part", Fault::NothingToCommit);
}

void EngineSession::undoPart()
{
    m_freshPartChanges = -1;
    controlInside(kUndoPart, Fault::NothingToRollBack);
    control("RELEASE quoven_part");
}

bool EngineSession::inFreshPart() const
{
    sqlite3* db = m_connection->handle->db();
    return m_freshPartChanges >= 0 && sqlite3_get_autocommit(db) == 0 && sqlite3_total_changes64(db) == m_freshPartChanges;
}

void EngineSession::controlInside(const char* sql, Fault outside)
{
    if (!inTransaction())
        throw faultError(outside, m_dialect);
    control(sql);
}

bool EngineSession::inTransaction() const
{
    return sqlite3_get_autocommit(m_connection->handle->db()) == 0;
}

void EngineSession::setCommandTimeout(int seconds)
{
    m_connection->handle->setLockTimeout(seconds);
}

} // namespace dbengine
