#include "dbengine/Procedure.h"

#include "dbengine/SqlScript.h"

namespace dbengine {

namespace {

// A small reader over the header: words, numbers and punctuation, past blanks and comments.
class HeaderReader {
public:
    explicit HeaderReader(const QString& text) : m_text(text) {}

    void skipBlanks()
    {
        for (;;) {
            while (m_at < m_text.size() && m_text[m_at].isSpace())
                ++m_at;
            if (m_text.mid(m_at, 2) == QLatin1String("--")) {
                const qsizetype end = m_text.indexOf(u'\n', m_at);
                m_at = end < 0 ? m_text.size() : end;
            } else if (m_text.mid(m_at, 2) == QLatin1String("/*")) {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_at);
                m_at = end < 0 ? m_text.size() : end + 2;
            } else {
                return;
            }
        }
    }

    QString word()
    {
        skipBlanks();
        const qsizetype start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == u'@')
            ++m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_' || m_text[m_at] == u'.'))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    bool take(QChar c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void expect(QChar c, const QString& where)
    {
        if (!take(c))
            fail(QStringLiteral("\"%1\" expected %2").arg(c).arg(where));
    }

    int number(const QString& where)
    {
        bool ok = false;
        const int value = word().toInt(&ok);
        if (!ok || value < 0)
            fail(QStringLiteral("a number expected %1").arg(where));
        return value;
    }

    QString rest() const { return m_text.mid(m_at); }

    [[noreturn]] void fail(const QString& what) const
    {
        const int line = 1 + int(m_text.left(m_at).count(u'\n'));
        throw ProcedureSyntaxError(QStringLiteral("line %1: %2").arg(line).arg(what).toStdString());
    }

private:
    const QString& m_text;
    qsizetype m_at = 0;
};

ParamInfo readParameter(HeaderReader& reader)
{
    ParamInfo param;
    param.name = reader.word();
    if (!param.name.startsWith(u'@') || param.name.size() < 2)
        reader.fail(QStringLiteral("a parameter \"@name\" expected"));
    const QString where = QStringLiteral("in the type of %1").arg(param.name);
    const QString type = reader.word().toUpper();
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT")) {
        param.type = ParamType::Integer;
    } else if (type == QLatin1String("NUMERIC") || type == QLatin1String("DECIMAL")) {
        param.type = ParamType::Numeric;
        if (reader.take(u'(')) {
            param.precision = reader.number(where);
            if (reader.take(u','))
                param.scale = reader.number(where);
            reader.expect(u')', where);
            if (param.precision < 1 || param.scale > param.precision)
                reader.fail(QStringLiteral("impossible precision %1").arg(where));
        }
    } else if (type == QLatin1String("VARCHAR") || type == QLatin1String("CHAR")) {
        param.type = type == QLatin1String("CHAR") ? ParamType::Char : ParamType::VarChar;
        reader.expect(u'(', where);
        param.size = reader.number(where);
        reader.expect(u')', where);
    } else if (type == QLatin1String("DATE")) {
        param.type = ParamType::Date;
    } else if (type == QLatin1String("DATETIME")) {
        param.type = ParamType::DateTime;
    } else if (type == QLatin1String("LIST")) {
        param.type = ParamType::List;
    } else {
        reader.fail(QStringLiteral("unknown type \"%1\" of %2").arg(type, param.name));
    }
    return param;
}

bool mayWrite(const QString& statement)
{
    const QString keyword = firstKeyword(statement);
    if (keyword == QLatin1String("SELECT") || keyword == QLatin1String("VALUES"))
        return false;
    if (keyword != QLatin1String("WITH"))
        return true;
    const QString upper = statement.toUpper();
    return upper.contains(QLatin1String("INSERT")) || upper.contains(QLatin1String("UPDATE"))
        || upper.contains(QLatin1String("DELETE")) || upper.contains(QLatin1String("REPLACE"));
}

bool isGuard(const QString& statement)
{
    if (firstKeyword(statement) != QLatin1String("SELECT"))
        return false;
    const QString rest = statement.mid(statement.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive) + 6);
    return rest.trimmed().startsWith(QLatin1String("RAISE_ERROR"), Qt::CaseInsensitive);
}

} // namespace

int ProcedureDefinition::parameterIndex(const char* name) const
{
    const QLatin1String wanted(name);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

ProcedureDefinition parseProcedure(const QString& source)
{
    HeaderReader reader(source);
    ProcedureDefinition definition;
    if (reader.word().compare(QLatin1String("PROCEDURE"), Qt::CaseInsensitive) != 0)
        reader.fail(QStringLiteral("\"PROCEDURE name\" expected"));
    definition.name = reader.word();
    if (definition.name.isEmpty() || definition.name.startsWith(u'@'))
        reader.fail(QStringLiteral("the procedure's name expected"));
    if (reader.take(u'(')) {
        if (!reader.take(u')')) {
            do {
                const ParamInfo param = readParameter(reader);
                for (const ParamInfo& other : definition.parameters) {
                    if (other.name.compare(param.name, Qt::CaseInsensitive) == 0)
                        reader.fail(QStringLiteral("%1 declared twice").arg(param.name));
                }
                definition.parameters.push_back(param);
            } while (reader.take(u','));
            reader.expect(u')', QStringLiteral("after the parameters"));
        }
    }
    if (reader.word().compare(QLatin1String("AS"), Qt::CaseInsensitive) != 0)
        reader.fail(QStringLiteral("\"AS\" expected before the body"));
    definition.statements = splitStatements(reader.rest());
    if (definition.statements.isEmpty())
        reader.fail(QStringLiteral("the body holds no statement"));
    for (const QString& statement : std::as_const(definition.statements)) {
        definition.writes = definition.writes || mayWrite(statement);
        definition.sqliteStatements.push_back(statement.toUtf8());
        definition.guards.push_back(isGuard(statement));
    }
    return definition;
}

} // namespace dbengine
