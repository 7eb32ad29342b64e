/*
 * Runs command texts on a connection's database session and describes their "?" markers as
 * parameters. The description is lazy: parameters() and parameter() count the markers with
 * markerCount and, when procedureOfCall finds a procedure name, copy the types the session
 * declares for it; a new text or connection makes it run again. execute first insists on an open
 * connection, then passes the parameter values in marker order to run and wraps any rows in a
 * Recordset that can rerun the same text with the same values.
 */
#include "platform/ado/Command.h"

#include "dbengine/Session.h"
#include "platform/error/RunTimeError.h"

namespace ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Command");

// Compared in upper case, so "select" counts as a statement too.
bool isSqlStatement(const QString& word)
{
    static const QStringList words = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                      QStringLiteral("DELETE"), QStringLiteral("WITH"),   QStringLiteral("MERGE")};
    return words.contains(word.toUpper());
}

// Char and VarChar of size 0 become adLongVarChar: VarChar 40 gives adVarChar, VarChar 0 gives
// adLongVarChar.
Parameter describe(const dbengine::ParamInfo& info)
{
    Parameter p;
    p.name = info.name;
    p.size = info.size;
    p.precision = info.precision;
    p.numericScale = info.scale;
    switch (info.type) {
    case dbengine::ParamType::Integer:
        p.type = adInteger;
        break;
    case dbengine::ParamType::Numeric:
        p.type = adNumeric;
        break;
    case dbengine::ParamType::VarChar:
        p.type = info.size > 0 ? adVarChar : adLongVarChar;
        break;
    case dbengine::ParamType::Char:
        p.type = info.size > 0 ? adChar : adLongVarChar;
        break;
    case dbengine::ParamType::Date:
        p.type = adDBDate;
        break;
    case dbengine::ParamType::DateTime:
        p.type = adDBTimeStamp;
        break;
    case dbengine::ParamType::List:
        p.type = adLongVarChar; // a JSON array text of any length
        break;
    }
    return p;
}

} // namespace

// Traces: "{CALL P(?, ?)}" loses "{", skips "CALL" and stops the next word at "(", giving "P";
// "EXEC dbo.X 1, 2" gives "dbo.X"; "select * from t" gives an empty name.
QString procedureOfCall(const QString& text)
{
    QString rest = text.trimmed();
    if (rest.startsWith(QLatin1Char('{')))
        rest = rest.mid(1).trimmed();
    auto firstWord = [](const QString& s) {
        qsizetype end = 0;
        while (end < s.size() && !s[end].isSpace() && s[end] != QLatin1Char('(') && s[end] != QLatin1Char(','))
            ++end;
        return s.left(end);
    };
    QString word = firstWord(rest);
    const QString upper = word.toUpper();
    if (upper == QLatin1String("CALL") || upper == QLatin1String("EXEC") || upper == QLatin1String("EXECUTE"))
        word = firstWord(rest.mid(word.size()).trimmed());
    return isSqlStatement(word) ? QString() : word;
}

int markerCount(const QString& text)
{
    // Most commands carry their values as literals: one quick search tells there is no marker.
    if (!text.contains(QLatin1Char('?')))
        return 0;
    int count = 0;
    bool quoted = false;
    // Each quote flips the state, so a doubled quote inside a literal flips twice and stays
    // quoted: "a = 'it''s ?' AND b = ?" counts 1.
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (c == QLatin1Char('?') && !quoted)
            ++count;
    }
    return count;
}

void Command::setActiveConnection(ConnectionPtr connection)
{
    m_connection = std::move(connection);
    m_described = false;
}

void Command::setCommandText(const QString& text)
{
    m_text = text;
    m_described = false;
    m_parameters.clear();
}

Connection& Command::connection()
{
    if (!m_connection || m_connection->state() != adStateOpen)
        throw RunTimeError(3709, kSource,
                           QStringLiteral("The connection cannot be used to perform this operation. "
                                          "It is either closed or invalid in this context."));
    return *m_connection;
}

void Command::describeParameters()
{
    if (m_described)
        return;
    const int markers = markerCount(m_text);
    // One slot per marker: declared parameters past the markers are dropped, and markers past the
    // declared ones keep adEmpty and no name.
    std::vector<Parameter> parameters(static_cast<std::size_t>(markers));
    if (markers > 0) {
        const QString procedure = procedureOfCall(m_text);
        if (!procedure.isEmpty()) {
            Connection& c = connection();
            std::vector<dbengine::ParamInfo> declared;
            try {
                declared = c.session().procedureParameters(procedure);
            } catch (const dbengine::EngineError& error) {
                // The engine failure is raised through the connection; m_described stays false, so
                // the next call describes again.
                c.raise(error);
            }
            for (std::size_t i = 0; i < parameters.size() && i < declared.size(); ++i)
                parameters[i] = describe(declared[i]);
        }
    }
    m_parameters = std::move(parameters);
    m_described = true;
}

std::vector<Parameter>& Command::parameters()
{
    describeParameters();
    return m_parameters;
}

Parameter& Command::parameter(int index)
{
    describeParameters();
    if (index < 0 || std::size_t(index) >= m_parameters.size())
        throw RunTimeError(adErrItemNotFound, kSource,
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_parameters[std::size_t(index)];
}

RecordsetPtr Command::execute(QVariant* recordsAffected, int options)
{
    // Checked before describing, so a closed connection fails with 3709 even for a text without
    // markers.
    connection(); // refuses a closed or missing connection
    std::vector<QVariant> values;
    // One parameter a marker, counted once per text: a prepared command runs many times.
    if (const std::vector<Parameter>& described = parameters(); !described.empty()) {
        values.reserve(described.size());
        for (const Parameter& p : described)
            values.push_back(p.value);
    }

    const dbengine::Outcome outcome = run(*m_connection, m_text, values, m_timeout);
    if (recordsAffected)
        *recordsAffected = QVariant::fromValue<qint64>(outcome.rowsAffected);
    // With adExecuteNoRecords the command still runs and the row count is still reported; only the
    // rows are dropped.
    if (options != adOptionUnspecified && (options & adExecuteNoRecords))
        return nullptr;
    // No rows give an empty recordset rather than null.
    if (!outcome.rows)
        return std::make_shared<Recordset>();
    auto recordset = std::make_shared<Recordset>(outcome.rows);
    // The command may change or go before its rows are asked for again: the rows keep what
    // it ran with.
    recordset->setRequery([owner = m_connection, text = m_text, values = std::move(values), timeout = m_timeout]() {
        return run(*owner, text, values, timeout).rows;
    });
    return recordset;
}

dbengine::Outcome Command::run(Connection& connection, const QString& text, const std::vector<QVariant>& values, int timeout)
{
    dbengine::Session& session = connection.session();
    session.setCommandTimeout(timeout); // 0: waits for another program's lock until it is free
    try {
        // An empty value list picks the session call that takes no values.
        return values.empty() ? session.execute(text) : session.execute(text, values);
    } catch (const dbengine::EngineError& error) {
        connection.raise(error);
    }
}

} // namespace ado
