// The interpreter of the procedure language. Each text of a body is prepared once per
// connection, at its first run (a statement on a temp table can only be prepared once the
// table exists; SQLite prepares it again by itself after the table was dropped and made
// anew), and its @names are bound from the variable bindSlots of the call.

#include "dbengine/ProcedureRunner.h"

#include "dbengine/ArgumentConversion.h"
#include "dbengine/FailureHook.h"
#include "dbengine/IsoDate.h"
#include "dbengine/NativeErrors.h"
#include "dbengine/dialect/Dialect.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace dbengine {

namespace {

// The procedure or function as the connection keeps it (see storedProcedure).
std::shared_ptr<ProcedureDefinition> readProcedure(Connection& connection, Dialect dialect, const QString& name, bool function);

// Deeper nesting than the servers allow is refused rather than exhausting the stack.
constexpr int kMaxDepth = 32;

// Each dialect gets the error its own server reports when nesting passes the limit: Oracle's
// number 36, and 217 for the others.
EngineError tooDeep(Dialect dialect)
{
    return dialect == Dialect::Oracle
               ? EngineError(36, QStringLiteral("ORA-00036: maximum number of recursive SQL levels (32) exceeded"))
               : EngineError(217, QStringLiteral("Maximum stored procedure, function, trigger, or view nesting level "
                                                 "exceeded (limit 32)."));
}

// Copies one column of the current row by its storage class. Text and blobs are copied into the
// QByteArray, so the value stays valid after the statement steps again or is reset. A NULL column
// keeps the default value.
SqlValue columnValue(sqlite3_stmt* stmt, int column)
{
    SqlValue v;
    v.type = sqlite3_column_type(stmt, column);
    switch (v.type) {
    case SQLITE_INTEGER:
        v.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        v.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        // sqlite3_column_blob gives a null pointer for a zero-length value, and the empty literal
        // turns that into an empty text rather than a null one.
        v.text = QByteArray(data ? data : "", sqlite3_column_bytes(stmt, column));
        break;
    }
    default:
        break;
    }
    return v;
}

// Text and blobs are bound with SQLITE_STATIC, so SQLite reads the SqlValue's own bytes without
// copying them. Those bytes must stay unchanged while the statement runs. finish() clears the
// bindings after each run.
void bindValue(sqlite3_stmt* stmt, int index, const SqlValue& v)
{
    switch (v.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, v.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, v.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(stmt, index, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, index, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
        break;
    default:
        sqlite3_bind_null(stmt, index);
    }
}

// Counts UTF-8 characters by counting every byte that is not a continuation byte (10xxxxxx). For
// example, "ção" is the bytes C3 A7 C3 A3 6F: five bytes, three characters.
qsizetype characters(const QByteArray& utf8)
{
    qsizetype count = 0;
    for (const char c : utf8)
        count += (uchar(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The value a variable of `type` takes when `v` is assigned to it, as a parameter of that
// type takes an argument. The common cases need no conversion.
SqlValue converted(SqlValue v, const ParamInfo& type, Dialect dialect)
{
    // NULL stays NULL for every declared type.
    if (v.type == SQLITE_NULL)
        return v;
    switch (type.type) {
    case ParamType::Integer:
        if (v.type == SQLITE_INTEGER)
            return v;
        break;
    case ParamType::Numeric:
        // A decimal holds even a whole amount as a number with decimals: SQLite divides two
        // integers as integers, and 99 / 100 would be nothing.
        if (type.precision == 0 && v.type == SQLITE_INTEGER) {
            v.type = SQLITE_FLOAT;
            v.real = double(v.integer);
        }
        if (type.precision == 0 && v.type == SQLITE_FLOAT)
            return v;
        break;
    case ParamType::VarChar:
        // A size of 0 means no limit. Counting bytes is the quick test, since a text never has
        // more characters than bytes. Only when the bytes exceed the size are the characters
        // counted. For example, "ção" in VARCHAR(3) has 5 bytes but 3 characters, so it is kept.
        if (v.type == SQLITE_TEXT && (type.size == 0 || v.text.size() <= type.size || characters(v.text) <= type.size))
            return v;
        break;
    case ParamType::Char:
        // A code read into a variable of its size: no trailing blank to drop, not the empty
        // text that Oracle reads as NULL, and no more bytes, so no more characters, than it holds.
        if (v.type == SQLITE_TEXT && !v.text.isEmpty() && !v.text.endsWith(' ') && (type.size <= 0 || v.text.size() <= type.size))
            return v;
        break;
    case ParamType::List:
        if (v.type == SQLITE_TEXT)
            return v;
        break;
    case ParamType::DateTime:
    case ParamType::Date:
        // A date read from a table is in the stored form already; a DATE only loses its time.
        if (v.type == SQLITE_TEXT && v.text.size() == 19 && v.text[10] == ' ' && isIsoDate(v.text.constData(), 19)) {
            if (type.type == ParamType::Date && !v.text.endsWith("00:00:00"))
                v.text.replace(11, 8, "00:00:00");
            return v;
        }
        break;
    default:
        break;
    }
    // Everything else goes through the same conversion that call arguments get. That conversion
    // may throw EngineError, which assignRow catches to reset its statement.
    return SqlValue::of(convertArgument(v.toVariant(), type, dialect));
}

} // namespace

// Maps a QVariant to an SQLite storage class. A null QVariant gives the default value. Bool, Int
// and UInt become integers, a QByteArray becomes a blob, and any other type becomes text through
// its toString().
SqlValue SqlValue::of(const QVariant& value)
{
    SqlValue v;
    if (value.isNull())
        return v;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
        v.type = SQLITE_INTEGER;
        v.integer = value.toLongLong();
        return v;
    case QMetaType::Double:
    case QMetaType::Float:
        v.type = SQLITE_FLOAT;
        v.real = value.toDouble();
        return v;
    case QMetaType::QByteArray:
        v.type = SQLITE_BLOB;
        v.text = value.toByteArray();
        return v;
    case QMetaType::QString:
        v.type = SQLITE_TEXT;
        // Reads the QString held in the variant in place instead of converting it to a new one
        // first.
        v.text = static_cast<const QString*>(value.constData())->toUtf8();
        return v;
    default:
        v.type = SQLITE_TEXT;
        v.text = value.toString().toUtf8();
        return v;
    }
}

// The reverse mapping: integers become qlonglong, text becomes a QString decoded from UTF-8, blobs
// become QByteArray, and NULL (or any other type) becomes a null QVariant.
QVariant SqlValue::toVariant() const
{
    switch (type) {
    case SQLITE_INTEGER:
        return qlonglong(integer);
    case SQLITE_FLOAT:
        return real;
    case SQLITE_TEXT:
        return QString::fromUtf8(text);
    case SQLITE_BLOB:
        return text;
    default:
        return {};
    }
}

// The state of one running call. `values` is indexed by variable slot, with the parameters first.
// `outcome` receives rows and counts, and is null for a function. `depth` feeds the nesting limit.
// `tempTables` lists what to drop when the call ends. `returned` is set by RETURN.
struct ProcedureRunner::Frame {
    ProcedureDefinition& procedure;
    std::vector<SqlValue> values; // per slot
    Outcome* outcome = nullptr;   // null for a function
    int depth = 0;
    QStringList tempTables;       // made by this call
    SqlValue returned;
};

// Checks the depth, fills the parameter slots from the arguments and runs the body. It then checks
// for a failure hooked to this procedure's name, and finally drops the temp tables the call made.
void ProcedureRunner::call(ProcedureDefinition& procedure, const std::vector<QVariant>& arguments, Outcome& outcome,
                           int depth)
{
    if (depth >= kMaxDepth)
        throw tooDeep(m_dialect);
    Frame frame{procedure, std::vector<SqlValue>(procedure.variables.size()), &outcome, depth, {}, {}};
    // Arguments fill the first slots in order. Extra arguments are ignored, and DECLAREd variables
    // start as default (NULL) values.
    for (std::size_t i = 0; i < arguments.size() && i < frame.values.size(); ++i)
        frame.values[i] = SqlValue::of(arguments[i]);
    block(frame, procedure.body);
    // A failure hooked to this procedure name is taken once the body has run. A refusal is
    // reported as a raised error. Any other failure rolls the connection back and reports a full
    // disk the way SQLite does.
    if (const auto failure = FailureHook::take(procedure.name)) {
        if (failure->kind == FailureHook::Kind::Refusal)
            throw EngineError(kRaisedErrorNumber, failure->text);
        m_connection.handle->exec("ROLLBACK");
        throw mapSqliteError(SQLITE_FULL, QStringLiteral("database or disk is full"), m_dialect, {});
    }
    dropTempTables(frame);
}

// Like call(), but with no outcome. A function that reaches no RETURN yields its default (NULL)
// value, which converted() passes through unchanged.
SqlValue ProcedureRunner::evaluate(ProcedureDefinition& function, const std::vector<QVariant>& arguments, int depth)
{
    if (depth >= kMaxDepth)
        throw tooDeep(m_dialect);
    Frame frame{function, std::vector<SqlValue>(function.variables.size()), nullptr, depth, {}, {}};
    for (std::size_t i = 0; i < arguments.size() && i < frame.values.size(); ++i)
        frame.values[i] = SqlValue::of(arguments[i]);
    block(frame, function.body);
    return converted(frame.returned, function.returns, m_dialect);
}

// A procedure writes if one of its own statements writes, or if any procedure it calls does,
// however deeply. The second answer is kept in callsWriter, but only when every callee could be
// read.
bool ProcedureRunner::writes(ProcedureDefinition& procedure)
{
    if (procedure.writes)
        return true;
    if (!procedure.calls)
        return false;
    // Kept with the definition: the procedures it calls come from the same cache, which
    // forgets them all at once. Not while one of them is missing (it may come later).
    if (procedure.callsWriter >= 0)
        return procedure.callsWriter == 1;
    bool complete = true;
    const bool answer = callsWriter(procedure, complete);
    if (complete)
        procedure.callsWriter = answer ? 1 : 0;
    return answer;
}

// Walks the nested statement lists depth-first with an explicit stack, pushing each callee's body
// in turn. It returns at the first callee whose own statements write. `complete` is cleared when
// some callee could not be read.
bool ProcedureRunner::callsWriter(ProcedureDefinition& procedure, bool& complete)
{
    // The procedures it calls, and theirs, each looked at once.
    QSet<QString> seen{procedure.name.toUpper()};
    std::vector<const std::vector<BodyStatement>*> pending{&procedure.body};
    while (!pending.empty()) {
        const auto* statements = pending.back();
        pending.pop_back();
        for (const BodyStatement& s : *statements) {
            // Both nested lists are pushed for every statement, even empty ones, so an EXEC inside
            // IF, ELSE, WHILE or BEGIN ... END is found as well.
            pending.push_back(&s.body);
            pending.push_back(&s.orElse);
            if (s.kind != BodyStatement::Kind::Exec || seen.contains(s.callee.toUpper()))
                continue;
            seen.insert(s.callee.toUpper());
            ProcedureDefinition* callee = nullptr;
            try {
                callee = &storedProcedure(m_connection, m_dialect, s.callee);
            } catch (const EngineError&) {
                complete = false;
                continue; // the call itself will fail, before anything is written
            }
            if (callee->writes)
                return true;
            pending.push_back(&callee->body);
        }
    }
    return false;
}

// Runs the statements in order. The first Break, Continue or Return stops the list and is handed
// up to the enclosing WHILE or to the call.
ProcedureRunner::Flow ProcedureRunner::block(Frame& frame, std::vector<BodyStatement>& statements)
{
    for (BodyStatement& s : statements) {
        const Flow flow = statement(frame, s);
        if (flow != Flow::Next)
            return flow;
    }
    return Flow::Next;
}

ProcedureRunner::Flow ProcedureRunner::statement(Frame& frame, BodyStatement& s)
{
    using Kind = BodyStatement::Kind;
    switch (s.kind) {
    case Kind::Sql: {
        sqlite3* db = m_connection.handle->db();
        sqlite3_stmt* stmt = start(frame, s.sql);
        // sqlite3_changes64 reports the most recent INSERT, UPDATE or DELETE, which may be an
        // earlier statement. The rows are counted only when the total changed while this statement
        // ran.
        const sqlite3_int64 before = sqlite3_total_changes64(db);
        int rc;
        // Only a result SELECT in a procedure call fills the outcome. In a function, and for every
        // other statement, the rows are stepped through and dropped.
        if (s.result && frame.outcome) {
            // Described after the first step: SQLite prepares a kept statement again when the
            // schema changed (a temp table of the same name made with other columns).
            const auto columnsOf = [&]() -> const StatementColumns& {
                const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
                if (!s.sql.described || s.sql.reprepared != reprepared) {
                    s.sql.columns = ResultReader::describe(stmt, s.sql.hints);
                    s.sql.described = true;
                    s.sql.reprepared = reprepared;
                }
                return s.sql.columns;
            };
            std::shared_ptr<ResultSet> rows;
            rc = ResultReader::read(stmt, columnsOf, rows);
            // Only a complete read replaces the outcome's rows, so a later result SELECT replaces
            // an earlier one.
            if (rc == SQLITE_DONE)
                frame.outcome->rows = std::move(rows);
        } else {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
        }
        if (rc != SQLITE_DONE)
            fail(stmt);
        if (frame.outcome && s.writes && sqlite3_total_changes64(db) != before)
            frame.outcome->rowsAffected += sqlite3_changes64(db);
        finish(stmt);
        // The table is recorded only after the statement succeeded, and dropTempTables drops it
        // when the call ends.
        if (!s.tempTable.isEmpty())
            frame.tempTables << s.tempTable;
        return Flow::Next;
    }
    // A DECLARE without an initial value sets its targets to NULL. One with a value runs its
    // SELECT the way SET does.
    case Kind::Declare:
        if (s.sql.text.isEmpty()) {
            for (const int slot : s.targets)
                frame.values[std::size_t(slot)] = SqlValue();
            return Flow::Next;
        }
        [[fallthrough]];
    case Kind::Set: {
        const SimpleExpression& simple = s.sql.simple;
        // Only SET takes the shortcut. A Variable kind copies that slot's value, and otherwise the
        // literal fields make the value. Either way it is converted to the target's declared type
        // as an assignment would be.
        if (s.kind == Kind::Set && simple.kind != SimpleExpression::Kind::None) {
            SqlValue v;
            if (simple.kind == SimpleExpression::Kind::Variable) {
                v = frame.values[std::size_t(simple.slot)];
            } else {
                v.type = simple.literalType;
                v.integer = simple.integer;
                v.real = simple.real;
                v.text = simple.text;
            }
            // SET has exactly one target.
            const auto slot = std::size_t(s.targets[0]);
            frame.values[slot] = converted(std::move(v), frame.procedure.variables[slot], m_dialect);
            return Flow::Next;
        }
        sqlite3_stmt* stmt = start(frame, s.sql);
        const int rc = sqlite3_step(stmt);
        // A query that yields no row leaves the targets as they were.
        if (rc == SQLITE_ROW)
            assignRow(frame, stmt, s.targets);
        else if (rc != SQLITE_DONE)
            fail(stmt);
        finish(stmt);
        return Flow::Next;
    }
    case Kind::Assign: {
        sqlite3_stmt* stmt = start(frame, s.sql);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            assignRow(frame, stmt, s.targets); // several rows: the last one stays
        if (rc != SQLITE_DONE)
            fail(stmt);
        finish(stmt);
        return Flow::Next;
    }
    // The flow of the branch taken is returned as it is, so a BREAK inside an IF reaches the
    // enclosing WHILE.
    case Kind::If:
        if (condition(frame, s.sql))
            return block(frame, s.body);
        return block(frame, s.orElse);
    case Kind::While:
        // The condition is evaluated again before each pass. A Continue from the body simply
        // starts the next pass, a Break ends the loop with Next, and a Return leaves at once.
        while (condition(frame, s.sql)) {
            const Flow flow = block(frame, s.body);
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Return)
                return flow;
        }
        return Flow::Next;
    case Kind::Block:
        return block(frame, s.body);
    case Kind::Break:
        return Flow::Break;
    case Kind::Continue:
        return Flow::Continue;
    // The first column of the first row becomes the result. If there is no row, the result stays
    // as it was. Flow::Return then unwinds every enclosing block.
    case Kind::Return:
        if (!s.sql.text.isEmpty()) {
            sqlite3_stmt* stmt = start(frame, s.sql);
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                frame.returned = columnValue(stmt, 0);
            else if (rc != SQLITE_DONE)
                fail(stmt);
            finish(stmt);
        }
        return Flow::Return;
    case Kind::Exec:
        exec(frame, s);
        return Flow::Next;
    // The text is read from the first column. A NULL text, or no row at all, gives an empty
    // message. The statement is reset before the error is thrown, so it can run again.
    case Kind::Raise: {
        sqlite3_stmt* stmt = start(frame, s.sql);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(stmt);
        const QString text = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                                              : QString();
        finish(stmt);
        throw EngineError(kRaisedErrorNumber, text);
    }
    }
    return Flow::Next;
}

// Finds the callee through the statement's weak pointer. When the connection has dropped its
// procedures, the callee is read again and the pointer is renewed. The arguments are then matched
// to the callee's parameters, converted to their types, and the callee runs one level deeper.
void ProcedureRunner::exec(Frame& frame, BodyStatement& s)
{
    std::shared_ptr<ProcedureDefinition> held = s.calleeDefinition.lock();
    if (!held) {
        held = readProcedure(m_connection, m_dialect, s.callee, false);
        s.calleeDefinition = held;
    }
    ProcedureDefinition& callee = *held;
    const std::vector<ParamInfo>& params = callee.parameters;
    std::vector<QVariant> given(params.size());
    std::vector<bool> set(params.size(), false);
    // Arguments that are variables alone are taken as they are, which is what selecting them
    // gives; any expression among them is selected by SQLite.
    const bool variablesAlone = std::all_of(s.argumentSlots.begin(), s.argumentSlots.end(), [](int slot) { return slot >= 0; });
    if (!s.sql.text.isEmpty()) {
        sqlite3_stmt* stmt = variablesAlone ? nullptr : start(frame, s.sql);
        if (stmt) {
            const int rc = sqlite3_step(stmt);
            if (rc != SQLITE_ROW)
                fail(stmt);
        }
        // Resets the argument statement on every way out, including the errors thrown below.
        const auto release = [this, stmt] {
            if (stmt)
                finish(stmt);
        };
        for (int i = 0; i < s.argumentNames.size(); ++i) {
            // A positional argument goes to the parameter of the same index. A named one is looked
            // up without regard to case, "@" included. For example, @Nome in a call to a procedure
            // with parameters (@Codigo, @Nome) goes to index 1.
            int index = i;
            if (!s.argumentNames[i].isEmpty()) {
                index = -1;
                for (std::size_t p = 0; p < params.size(); ++p)
                    if (params[p].name.compare(s.argumentNames[i], Qt::CaseInsensitive) == 0)
                        index = int(p);
                if (index < 0) {
                    release();
                    throw EngineError(m_dialect == Dialect::Oracle ? 6550 : 8145,
                                      m_dialect == Dialect::Oracle
                                          ? QStringLiteral("ORA-06550: PLS-00306: wrong number or types of arguments in call to '%1'").arg(callee.name)
                                          : QStringLiteral("%1 is not a parameter for procedure %2.").arg(s.argumentNames[i], callee.name));
                }
            }
            // Only a positional argument can pass the parameter count here, because a named index
            // was found among the parameters.
            if (index >= int(params.size())) {
                release();
                throw faultError(Fault::TooManyArguments, m_dialect, {callee.name});
            }
            // A second argument for the same parameter replaces the first.
            given[std::size_t(index)] = stmt ? columnValue(stmt, i).toVariant()
                                             : frame.values[std::size_t(s.argumentSlots[std::size_t(i)])].toVariant();
            set[std::size_t(index)] = true;
        }
        release();
    }
    // A required parameter that got no argument is an error. An optional one is converted from a
    // null QVariant. Every argument is converted to the callee's declared type before the call.
    for (std::size_t p = 0; p < params.size(); ++p) {
        if (!set[p] && !params[p].optional)
            throw faultError(Fault::MissingArgument, m_dialect, {callee.name, params[p].name});
        given[p] = convertArgument(given[p], params[p], m_dialect);
    }
    // The callee gets an outcome of its own. Its affected rows are added to the caller's. Its
    // result rows replace the caller's only when it produced some. In a function both are dropped.
    Outcome inner;
    call(callee, given, inner, frame.depth + 1);
    if (frame.outcome) {
        frame.outcome->rowsAffected += inner.rowsAffected;
        if (inner.rows)
            frame.outcome->rows = std::move(inner.rows);
    }
}

// The first run prepares the text through the read-only guard as a persistent statement, records
// whether it only reads, and maps each bind index to a variable slot. Every run checks the guard,
// takes a separate statement when the kept one is busy, and binds all parameters afresh.
sqlite3_stmt* ProcedureRunner::start(Frame& frame, BodySql& sql)
{
    ReadOnlyGuard& guard = m_connection.readOnly;
    if (!sql.stmt) {
        bool otherThanReads = false;
        // A failed preparation is finalized and cleared, so the next run tries to prepare it
        // again. fail(nullptr) then reports the connection's error.
        if (guard.prepare(sql.text, &sql.stmt, nullptr, otherThanReads, SQLITE_PREPARE_PERSISTENT) != SQLITE_OK) {
            sqlite3_finalize(sql.stmt);
            sql.stmt = nullptr;
            fail(nullptr);
        }
        sql.onlyReads = !otherThanReads;
        const int count = sqlite3_bind_parameter_count(sql.stmt);
        // Index 0 is unused, so bindSlots[i] matches SQLite's 1-based index. A name that is not
        // declared (slot -1) is bound as NULL. For example, "SELECT @a + @b" with @a in slot 0 and
        // @b in slot 3 gives {-1, 0, 3}.
        sql.bindSlots.assign(std::size_t(count) + 1, -1);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(sql.stmt, i);
            sql.bindSlots[std::size_t(i)] = name ? frame.procedure.slotOf(name) : -1;
        }
    }
    // Under a statement that only reads (a report's, calling a function), a statement of
    // the body prepared for an earlier command is held to the same rule: the guard sees a
    // statement only as it is prepared.
    if (!sql.onlyReads && guard.holding())
        guard.refuse(m_dialect);
    sqlite3_stmt* stmt = sql.stmt;
    // The kept statement is busy when an outer level of the same body is still stepping it.
    // Resetting it here would break that outer query.
    if (sqlite3_stmt_busy(stmt)) {
        // A function calling itself through a query of its own body: a statement of its own
        // for this level, closed by finish(), prepared as the body's own was.
        stmt = nullptr;
        bool otherThanReads = false;
        if (guard.prepare(sql.text, &stmt, nullptr, otherThanReads) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(nullptr);
        }
        // Recorded as transient, so finish() finalizes this copy instead of keeping it.
        m_connection.transientStatements.insert(stmt);
    }
    // Every parameter is bound again on each run, so no value from an earlier run carries over.
    for (std::size_t i = 1; i < sql.bindSlots.size(); ++i) {
        const int slot = sql.bindSlots[i];
        if (slot >= 0)
            bindValue(stmt, int(i), frame.values[std::size_t(slot)]);
        else
            sqlite3_bind_null(stmt, int(i));
    }
    return stmt;
}

// Resetting and clearing the bindings lets the kept statement run again and releases the
// SQLITE_STATIC references into the frame. Only the copies that start() made for busy statements
// are finalized.
void ProcedureRunner::finish(sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_connection.transientStatements.remove(stmt))
        sqlite3_finalize(stmt);
}

namespace {

// A side of a simple comparison as a number; false when it is no number (SQLite decides).
bool numberOf(const SqlValue& v, bool& isNull, bool& whole, qint64& integer, double& real)
{
    isNull = v.type == SQLITE_NULL;
    whole = v.type == SQLITE_INTEGER;
    integer = v.integer;
    real = whole ? double(v.integer) : v.real;
    return isNull || v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT;
}

// The value of a simple condition: 1 holds, 0 does not, -1 when SQLite must tell.
int simpleCondition(const SimpleExpression& e, const std::vector<SqlValue>& values)
{
    using Kind = SimpleExpression::Kind;
    if (e.kind == Kind::IsNull || e.kind == Kind::IsNotNull)
        return (values[std::size_t(e.slot)].type == SQLITE_NULL) == (e.kind == Kind::IsNull) ? 1 : 0;
    if (e.kind != Kind::Compare)
        return -1;
    // For a variable side, numberOf overwrites the initial whole flag. A literal side keeps false,
    // so any comparison with a literal is done in doubles.
    bool aNull = false, bNull = false, aWhole = !e.leftLiteral, bWhole = !e.rightLiteral;
    qint64 ai = 0, bi = 0;
    double ad = e.left, bd = e.right;
    if (e.slot >= 0 && !numberOf(values[std::size_t(e.slot)], aNull, aWhole, ai, ad))
        return -1;
    if (e.otherSlot >= 0 && !numberOf(values[std::size_t(e.otherSlot)], bNull, bWhole, bi, bd))
        return -1;
    if (aNull || bNull)
        return 0;
    // Two integer variables are compared as integers, which keeps values beyond 2^53 apart. As
    // doubles, 9007199254740993 and 9007199254740992 would compare equal.
    const int c = aWhole && bWhole && e.slot >= 0 && e.otherSlot >= 0 ? (ai < bi ? -1 : ai > bi) : (ad < bd ? -1 : ad > bd);
    const QString& op = e.op;
    // Any operator not matched earlier in the chain is treated as >=.
    const bool holds = op == QLatin1String("=") ? c == 0
                       : op == QLatin1String("<>") || op == QLatin1String("!=") ? c != 0
                       : op == QLatin1String("<") ? c < 0
                       : op == QLatin1String(">") ? c > 0
                       : op == QLatin1String("<=") ? c <= 0
                                                   : c >= 0;
    return holds ? 1 : 0;
}

} // namespace

// Tries the shortcut first. Otherwise the SELECT must yield a row, and a nonzero first column
// means the condition holds. A NULL reads as 0 through sqlite3_column_int, so it takes the ELSE
// branch.
bool ProcedureRunner::condition(Frame& frame, BodySql& sql)
{
    if (const int simple = simpleCondition(sql.simple, frame.values); simple >= 0)
        return simple == 1;
    sqlite3_stmt* stmt = start(frame, sql);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW)
        fail(stmt);
    const bool holds = sqlite3_column_int(stmt, 0) != 0;
    finish(stmt);
    return holds;
}

// Assigns column i to targets[i], converted to that variable's declared type. If a conversion
// fails, the statement is reset before rethrowing. Targets assigned earlier from the same row keep
// their new values.
void ProcedureRunner::assignRow(Frame& frame, sqlite3_stmt* stmt, const std::vector<int>& targets)
{
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto slot = std::size_t(targets[i]);
        try {
            frame.values[slot] = converted(columnValue(stmt, int(i)), frame.procedure.variables[slot], m_dialect);
        } catch (const EngineError&) {
            finish(stmt);
            throw;
        }
    }
}

// The error is built before finish() resets the statement, while the connection still holds the
// failing step's message.
void ProcedureRunner::fail(sqlite3_stmt* stmt)
{
    const EngineError error = statementError(m_connection, m_dialect, stmt);
    if (stmt)
        finish(stmt);
    throw error;
}

// Drops each temp table this call made, with the name quoted and any embedded quote doubled: a"b
// becomes temp."a""b". IF EXISTS keeps a table the body already dropped from raising an error.
void ProcedureRunner::dropTempTables(Frame& frame)
{
    for (const QString& name : std::as_const(frame.tempTables)) {
        const QByteArray sql = QStringLiteral("DROP TABLE IF EXISTS temp.\"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\""))).toUtf8();
        QString error;
        if (!m_connection.handle->exec(sql.constData(), &error))
            throw EngineError(0, error);
    }
    frame.tempTables.clear();
}

// A text raised by RAISE_ERROR inside a function called from SQL comes first, then an error that
// callFunction encoded into SQLite's message, then SQLite's own error.
EngineError statementError(Connection& connection, Dialect dialect, sqlite3_stmt* stmt)
{
    if (auto raised = connection.handle->takeRaised())
        return EngineError(kRaisedErrorNumber, *raised);
    if (auto fromFunction = functionError(QString::fromUtf8(sqlite3_errmsg(connection.handle->db()))))
        return *fromFunction;
    return sqliteError(connection.handle->db(), dialect, stmt);
}

namespace {

// Looks in the connection's cache under the name as given, then under its key: trimmed, without a
// schema prefix, upper case ("dbo.Minha_Proc" gives "MINHA_PROC"). If neither is found, the source
// is read from the engine's table, parsed with the connection's schema, and kept under both
// spellings.
std::shared_ptr<ProcedureDefinition> readProcedure(Connection& connection, Dialect dialect, const QString& name, bool function)
{
    auto& cache = function ? connection.functions : connection.procedures;
    if (const auto found = cache.constFind(name); found != cache.cend()) // the usual upper-case name
        return *found;
    const QString key = name.trimmed().section(u'.', -1).toUpper();
    if (const auto found = cache.constFind(key); found != cache.cend()) {
        // Kept under the name as the caller spells it too, which the next call finds at once.
        const std::shared_ptr<ProcedureDefinition> definition = *found;
        cache.insert(name, definition);
        return definition;
    }
    sqlite3* db = connection.handle->db();
    sqlite3_stmt* stmt = nullptr;
    const char* sql = function ? "SELECT DEFINITION FROM ENG_FUNCTIONS WHERE NAME = ?1"
                               : "SELECT DEFINITION FROM ENG_PROCEDURES WHERE NAME = ?1";
    QString source;
    // A failed prepare, a missing row or an empty definition all leave `source` empty, and the
    // procedure is reported as unknown.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        const QByteArray wanted = key.toUtf8();
        sqlite3_bind_text(stmt, 1, wanted.constData(), int(wanted.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            source = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    if (source.isEmpty())
        throw faultError(Fault::UnknownProcedure, dialect, {name.trimmed()});
    std::shared_ptr<ProcedureDefinition> definition;
    // A syntax error in a stored source is reported as a damaged procedure, with the parser's
    // message.
    try {
        definition = parseProcedure(source, &connection.schema());
    } catch (const ProcedureSyntaxError& error) {
        throw faultError(Fault::DamagedProcedure, dialect, {name.trimmed(), QString::fromUtf8(error.what())});
    }
    cache.insert(key, definition);
    if (name != key)
        cache.insert(name, definition);
    return definition;
}

} // namespace

// The reference stays valid while the connection's cache holds the definition.
ProcedureDefinition& storedProcedure(Connection& connection, Dialect dialect, const QString& name, bool function)
{
    return *readProcedure(connection, dialect, name, function);
}

namespace {

// Kept by SQLite as one registered function's user data and deleted by the destructor given at
// registration.
struct FunctionContext {
    Connection* connection;
    QString name;
};

// Counts the levels of functions called from SQL on this thread. It is passed as the depth, so a
// function recursing through its own queries reaches kMaxDepth. It is decremented on both the
// normal and the throwing path.
thread_local int functionDepth = 0;

// Called by SQLite for each use of a registered function. It reads the definition from the cache,
// checks the argument count, converts the arguments, evaluates the body and hands the result back.
// No exception may leave it, so errors become SQLite errors whose message carries the number and
// text as "#number#text", e.g. "#313#...".
void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* context = static_cast<FunctionContext*>(sqlite3_user_data(ctx));
    Connection& connection = *context->connection;
    try {
        ProcedureDefinition& function = storedProcedure(connection, connection.dialect, context->name, true);
        if (std::size_t(argc) != function.parameters.size())
            throw EngineError(313, QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.").arg(function.name));
        std::vector<QVariant> arguments(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i) {
            SqlValue v;
            v.type = sqlite3_value_type(argv[i]);
            // Both numeric forms are read for every argument. toVariant uses only the one that
            // matches the type.
            v.integer = sqlite3_value_int64(argv[i]);
            v.real = sqlite3_value_double(argv[i]);
            if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB)
                v.text = QByteArray(static_cast<const char*>(sqlite3_value_blob(argv[i])), sqlite3_value_bytes(argv[i]));
            arguments[std::size_t(i)] = convertArgument(v.toVariant(), function.parameters[std::size_t(i)], connection.dialect);
        }
        ++functionDepth;
        SqlValue result;
        try {
            result = ProcedureRunner(connection, connection.dialect).evaluate(function, arguments, functionDepth);
        } catch (...) {
            --functionDepth;
            throw;
        }
        --functionDepth;
        switch (result.type) {
        case SQLITE_INTEGER: return sqlite3_result_int64(ctx, result.integer);
        case SQLITE_FLOAT: return sqlite3_result_double(ctx, result.real);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `result` is destroyed on return.
        case SQLITE_TEXT: return sqlite3_result_text(ctx, result.text.constData(), int(result.text.size()), SQLITE_TRANSIENT);
        case SQLITE_BLOB: return sqlite3_result_blob(ctx, result.text.constData(), int(result.text.size()), SQLITE_TRANSIENT);
        default: return sqlite3_result_null(ctx);
        }
    } catch (const EngineError& error) {
        // A raised error's text is also kept on the handle, and statementError gives it first
        // place when the calling statement fails.
        if (error.nativeNumber() == kRaisedErrorNumber)
            connection.handle->setRaised(error.text());
        const QByteArray message = QStringLiteral("#%1#%2").arg(error.nativeNumber()).arg(error.text()).toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
    } catch (const std::exception& error) {
        sqlite3_result_error(ctx, error.what(), -1); // nothing may cross SQLite's C frames
    }
}

} // namespace

// Registers one SQL function per row of the functions table, with the arity it declares. The
// context points back to the connection, and the definition itself is read at the first call.
void registerDatabaseFunctions(Connection& connection)
{
    sqlite3* db = connection.handle->db();
    sqlite3_stmt* stmt = nullptr;
    // Without the table, nothing is registered.
    if (sqlite3_prepare_v2(db, "SELECT NAME, ARGUMENTS FROM ENG_FUNCTIONS", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return; // a database made before functions existed
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const int arguments = sqlite3_column_int(stmt, 1);
        auto* context = new FunctionContext{&connection, name};
        // Harmless (a function only reads), so that views may call it on a connection
        // that trusts its schema with nothing else.
        sqlite3_create_function_v2(db, name.toUtf8().constData(), arguments, SQLITE_UTF8 | SQLITE_INNOCUOUS, context, callFunction, nullptr,
                                   nullptr, [](void* p) { delete static_cast<FunctionContext*>(p); });
    }
    sqlite3_finalize(stmt);
}

} // namespace dbengine
