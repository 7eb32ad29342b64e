// Reading a procedure's source: the header by a small reader of its own, the body as the
// dialect layer's tokens grouped by parentheses and CASE ... END, so that a statement ends
// at a ";" (or an END or ELSE) of the top level and nothing inside a literal, a group or a
// CASE can end it.

#include "dbengine/Procedure.h"

#include "dbengine/dialect/Comparison.h"
#include "dbengine/dialect/SqlTree.h"

#include <QSet>
#include <sqlite3.h>

namespace dbengine {

using namespace dialect;

namespace {

// Every parse error ends here: the message is prefixed with a 1-based line of the whole source and
// thrown as ProcedureSyntaxError, so parsing stops at the first problem found.
[[noreturn]] void syntaxError(int line, const QString& what)
{
    throw ProcedureSyntaxError(QStringLiteral("line %1: %2").arg(line).arg(what).toStdString());
}

// The size of VARCHAR(MAX): a text of any length.
constexpr int kMaxSize = -1;

// A size in a type: a number, or MAX.
int sizeOf(const QString& word, bool* ok)
{
    // MAX is matched in any case and returns kMaxSize (-1) before the range check below, which
    // would otherwise refuse it; e.g. "max" gives -1 with ok true, "10" gives 10, "-3" and "abc"
    // give ok false.
    if (word.compare(QLatin1String("MAX"), Qt::CaseInsensitive) == 0) {
        *ok = true;
        return kMaxSize;
    }
    // toInt clears ok for anything that is not a whole number. Negative numbers are refused next,
    // so a typed "-1" can never pass as MAX.
    const int value = word.toInt(ok);
    *ok = *ok && value >= 0;
    return value;
}

// A small reader over the header: words, numbers and punctuation, past blanks and comments.
class HeaderReader {
public:
    // Only a reference to the text is kept, so the string must outlive the reader;
    // parseProcedure's source does. The position m_at only moves forward.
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
        // Takes an optional leading "@", then letters, digits, "_" and ".", so "dbo.proc" is one
        // word and "@p" keeps its "@". At punctuation it returns an empty string, which matches no
        // keyword a caller compares it with.
        skipBlanks();
        const qsizetype start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == u'@')
            ++m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_' || m_text[m_at] == u'.'))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    // Consumes the character only when it matches, so callers can test for optional punctuation
    // such as "(", "," or "=".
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

    // Reads through word() and sizeOf, so "MAX" is accepted here as -1 and a non-number fails with
    // the given place in the message.
    int number(const QString& where)
    {
        bool ok = false;
        const int value = sizeOf(word(), &ok);
        if (!ok)
            fail(QStringLiteral("a number expected %1").arg(where));
        return value;
    }

    QString rest() const { return m_text.mid(m_at); }
    // Counts the newlines before the current position. It is used only for error messages, so the
    // cost of rescanning does not matter.
    int line() const { return 1 + int(m_text.left(m_at).count(u'\n')); }

    [[noreturn]] void fail(const QString& what) const { syntaxError(line(), what); }

private:
    const QString& m_text;
    qsizetype m_at = 0;
};

// Fills the type of `param` from a type name and its sizes; false for an unknown name.
bool setType(ParamInfo& param, const QString& typeName, const std::vector<int>& sizes)
{
    // The name is compared upper-cased, so "int" and "Integer" are the same. Missing sizes read as
    // 0 and extra sizes are ignored; e.g. NUMERIC(10) gives precision 10 and scale 0, and DATE(5)
    // keeps no size at all.
    const QString type = typeName.toUpper();
    const auto size = [&](std::size_t i) { return i < sizes.size() ? sizes[i] : 0; };
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT")) {
        param.type = ParamType::Integer;
    } else if (type == QLatin1String("NUMERIC") || type == QLatin1String("DECIMAL")) {
        param.type = ParamType::Numeric;
        param.precision = size(0);
        param.scale = size(1);
    } else if (type == QLatin1String("VARCHAR") || type == QLatin1String("CHAR")) {
        param.type = type == QLatin1String("CHAR") ? ParamType::Char : ParamType::VarChar;
        param.size = size(0);
    } else if (type == QLatin1String("DATE")) {
        param.type = ParamType::Date;
    } else if (type == QLatin1String("DATETIME")) {
        param.type = ParamType::DateTime;
    } else if (type == QLatin1String("LIST")) {
        param.type = ParamType::List;
    } else {
        return false;
    }
    return true;
}

// Checks the sizes a type was given.
QString typeProblem(const ParamInfo& param, bool hadSizes)
{
    // VARCHAR(MAX) is let through first, because its size of -1 would fail the next test;
    // CHAR(MAX) does fail there. A bare NUMERIC passes because hadSizes is false. NUMERIC(5,7)
    // fails because scale > precision, and NUMERIC(0) fails because precision < 1.
    if (param.type == ParamType::VarChar && param.size == kMaxSize)
        return {};
    if ((param.type == ParamType::VarChar || param.type == ParamType::Char) && param.size <= 0)
        return QStringLiteral("the size of %1 expected").arg(param.name);
    if (param.type == ParamType::Numeric && hadSizes
        && (param.precision < 1 || param.scale < 0 || param.scale > param.precision))
        return QStringLiteral("impossible precision of %1").arg(param.name);
    return {};
}

// A type and its sizes, for the parameter or result named `name`.
ParamInfo readType(HeaderReader& reader, const QString& name)
{
    // Allows at most two sizes: a third "," leaves the reader before it, so expecting ")" fails.
    // The error message carries where, e.g. "in the type of @qty".
    ParamInfo param;
    param.name = name;
    const QString where = QStringLiteral("in the type of %1").arg(name);
    const QString type = reader.word();
    std::vector<int> sizes;
    if (reader.take(u'(')) {
        sizes.push_back(reader.number(where));
        if (reader.take(u','))
            sizes.push_back(reader.number(where));
        reader.expect(u')', where);
    }
    if (!setType(param, type, sizes))
        reader.fail(QStringLiteral("unknown type \"%1\" of %2").arg(type.toUpper(), name));
    if (const QString problem = typeProblem(param, !sizes.empty()); !problem.isEmpty())
        reader.fail(problem);
    return param;
}

// "@name type [= NULL]".
ParamInfo readParameter(HeaderReader& reader)
{
    // A lone "@" is refused by the size test. The only default accepted is "= NULL", and it marks
    // the parameter optional.
    const QString name = reader.word();
    if (!name.startsWith(u'@') || name.size() < 2)
        reader.fail(QStringLiteral("a parameter \"@name\" expected"));
    ParamInfo param = readType(reader, name);
    if (reader.take(u'=')) {
        if (reader.word().compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            reader.fail(QStringLiteral("NULL expected as the default of %1").arg(name));
        param.optional = true;
    }
    return param;
}

// `#name` outside literals, comments and quoted names becomes the quoted name "#name":
// SQLite takes it as it is, and no other name can be mistaken for it.
QString quoteTempNames(const QString& text)
{
    // Scans the body once, copying string literals, quoted names ("..." and [...]) and comments
    // unchanged, so a "#" inside them is never quoted.
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto copyUntil = [&](qsizetype end) {
        out += QStringView(text).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype end = i + 1;
            // Inside '...' or "...", a doubled closing character is an escaped one and is stepped
            // over two at a time; e.g. 'it''s' ends at its last quote. A [...] name ends at its
            // first "]". An unclosed one runs to the end of the text.
            while (end < n && !(text[end] == close && (end + 1 >= n || text[end + 1] != close || close == u']')))
                end += text[end] == close ? 2 : 1;
            copyUntil(qMin(n, end + 1));
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            copyUntil(end < 0 ? n : end);
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == u'#' && i + 1 < n && (text[i + 1].isLetter() || text[i + 1] == u'_')
                   && (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'_'))) {
            qsizetype end = i + 1;
            while (end < n && (text[end].isLetterOrNumber() || text[end] == u'_'))
                ++end;
            out += u'"';
            copyUntil(end);
            out += u'"';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString upperWord(const Node& n)
{
    // Non-word nodes give an empty string, so keyword comparisons on groups, punctuation or
    // literals simply fail.
    return n.isLeaf(TokenKind::Word) ? n.token.text.toUpper() : QString();
}

int lineOf(const Node& n)
{
    return n.token.line;
}

// A name as SQLite reads it: quotes taken off.
QString plainName(const Node& n)
{
    // For a quoted name, the first and last characters are dropped; e.g. the "\"#t\"" written by
    // quoteTempNames gives "#t". Any other node's text is returned as it is.
    if (n.isLeaf(TokenKind::QuotedName)) {
        const QString& t = n.token.text;
        return t.mid(1, t.size() - 2);
    }
    return n.token.text;
}

const QSet<QString>& statementWords()
{
    // These are the words that end an IF or WHILE condition, because each of them starts the
    // statement that follows it.
    static const QSet<QString> words = {
        QStringLiteral("BEGIN"),  QStringLiteral("SET"),       QStringLiteral("SELECT"), QStringLiteral("INSERT"),
        QStringLiteral("UPDATE"), QStringLiteral("DELETE"),    QStringLiteral("REPLACE"), QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"), QStringLiteral("RETURN"),   QStringLiteral("BREAK"),  QStringLiteral("CONTINUE"),
        QStringLiteral("RAISE_ERROR"), QStringLiteral("DECLARE"), QStringLiteral("IF"),  QStringLiteral("WHILE"),
        QStringLiteral("CREATE"), QStringLiteral("DROP"),      QStringLiteral("WITH"),
    };
    return words;
}

// A number or text literal, or NULL, as SimpleExpression keeps it; false for anything else.
bool literalOf(const Node& n, SimpleExpression& e, bool numberOnly)
{
    // An integer that fits in qint64 keeps both forms; e.g. "42" gives integer 42 and real 42.0.
    // Otherwise the text is read as a double ("2.5", or an integer too large for qint64). Text
    // starting with "0x" is refused.
    if (n.isLeaf(TokenKind::Number)) {
        bool ok = false;
        const qint64 whole = n.token.text.toLongLong(&ok);
        if (ok) {
            e.literalType = SQLITE_INTEGER;
            e.integer = whole;
            e.real = double(whole);
            return true;
        }
        e.real = n.token.text.toDouble(&ok);
        e.literalType = SQLITE_FLOAT;
        return ok && !n.token.text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    }
    // Comparisons ask for numbers only, so NULL and text literals are refused there and the
    // condition stays general SQL.
    if (numberOnly)
        return false;
    if (n.isWord(QLatin1StringView("NULL"))) {
        e.literalType = SQLITE_NULL;
        return true;
    }
    if (n.isLeaf(TokenKind::String)) {
        e.literalType = SQLITE_TEXT;
        e.text = stringValue(n.token).toUtf8();
        return true;
    }
    return false;
}

// Only a lone variable or a lone literal is recognized. Anything else returns the SimpleExpression
// as default-constructed. Callers have already checked the variables, so the slot found is a
// declared one.
SimpleExpression simpleValue(const NodeList& e, const ProcedureDefinition& definition)
{
    SimpleExpression s;
    if (e.size() == 1 && e[0].isLeaf(TokenKind::Param)) {
        s.kind = SimpleExpression::Kind::Variable;
        s.slot = definition.slotOf(e[0].token.text);
    } else if (e.size() == 1 && literalOf(e[0], s, false)) {
        s.kind = SimpleExpression::Kind::Literal;
    }
    return s;
}

SimpleExpression simpleCondition(const NodeList& e, const ProcedureDefinition& definition)
{
    SimpleExpression s;
    // Recognizes "@v IS NULL" (three nodes) and "@v IS NOT NULL" (four nodes, with NOT third).
    if ((e.size() == 3 || e.size() == 4) && e[0].isLeaf(TokenKind::Param) && e[1].isWord(QLatin1StringView("IS"))
        && e.back().isWord(QLatin1StringView("NULL")) && (e.size() == 3 || e[2].isWord(QLatin1StringView("NOT")))) {
        s.kind = e.size() == 3 ? SimpleExpression::Kind::IsNull : SimpleExpression::Kind::IsNotNull;
        s.slot = definition.slotOf(e[0].token.text);
        return s;
    }
    static const QSet<QString> ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
                                      QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    // Otherwise only "side op side" with one of the seven comparison signs is recognized. Each
    // side must be a variable or a number, and a number is kept as a real; e.g. "@n >= 10" gives
    // slot of @n, rightLiteral true, right 10.0, op ">=". "@s = 'x'" is refused because 'x' is
    // text.
    if (e.size() != 3 || e[1].kind != Node::Kind::Leaf || e[1].token.kind != TokenKind::Punct || !ops.contains(e[1].token.text))
        return s;
    SimpleExpression side;
    if (e[0].isLeaf(TokenKind::Param))
        s.slot = definition.slotOf(e[0].token.text);
    else if (literalOf(e[0], side, true))
        s.leftLiteral = true, s.left = side.real;
    else
        return s;
    if (e[2].isLeaf(TokenKind::Param))
        s.otherSlot = definition.slotOf(e[2].token.text);
    else if (literalOf(e[2], side, true))
        s.rightLiteral = true, s.right = side.real;
    else
        return s;
    s.kind = SimpleExpression::Kind::Compare;
    s.op = e[1].token.text;
    return s;
}

NodeList selectOf(NodeList expression)
{
    // Prepends a SELECT word to the given expression nodes, which are moved in.
    NodeList query{wordNode(QStringLiteral("SELECT"), false)};
    for (Node& n : expression)
        query.push_back(std::move(n));
    return query;
}

// Walks the top-level nodes with m_pos, one statement at a time, and turns each into a
// BodyStatement whose SQL is built by query(). It also fills m_definition: variables (the
// parameters first), calls, writes and makesTemp.
class BodyParser {
public:
    // The schema kinds are copied, so a CREATE TEMP TABLE of the body can add its columns without
    // touching the caller's. Declaring the parameters first gives them slots 0..n-1 in
    // definition.parameters order. Their duplicates were already refused by parseProcedure.
    BodyParser(ProcedureDefinition& definition, const SchemaKinds* schema, const NodeList& nodes)
        : m_definition(definition), m_nodes(nodes)
    {
        if (schema)
            m_kinds = *schema;
        for (const ParamInfo& p : definition.parameters)
            declare(p, 0);
    }

    std::vector<BodyStatement> run()
    {
        // Temp table names are collected from the whole node list before any statement is parsed.
        // A write that comes before its CREATE TEMP TABLE in the text is therefore still known as
        // no database write.
        findTempTables(m_nodes);
        std::vector<BodyStatement> body = block(false);
        if (m_pos < m_nodes.size())
            syntaxError(lineOf(m_nodes[m_pos]), QStringLiteral("\"%1\" without its beginning").arg(m_nodes[m_pos].token.text));
        return body;
    }

private:
    bool atEnd() const { return m_pos >= m_nodes.size(); }
    const Node& current() const { return m_nodes[m_pos]; }
    // At the end it reports the last node's line, or 1 for an empty body.
    int line() const { return atEnd() ? (m_nodes.empty() ? 1 : lineOf(m_nodes.back())) : lineOf(current()); }
    bool atWord(const char* word) const { return !atEnd() && current().isWord(QLatin1StringView(word)); }

    bool atStatementEnd() const
    {
        // END and ELSE end a statement without a ";" and are not consumed, so "IF @a = 1 SET @b =
        // 2 ELSE SET @b = 3" splits correctly.
        return atEnd() || current().isPunct(QLatin1StringView(";")) || atWord("END") || atWord("ELSE");
    }

    // The nodes up to the end of the statement; its ";" is taken too.
    NodeList rest()
    {
        NodeList out;
        while (!atStatementEnd())
            out.push_back(m_nodes[m_pos++]);
        if (!atEnd() && current().isPunct(QLatin1StringView(";")))
            ++m_pos;
        return out;
    }

    // Stray ";" are skipped, so empty statements are allowed. With untilEnd (a BEGIN block), it
    // returns at END and leaves END for its caller. At the top level, END is an error, as is
    // reaching the end while waiting for END.
    std::vector<BodyStatement> block(bool untilEnd)
    {
        std::vector<BodyStatement> statements;
        while (!atEnd()) {
            if (current().isPunct(QLatin1StringView(";"))) {
                ++m_pos;
                continue;
            }
            if (atWord("END")) {
                if (!untilEnd)
                    syntaxError(line(), QStringLiteral("END without BEGIN"));
                return statements;
            }
            if (atWord("ELSE"))
                syntaxError(line(), QStringLiteral("ELSE without IF"));
            statements.push_back(statement());
        }
        if (untilEnd)
            syntaxError(line(), QStringLiteral("BEGIN without END"));
        return statements;
    }

    BodyStatement statement()
    {
        BodyStatement s;
        // The statement's line is that of its first node. Errors inside the statement report this
        // line.
        s.line = line();
        const QString word = upperWord(current());
        if (word == QLatin1String("BEGIN")) {
            ++m_pos;
            s.kind = BodyStatement::Kind::Block;
            s.body = block(true);
            // block(true) returns only with END as the current node, so this step skips it.
            ++m_pos; // END
        } else if (word == QLatin1String("IF") || word == QLatin1String("WHILE")) {
            ++m_pos;
            s.kind = word == QLatin1String("IF") ? BodyStatement::Kind::If : BodyStatement::Kind::While;
            // IF and WHILE take exactly one statement; several need BEGIN ... END. m_loops counts
            // the enclosing WHILEs, including through IFs, so BREAK and CONTINUE can be checked.
            s.sql = condition();
            if (s.kind == BodyStatement::Kind::While)
                ++m_loops;
            s.body.push_back(bodyStatement(word));
            if (s.kind == BodyStatement::Kind::While)
                --m_loops;
            // A nested IF takes an ELSE first, so "IF a IF b X ELSE Y" attaches ELSE Y to the
            // inner IF.
            if (s.kind == BodyStatement::Kind::If && atWord("ELSE")) {
                ++m_pos;
                s.orElse.push_back(bodyStatement(QStringLiteral("ELSE")));
            }
        } else if (word == QLatin1String("DECLARE")) {
            ++m_pos;
            declareStatement(s);
        } else if (word == QLatin1String("SET")) {
            ++m_pos;
            setStatement(s);
        } else if (word == QLatin1String("SELECT") && m_pos + 2 < m_nodes.size()
                   && m_nodes[m_pos + 1].isLeaf(TokenKind::Param) && m_nodes[m_pos + 2].isPunct(QLatin1StringView("="))) {
            ++m_pos;
            assignStatement(s);
        } else if (word == QLatin1String("EXEC") || word == QLatin1String("EXECUTE")) {
            ++m_pos;
            execStatement(s);
        } else if (word == QLatin1String("RAISE_ERROR") && m_pos + 1 < m_nodes.size() && m_nodes[m_pos + 1].isGroup()) {
            s.kind = BodyStatement::Kind::Raise;
            NodeList text = m_nodes[m_pos + 1].items;
            m_pos += 2;
            if (!rest().empty())
                syntaxError(s.line, QStringLiteral("\";\" expected after RAISE_ERROR(...)"));
            s.sql = query(selectOf(std::move(text)), s.line);
        } else if (word == QLatin1String("RETURN")) {
            ++m_pos;
            s.kind = BodyStatement::Kind::Return;
            NodeList value = rest();
            // In a procedure, the value after RETURN is consumed and dropped, so s.sql stays
            // empty. A function must give a value, which is run as "SELECT value".
            if (m_definition.function) {
                if (value.empty())
                    syntaxError(s.line, QStringLiteral("RETURN of a function needs its value"));
                s.sql = query(selectOf(std::move(value)), s.line);
                s.sql.hints.clear();
            }
        } else if (word == QLatin1String("BREAK") || word == QLatin1String("CONTINUE")) {
            ++m_pos;
            if (m_loops == 0)
                syntaxError(s.line, QStringLiteral("%1 outside WHILE").arg(word));
            s.kind = word == QLatin1String("BREAK") ? BodyStatement::Kind::Break : BodyStatement::Kind::Continue;
            if (!rest().empty())
                syntaxError(s.line, QStringLiteral("\";\" expected after %1").arg(word));
        } else {
            sqlStatement(s);
        }
        return s;
    }

    BodyStatement bodyStatement(const QString& after)
    {
        // Leading ";" are skipped, so "IF @a = 1; SET @b = 2" still finds its statement. Nothing,
        // END or ELSE here is an error naming the word it follows.
        while (!atEnd() && current().isPunct(QLatin1StringView(";")))
            ++m_pos;
        if (atEnd() || atWord("END") || atWord("ELSE"))
            syntaxError(line(), QStringLiteral("a statement expected after %1").arg(after));
        return statement();
    }

    // The condition of IF or WHILE: up to the word that starts its statement.
    BodySql condition()
    {
        const int start = line();
        NodeList cond;
        // The condition runs up to a statement word or ";" at the top level. Words inside
        // parentheses are in a group node, so "IF EXISTS (SELECT ...)" keeps its SELECT within the
        // condition.
        while (!atEnd() && !statementWords().contains(upperWord(current())) && !current().isPunct(QLatin1StringView(";")))
            cond.push_back(m_nodes[m_pos++]);
        if (cond.empty())
            syntaxError(start, QStringLiteral("a condition expected"));
        checkVariables(cond, start);
        const SimpleExpression simple = simpleCondition(cond, m_definition);
        // The condition is wrapped as SELECT CASE WHEN (cond) THEN 1 ELSE 0 END, so its truth
        // comes back as 1 or 0. The simple form of the condition is kept beside the text.
        NodeList q{wordNode(QStringLiteral("SELECT"), false), wordNode(QStringLiteral("CASE")), wordNode(QStringLiteral("WHEN"))};
        q.push_back(groupNode(std::move(cond)));
        for (const char* w : {"THEN", "1", "ELSE", "0", "END"})
            q.push_back(wordNode(QString::fromLatin1(w)));
        BodySql sql = query(std::move(q), start);
        sql.hints.clear();
        sql.simple = simple;
        return sql;
    }

    // `@name TYPE[(n[,s])]` at the current node.
    ParamInfo variable(int at)
    {
        ParamInfo v;
        // Expects "@name", an optional AS and a word for the type. Each size is one node of a
        // parenthesized group, split at its commas; e.g. "VARCHAR(MAX)" gives {-1} and
        // "NUMERIC(10, 2)" gives {10, 2}. Errors report the statement's line at.
        if (atEnd() || !current().isLeaf(TokenKind::Param) || !current().token.text.startsWith(u'@'))
            syntaxError(at, QStringLiteral("a variable \"@name\" expected"));
        v.name = current().token.text;
        ++m_pos;
        if (atWord("AS"))
            ++m_pos;
        if (atEnd() || !current().isLeaf(TokenKind::Word))
            syntaxError(at, QStringLiteral("the type of %1 expected").arg(v.name));
        const QString type = current().token.text;
        ++m_pos;
        std::vector<int> sizes;
        if (!atEnd() && current().isGroup()) {
            for (const NodeList& size : splitArguments(current().items)) {
                bool ok = size.size() == 1;
                sizes.push_back(ok ? sizeOf(size[0].token.text, &ok) : 0);
                if (!ok)
                    syntaxError(at, QStringLiteral("a number expected in the type of %1").arg(v.name));
            }
            ++m_pos;
        }
        if (!setType(v, type, sizes))
            syntaxError(at, QStringLiteral("unknown type \"%1\" of %2").arg(type.toUpper(), v.name));
        if (const QString problem = typeProblem(v, !sizes.empty()); !problem.isEmpty())
            syntaxError(at, problem);
        return v;
    }

    int declare(const ParamInfo& v, int at)
    {
        // The lookup covers parameters and earlier variables alike, ignoring case, so "@A" after
        // "@a" is a duplicate. The new slot is the last index of variables. Kinds are keyed by the
        // upper-cased name.
        if (m_definition.slotOf(v.name) >= 0)
            syntaxError(at, QStringLiteral("%1 declared twice").arg(v.name));
        m_definition.variables.push_back(v);
        m_variableKinds.insert(v.name.toUpper(), kindOf(v.type));
        return int(m_definition.variables.size()) - 1;
    }

    // Maps a declared type to the kind that resultHints and collation use. Unknown is left only
    // for a value outside the listed cases.
    static SchemaKinds::Kind kindOf(ParamType type)
    {
        switch (type) {
        case ParamType::Date:
        case ParamType::DateTime:
            return SchemaKinds::Kind::Date;
        case ParamType::VarChar:
        case ParamType::Char:
        case ParamType::List:
            return SchemaKinds::Kind::Text;
        case ParamType::Integer:
        case ParamType::Numeric:
            return SchemaKinds::Kind::Number;
        }
        return SchemaKinds::Kind::Unknown;
    }

    void declareStatement(BodyStatement& s)
    {
        // All initial values form one SELECT list, one column per variable in declaration order,
        // with NULL where none is given; e.g. "DECLARE @a INT = 1, @b INT" gives targets {a, b}
        // and "SELECT 1, NULL". A value ends at a top-level ","; commas inside parentheses stay in
        // their group.
        s.kind = BodyStatement::Kind::Declare;
        NodeList values;
        bool anyValue = false;
        while (true) {
            const ParamInfo v = variable(s.line);
            NodeList value;
            if (!atEnd() && current().isPunct(QLatin1StringView("="))) {
                ++m_pos;
                while (!atStatementEnd() && !current().isPunct(QLatin1StringView(",")))
                    value.push_back(m_nodes[m_pos++]);
                if (value.empty())
                    syntaxError(s.line, QStringLiteral("the value of %1 expected").arg(v.name));
                anyValue = true;
            } else {
                value.push_back(wordNode(QStringLiteral("NULL")));
            }
            // The value may use the variables declared before, not this one.
            if (!values.empty())
                values.push_back(punctNode(QStringLiteral(","), false));
            for (Node& n : value)
                values.push_back(std::move(n));
            // The variables are checked before this one is declared, so "DECLARE @a INT = @a + 1"
            // fails as not declared.
            checkVariables(values, s.line);
            s.targets.push_back(declare(v, s.line));
            if (!atEnd() && current().isPunct(QLatin1StringView(","))) {
                ++m_pos;
                continue;
            }
            break;
        }
        if (!rest().empty())
            syntaxError(s.line, QStringLiteral("\";\" expected after DECLARE"));
        // When no variable has a value, no SQL is made for the statement.
        if (anyValue)
            s.sql = query(selectOf(std::move(values)), s.line);
    }

    int target(int at)
    {
        // The variable must already be declared, and "=" must follow it. The returned slot is the
        // variable's index in m_definition.variables, and the position is left just after "=".
        if (atEnd() || !current().isLeaf(TokenKind::Param))
            syntaxError(at, QStringLiteral("a variable \"@name\" expected"));
        const int slot = m_definition.slotOf(current().token.text);
        if (slot < 0)
            syntaxError(at, QStringLiteral("%1 is not declared").arg(current().token.text));
        ++m_pos;
        if (atEnd() || !current().isPunct(QLatin1StringView("=")))
            syntaxError(at, QStringLiteral("\"=\" expected after %1").arg(m_nodes[m_pos - 1].token.text));
        ++m_pos;
        return slot;
    }

    void setStatement(BodyStatement& s)
    {
        // "SET @n = @n + 1" gives targets {slot of @n} and "SELECT @n + 1". The simple form is
        // computed before query() takes the nodes.
        s.kind = BodyStatement::Kind::Set;
        s.targets.push_back(target(s.line));
        NodeList value = rest();
        if (value.empty())
            syntaxError(s.line, QStringLiteral("a value expected after \"=\""));
        checkVariables(value, s.line);
        const SimpleExpression simple = simpleValue(value, m_definition);
        s.sql = query(selectOf(std::move(value)), s.line);
        s.sql.hints.clear();
        s.sql.simple = simple;
    }

    void assignStatement(BodyStatement& s)
    {
        static const QSet<QString> clauses = {
            QStringLiteral("FROM"),  QStringLiteral("WHERE"),     QStringLiteral("GROUP"),  QStringLiteral("ORDER"),
            QStringLiteral("LIMIT"), QStringLiteral("HAVING"),    QStringLiteral("UNION"),  QStringLiteral("EXCEPT"),
            QStringLiteral("INTERSECT"), QStringLiteral("WINDOW"),
        };
        // "SELECT @a = x, @b = y FROM t WHERE ..." gives targets {a, b} and "SELECT x, y FROM t
        // WHERE ...". Each value ends at a top-level ",", the statement's end or a clause word.
        // Everything from that clause on is appended unchanged.
        s.kind = BodyStatement::Kind::Assign;
        NodeList columns;
        while (true) {
            s.targets.push_back(target(s.line));
            NodeList value;
            while (!atStatementEnd() && !current().isPunct(QLatin1StringView(",")) && !clauses.contains(upperWord(current())))
                value.push_back(m_nodes[m_pos++]);
            if (value.empty())
                syntaxError(s.line, QStringLiteral("a value expected after \"=\""));
            if (!columns.empty())
                columns.push_back(punctNode(QStringLiteral(","), false));
            for (Node& n : value)
                columns.push_back(std::move(n));
            if (!atEnd() && current().isPunct(QLatin1StringView(","))) {
                ++m_pos;
                continue;
            }
            break;
        }
        NodeList q = selectOf(std::move(columns));
        for (Node& n : rest())
            q.push_back(std::move(n));
        s.sql = query(std::move(q), s.line);
        s.sql.hints.clear();
    }

    void execStatement(BodyStatement& s)
    {
        s.kind = BodyStatement::Kind::Exec;
        // The callee is a word or quoted name. Each ".name" that follows replaces it, so "dbo.p"
        // calls "p".
        if (atEnd() || !(current().isLeaf(TokenKind::Word) || current().isLeaf(TokenKind::QuotedName)))
            syntaxError(s.line, QStringLiteral("the name of a procedure expected after EXEC"));
        s.callee = plainName(current());
        ++m_pos;
        while (!atEnd() && current().isPunct(QLatin1StringView(".")) && m_pos + 1 < m_nodes.size()) {
            s.callee = plainName(m_nodes[m_pos + 1]); // the owner goes
            m_pos += 2;
        }
        m_definition.calls = true;
        NodeList args = rest();
        NodeList values;
        // Arguments are split at top-level commas. "@p = value" names the argument, and a
        // positional one after a named one is an error. An empty argument, as in "EXEC p 1, , 2",
        // becomes NULL.
        for (NodeList& arg : splitArguments(args)) {
            QString name;
            if (arg.size() >= 2 && arg[0].isLeaf(TokenKind::Param) && arg[1].isPunct(QLatin1StringView("="))) {
                name = arg[0].token.text;
                arg.erase(arg.begin(), arg.begin() + 2);
            } else if (!s.argumentNames.isEmpty() && !s.argumentNames.back().isEmpty()) {
                syntaxError(s.line, QStringLiteral("an argument by position after one by name"));
            }
            if (arg.empty())
                arg.push_back(wordNode(QStringLiteral("NULL")));
            s.argumentNames << name;
            // A slot is recorded only when the argument is a lone variable, -1 otherwise. All
            // argument values form one SELECT, one column per argument in order.
            s.argumentSlots.push_back(arg.size() == 1 && arg[0].isLeaf(TokenKind::Param) ? m_definition.slotOf(arg[0].token.text)
                                                                                     : -1);
            if (!values.empty())
                values.push_back(punctNode(QStringLiteral(","), false));
            for (Node& n : arg)
                values.push_back(std::move(n));
        }
        if (!values.empty()) {
            s.sql = query(selectOf(std::move(values)), s.line);
            s.sql.hints.clear();
        }
    }

    // The target of a write, and whether it is a temp table.
    bool writesTemp(const NodeList& statement, std::size_t at) const
    {
        // "TEMP.name" is a temp table whatever the name. Other qualified names such as "main.t"
        // are not. An unqualified name goes to isTemp.
        if (at >= statement.size())
            return false;
        if (at + 2 < statement.size() && statement[at + 1].isPunct(QLatin1StringView(".")))
            return statement[at].isWord(QLatin1StringView("TEMP"));
        return isTemp(statement[at]);
    }

    bool isTemp(const Node& name) const
    {
        // "#" names reach here with their added quotes taken off. Other names count only if a
        // CREATE TEMP TABLE of the body made them, compared upper-cased.
        const QString plain = plainName(name);
        return plain.startsWith(u'#') || m_tempNames.contains(plain.toUpper());
    }

    // Every name a CREATE TEMP TABLE of the body makes: writes to them are no writes of the
    // database, whichever statement comes first.
    void findTempTables(const NodeList& nodes)
    {
        // "CREATE TEMP TABLE IF NOT EXISTS x" skips the three words after TABLE to reach x. Only
        // top-level nodes are scanned.
        for (std::size_t i = 0; i + 3 < nodes.size(); ++i) {
            if (!nodes[i].isWord(QLatin1StringView("CREATE"))
                || !(nodes[i + 1].isWord(QLatin1StringView("TEMP")) || nodes[i + 1].isWord(QLatin1StringView("TEMPORARY")))
                || !nodes[i + 2].isWord(QLatin1StringView("TABLE")))
                continue;
            std::size_t at = i + 3;
            if (at + 2 < nodes.size() && nodes[at].isWord(QLatin1StringView("IF")))
                at += 3;
            if (at < nodes.size())
                m_tempNames.insert(plainName(nodes[at]).toUpper());
        }
    }

    void sqlStatement(BodyStatement& s)
    {
        s.kind = BodyStatement::Kind::Sql;
        NodeList statement = rest();
        if (statement.empty())
            syntaxError(s.line, QStringLiteral("a statement expected"));
        const QString first = upperWord(statement[0]);
        const auto word = [&](std::size_t i) { return i < statement.size() ? upperWord(statement[i]) : QString(); };
        std::size_t target = 1;
        // A SELECT or VALUES returns rows, unless it is "SELECT RAISE_ERROR...", which is only a
        // guard.
        if (first == QLatin1String("SELECT") || first == QLatin1String("VALUES")) {
            const bool guard = word(1) == QLatin1String("RAISE_ERROR");
            s.result = !guard;
        } else if (first == QLatin1String("WITH")) {
            // A WITH counts as a write if any top-level word of it is INSERT, UPDATE, DELETE or
            // REPLACE, and then returns no rows.
            bool writes = false;
            for (const Node& n : statement) {
                const QString w = upperWord(n);
                writes = writes || w == QLatin1String("INSERT") || w == QLatin1String("UPDATE")
                         || w == QLatin1String("DELETE") || w == QLatin1String("REPLACE");
            }
            s.writes = writes;
            s.result = !writes;
        } else if (first == QLatin1String("INSERT") || first == QLatin1String("REPLACE") || first == QLatin1String("UPDATE")) {
            // The target name's index: "INSERT OR REPLACE INTO t" gives 4, "INSERT INTO t" gives
            // 2, "UPDATE t" gives 1. DELETE FROM uses 2, and DROP TABLE IF EXISTS uses 4.
            if (word(1) == QLatin1String("OR"))
                target = 3;
            if (word(target) == QLatin1String("INTO"))
                ++target;
            s.writes = !writesTemp(statement, target);
        } else if (first == QLatin1String("DELETE")) {
            s.writes = !writesTemp(statement, word(1) == QLatin1String("FROM") ? 2 : 1);
        } else if (first == QLatin1String("CREATE") && (word(1) == QLatin1String("TEMP") || word(1) == QLatin1String("TEMPORARY"))) {
            if (word(2) != QLatin1String("TABLE"))
                syntaxError(s.line, QStringLiteral("only temp tables may be created"));
            // "CREATE TEMP TABLE IF NOT EXISTS t" has its name at index 6, otherwise at 3. The new
            // table's text columns are added to m_kinds for later comparisons.
            target = word(3) == QLatin1String("IF") ? 6 : 3;
            if (target >= statement.size())
                syntaxError(s.line, QStringLiteral("the name of the temp table expected"));
            s.tempTable = plainName(statement[target]);
            m_definition.makesTemp = true;
            declareTextColumns(statement, &m_kinds);
        } else if (first == QLatin1String("DROP") && word(1) == QLatin1String("TABLE")) {
            s.writes = !writesTemp(statement, word(2) == QLatin1String("IF") ? 4 : 2);
        } else {
            // Any other statement, including a CREATE that is not TEMP, counts as a write.
            s.writes = true;
        }
        // A function may hold no write, no temp table and no statement without rows; the last rule
        // also refuses a SELECT RAISE_ERROR guard.
        if (m_definition.function && (s.writes || s.tempTable.size() > 0 || !s.result))
            syntaxError(s.line, QStringLiteral("a function only reads: %1 is not allowed").arg(first));
        m_definition.writes = m_definition.writes || s.writes;
        // The collation is not put into a CREATE TEMP TABLE. Hints are kept only for statements
        // that return rows.
        s.sql = query(std::move(statement), s.line, s.tempTable.isEmpty());
        if (!s.result)
            s.sql.hints.clear();
    }

    // Every @name must be a declared variable or parameter.
    void checkVariables(const NodeList& nodes, int at) const
    {
        // Recurses into groups. A parameter token not starting with "@" is refused as undeclared.
        // Errors report the statement's line, not the node's.
        for (const Node& n : nodes) {
            if (n.isLeaf(TokenKind::Param)) {
                if (!n.token.text.startsWith(u'@') || m_definition.slotOf(n.token.text) < 0)
                    syntaxError(at, QStringLiteral("%1 is not declared").arg(n.token.text));
            } else if (n.kind != Node::Kind::Leaf) {
                checkVariables(n.items, at);
            }
        }
    }

    BodySql query(NodeList nodes, int at, bool compare = true)
    {
        // The order matters: check variables, add the case-insensitive collation to comparisons
        // using m_kinds, compute result hints from the changed tree, then emit the text as UTF-8.
        checkVariables(nodes, at);
        BodySql sql;
        if (compare)
            injectCollation(nodes, QString::fromLatin1(kCaseInsensitive), &m_kinds);
        sql.hints = resultHints(nodes, &m_kinds, &m_variableKinds);
        sql.text = emitTree(nodes).toUtf8();
        return sql;
    }

    ProcedureDefinition& m_definition;
    // A reference to parseProcedure's node list, which outlives the parser.
    const NodeList& m_nodes;
    std::size_t m_pos = 0;
    int m_loops = 0;
    // The caller's schema kinds plus the text columns of temp tables created so far.
    SchemaKinds m_kinds;
    // Declared kinds of parameters and variables, keyed by the upper-cased name.
    QHash<QString, SchemaKinds::Kind> m_variableKinds;
    QSet<QString> m_tempNames; // upper-case
};

// Recurses into nested blocks and ELSE branches. Each pointer is set to null after finalizing;
// sqlite3_finalize ignores null.
void finalizeAll(std::vector<BodyStatement>& statements)
{
    for (BodyStatement& s : statements) {
        sqlite3_finalize(s.sql.stmt);
        s.sql.stmt = nullptr;
        finalizeAll(s.body);
        finalizeAll(s.orElse);
    }
}

// Preorder: a statement's own text, then its body, then its ELSE branch. Statements with empty
// text, such as a DECLARE without values or BREAK, are skipped. The pointers stay valid only while
// the statements are unchanged.
void collectTexts(const std::vector<BodyStatement>& statements, std::vector<const BodySql*>& out)
{
    for (const BodyStatement& s : statements) {
        if (!s.sql.text.isEmpty())
            out.push_back(&s.sql);
        collectTexts(s.body, out);
        collectTexts(s.orElse, out);
    }
}

} // namespace

// Releases every prepared statement held anywhere in the body.
ProcedureDefinition::~ProcedureDefinition()
{
    finalizeAll(body);
}

// A linear, case-insensitive search over parameters and variables that returns the first match, or
// -1.
int ProcedureDefinition::slotOf(const char* name) const
{
    const QLatin1StringView wanted(name);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (variables[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int ProcedureDefinition::slotOf(const QString& name) const
{
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (variables[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

std::vector<const BodySql*> ProcedureDefinition::texts() const
{
    std::vector<const BodySql*> out;
    collectTexts(body, out);
    return out;
}

// Reads, in order: PROCEDURE or FUNCTION, the name, optional parameters in "(...)" (where "()" and
// no parentheses are both allowed), RETURNS type for a function, then AS. Everything after AS is
// the body.
std::unique_ptr<ProcedureDefinition> parseProcedure(const QString& source, const SchemaKinds* schema)
{
    HeaderReader reader(source);
    auto definition = std::make_unique<ProcedureDefinition>();
    const QString kind = reader.word().toUpper();
    if (kind != QLatin1String("PROCEDURE") && kind != QLatin1String("FUNCTION"))
        reader.fail(QStringLiteral("\"PROCEDURE name\" or \"FUNCTION name\" expected"));
    definition->function = kind == QLatin1String("FUNCTION");
    definition->name = reader.word();
    if (definition->name.isEmpty() || definition->name.startsWith(u'@'))
        reader.fail(QStringLiteral("the name expected"));
    // Only the part after the last "." is kept; e.g. "dbo.get_total" gives "get_total".
    definition->name = definition->name.section(u'.', -1); // an owner goes
    if (reader.take(u'(')) {
        if (!reader.take(u')')) {
            do {
                const ParamInfo param = readParameter(reader);
                // Only procedures accept "= NULL" defaults. Duplicate parameter names are refused
                // here, ignoring case.
                if (param.optional && definition->function)
                    reader.fail(QStringLiteral("a function's parameter %1 takes no default").arg(param.name));
                for (const ParamInfo& other : definition->parameters) {
                    if (other.name.compare(param.name, Qt::CaseInsensitive) == 0)
                        reader.fail(QStringLiteral("%1 declared twice").arg(param.name));
                }
                definition->parameters.push_back(param);
            } while (reader.take(u','));
            reader.expect(u')', QStringLiteral("after the parameters"));
        }
    }
    if (definition->function) {
        if (reader.word().compare(QLatin1String("RETURNS"), Qt::CaseInsensitive) != 0)
            reader.fail(QStringLiteral("\"RETURNS type\" expected"));
        definition->returns = readType(reader, QStringLiteral("RETURNS"));
    }
    if (reader.word().compare(QLatin1String("AS"), Qt::CaseInsensitive) != 0)
        reader.fail(QStringLiteral("\"AS\" expected before the body"));
    // The body's first line is the line AS is on, because the rest starts right after it.
    const int firstLine = reader.line();
    std::vector<Token> tokens;
    try {
        tokens = tokenize(quoteTempNames(reader.rest()), Dialect::SqlServer);
    } catch (const EngineError& error) {
        syntaxError(firstLine, error.text());
    }
    for (Token& t : tokens)
        t.line += firstLine - 1;
    NodeList nodes;
    try {
        nodes = buildTree(std::move(tokens), Dialect::SqlServer);
    } catch (const EngineError& error) {
        // Errors from tokenizing or tree building carry no place of their own here, so they are
        // reported at the body's first line.
        syntaxError(firstLine, error.text());
    }
    BodyParser parser(*definition, schema, nodes);
    definition->body = parser.run();
    if (definition->body.empty())
        reader.fail(QStringLiteral("the body holds no statement"));
    const auto& body = definition->body;
    // single means the body is exactly one plain SQL statement that creates no temp table.
    definition->single = body.size() == 1 && body[0].kind == BodyStatement::Kind::Sql && body[0].tempTable.isEmpty();
    // Only the last top-level statement is checked for being a RETURN.
    if (definition->function && body.back().kind != BodyStatement::Kind::Return)
        syntaxError(body.back().line, QStringLiteral("a function ends with RETURN value"));
    return definition;
}

} // namespace dbengine
