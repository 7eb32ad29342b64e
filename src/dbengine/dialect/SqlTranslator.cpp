// T-SQL and Oracle SQL text -> SQLite text.
//
// The text is tokenized and grouped (SqlTree), then each list of sibling nodes is
// rewritten in three steps: the local rewrites of its own nodes (names, hints, CONVERT,
// TO_DATE, TOP, ROWNUM, date literals), then its groups recursively, then the chains of
// '+', '-' and '||' whose operands are complete by then.
// What SQLite can do with a function of the same name and arguments is left alone and done
// by registerSqlFunctions.

#include "dbengine/dialect/Comparison.h"
#include "dbengine/dialect/DateText.h"
#include "dbengine/dialect/Dialect.h"
#include "dbengine/dialect/ServerErrors.h"
#include "dbengine/dialect/SqlTree.h"
#include "dbengine/dialect/TextCache.h"

#include <QSet>
#include <algorithm>

namespace dbengine {

using namespace dialect;

namespace {

// Entries are upper case and every lookup passes the result of upperWord, so the written case
// never matters. Besides ending chains, the set bounds the operands of comparisons in endsOperand,
// stops primary, and lets sqlServerWord tell a table name from a keyword before a one-item hint
// group.
const QSet<QString>& reservedWords()
{
    // Words that never start an operand: a '+' or '||' chain stops at them.
    static const QSet<QString> words = {
        QStringLiteral("ALL"), QStringLiteral("AND"), QStringLiteral("ANY"), QStringLiteral("AS"),
        QStringLiteral("ASC"), QStringLiteral("BETWEEN"), QStringLiteral("BY"), QStringLiteral("COLLATE"),
        QStringLiteral("CROSS"), QStringLiteral("DELETE"), QStringLiteral("DESC"), QStringLiteral("DISTINCT"),
        QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("ESCAPE"), QStringLiteral("EXCEPT"),
        QStringLiteral("EXISTS"), QStringLiteral("FROM"), QStringLiteral("FULL"), QStringLiteral("GLOB"),
        QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("IN"), QStringLiteral("INNER"),
        QStringLiteral("INSERT"), QStringLiteral("INTERSECT"), QStringLiteral("INTO"), QStringLiteral("IS"),
        QStringLiteral("JOIN"), QStringLiteral("LIKE"), QStringLiteral("LIMIT"), QStringLiteral("MATCH"),
        QStringLiteral("MINUS"), QStringLiteral("NOT"), QStringLiteral("OFFSET"), QStringLiteral("ON"),
        QStringLiteral("OR"), QStringLiteral("ORDER"), QStringLiteral("OUTER"), QStringLiteral("OVER"),
        QStringLiteral("PARTITION"), QStringLiteral("PERCENT"), QStringLiteral("REGEXP"),
        QStringLiteral("SELECT"), QStringLiteral("SET"), QStringLiteral("SOME"), QStringLiteral("THEN"),
        QStringLiteral("TIES"), QStringLiteral("TOP"), QStringLiteral("UNION"), QStringLiteral("UPDATE"),
        QStringLiteral("USING"), QStringLiteral("VALUES"), QStringLiteral("WHEN"), QStringLiteral("WHERE"),
        QStringLiteral("WITH"), QStringLiteral("ISNULL"), QStringLiteral("NOTNULL"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("NATURAL"),
    };
    return words;
}

// Functions whose result is a text: a date literal compared with one stays a text, and
// '+' with one on SQL Server joins texts.
const QSet<QString>& textFunctions()
{
    // Lookups compare upper-cased names and happen after the word rewrites, so the renamed forms
    // TSQL_TOCHAR, TSQL_LEFT and TSQL_RIGHT are listed beside the written ones. sideOf uses the
    // set to call a side Text, and kindOf to call a chain operand Text.
    static const QSet<QString> names = {
        QStringLiteral("TO_CHAR"), QStringLiteral("TSQL_TOCHAR"), QStringLiteral("SUBSTR"),
        QStringLiteral("SUBSTRING"), QStringLiteral("UPPER"), QStringLiteral("LOWER"), QStringLiteral("LTRIM"),
        QStringLiteral("RTRIM"), QStringLiteral("TRIM"), QStringLiteral("REPLACE"), QStringLiteral("TSQL_LEFT"),
        QStringLiteral("TSQL_RIGHT"), QStringLiteral("CHAR"), QStringLiteral("NCHAR"), QStringLiteral("SPACE"),
        QStringLiteral("REPLICATE"), QStringLiteral("STR"), QStringLiteral("CONCAT"), QStringLiteral("ORA_CONCAT"),
        QStringLiteral("LPAD"), QStringLiteral("RPAD"),
    };
    return names;
}

const QSet<QString>& numberFunctions()
{
    // Only kindOf reads this set. An operand such as LEN(a) counts as a Number, and a chain whose
    // operands are all Numbers and has no '||' is left for SQLite as written, e.g. LEN(a) + 1.
    static const QSet<QString> names = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"), QStringLiteral("ABS"),
        QStringLiteral("ROUND"), QStringLiteral("LEN"), QStringLiteral("LENGTH"), QStringLiteral("YEAR"),
        QStringLiteral("MONTH"), QStringLiteral("DAY"), QStringLiteral("DATALENGTH"), QStringLiteral("CHARINDEX"),
        QStringLiteral("FLOOR"), QStringLiteral("CEILING"), QStringLiteral("POWER"), QStringLiteral("SQRT"),
        QStringLiteral("TO_NUMBER"), QStringLiteral("BITAND"), QStringLiteral("DATEDIFF"),
    };
    return names;
}

// Unknown stands for any type name outside the four sets below; CONVERT refuses it, and CAST acts
// only on Date.
enum class SqlType { Date, Text, Integer, Real, Unknown };

// Expects an already upper-cased name: "nvarchar2" would give Unknown, "NVARCHAR2" gives Text. The
// sets are built once, on the first call.
SqlType typeOf(const QString& upperName)
{
    static const QSet<QString> dates = {QStringLiteral("DATETIME"), QStringLiteral("SMALLDATETIME"),
                                        QStringLiteral("DATE"), QStringLiteral("DATETIME2"),
                                        QStringLiteral("TIMESTAMP")};
    static const QSet<QString> texts = {QStringLiteral("CHAR"), QStringLiteral("VARCHAR"), QStringLiteral("NCHAR"),
                                        QStringLiteral("NVARCHAR"), QStringLiteral("TEXT"), QStringLiteral("NTEXT"),
                                        QStringLiteral("SYSNAME"), QStringLiteral("VARCHAR2"),
                                        QStringLiteral("NVARCHAR2")};
    static const QSet<QString> integers = {QStringLiteral("INT"), QStringLiteral("INTEGER"), QStringLiteral("BIGINT"),
                                           QStringLiteral("SMALLINT"), QStringLiteral("TINYINT"), QStringLiteral("BIT")};
    static const QSet<QString> reals = {QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"), QStringLiteral("FLOAT"),
                                        QStringLiteral("REAL"), QStringLiteral("MONEY"), QStringLiteral("SMALLMONEY"),
                                        QStringLiteral("NUMBER"), QStringLiteral("DOUBLE")};
    if (dates.contains(upperName))
        return SqlType::Date;
    if (texts.contains(upperName))
        return SqlType::Text;
    if (integers.contains(upperName))
        return SqlType::Integer;
    if (reals.contains(upperName))
        return SqlType::Real;
    return SqlType::Unknown;
}

// Also matches '!<' and '!>': dateLiterals runs before localRewrites turns them into '>=' and
// '<=', so it must still see the written forms as comparisons.
bool isComparison(const Node& n)
{
    if (n.kind != Node::Kind::Leaf || n.token.kind != TokenKind::Punct)
        return false;
    const QString& t = n.token.text;
    return t == QLatin1String("=") || t == QLatin1String("<>") || t == QLatin1String("!=") || t == QLatin1String("<")
           || t == QLatin1String(">") || t == QLatin1String("<=") || t == QLatin1String(">=")
           || t == QLatin1String("==") || t == QLatin1String("!<") || t == QLatin1String("!>");
}

// An empty result means "not a word"; callers such as endsOperand and oracleWord take it as no
// keyword at all.
QString upperWord(const Node& n)
{
    return n.kind == Node::Kind::Leaf && n.token.kind == TokenKind::Word ? n.token.text.toUpper() : QString();
}

// Any word directly followed by a group counts, not only a function name: IN (1, 2), VALUES (...)
// and t (NOLOCK) all pass, and dateLiterals relies on this for IN lists.
bool isCall(const NodeList& list, size_t i)
{
    return i + 1 < list.size() && list[i].isLeaf(TokenKind::Word) && list[i + 1].isGroup();
}

// Removes list[from, from+count) and keeps a blank where they stood.
void eraseNodes(NodeList& list, size_t from, size_t count)
{
    // Needs from + count <= list.size(). Marking the next node spaced keeps, e.g., t and WHERE
    // apart once WITH (NOLOCK) between them is gone.
    list.erase(list.begin() + qsizetype(from), list.begin() + qsizetype(from + count));
    if (from < list.size())
        list[from].token.spaceBefore = true;
}

// The first new node takes over the spacing of the first removed node, or a blank when the removed
// range ran to the end. With an empty `with` the range is simply erased, and no blank is added.
void replaceNodes(NodeList& list, size_t from, size_t count, NodeList with)
{
    if (!with.empty())
        with.front().token.spaceBefore = from < list.size() ? list[from].token.spaceBefore : true;
    list.erase(list.begin() + qsizetype(from), list.begin() + qsizetype(from + count));
    list.insert(list.begin() + qsizetype(from), std::make_move_iterator(with.begin()), std::make_move_iterator(with.end()));
}

// Always spaced; callers that must keep the old spacing, such as toStoredDate, set it back
// afterwards.
Node stringNode(const QString& value)
{
    Node n;
    n.token = stringToken(value);
    n.token.spaceBefore = true;
    return n;
}

// A negative value becomes one Number token whose text starts with '-', e.g. -1.
Node numberNode(qint64 value) { return leaf(TokenKind::Number, QString::number(value)); }

// The value of an argument that is one number, possibly signed.
std::optional<qint64> integerArgument(const NodeList& arg)
{
    QString text;
    for (const Node& n : arg) {
        if (n.kind != Node::Kind::Leaf)
            return std::nullopt;
        text += n.token.text;
    }
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool isSingleString(const NodeList& arg) { return arg.size() == 1 && arg[0].isLeaf(TokenKind::String); }

// Where an operand of a comparison, BETWEEN or IN ends: at a comparison, a comma, a ';'
// or a keyword (ISNULL, LEFT and RIGHT called as functions are operands).
bool endsOperand(const NodeList& list, size_t i)
{
    const Node& n = list[i];
    if (isComparison(n) || n.isPunct(QLatin1StringView(",")) || n.isPunct(QLatin1StringView(";")))
        return true;
    const QString word = upperWord(n);
    if (word.isEmpty() || !reservedWords().contains(word))
        return false;
    const bool function = word == QLatin1String("ISNULL") || word == QLatin1String("LEFT") || word == QLatin1String("RIGHT");
    return !(function && isCall(list, i));
}

// The first node of the operand that ends just before list[end].
size_t operandStart(const NodeList& list, size_t end)
{
    size_t k = end;
    while (k > 0 && !endsOperand(list, k - 1))
        --k;
    return k;
}

// One past the last node of the operand that starts at list[start].
size_t operandEnd(const NodeList& list, size_t start)
{
    size_t k = start;
    while (k < list.size() && !endsOperand(list, k))
        ++k;
    return k;
}

// Only a group whose first item is the word SELECT counts; literalOnly, sideOf and the IN handling
// in dateLiterals leave such a group alone.
bool isSubquery(const Node& group)
{
    return group.isGroup() && !group.items.empty() && group.items[0].isWord(QLatin1StringView("SELECT"));
}

bool isNullSubstitute(const QString& upperName)
{
    return upperName == QLatin1String("ISNULL") || upperName == QLatin1String("NVL") || upperName == QLatin1String("IFNULL")
           || upperName == QLatin1String("COALESCE");
}

// The results of a CASE: the ranges [from, to) of its items after each THEN and ELSE.
std::vector<std::pair<size_t, size_t>> caseResults(const NodeList& items)
{
    std::vector<std::pair<size_t, size_t>> results;
    for (size_t k = 0; k < items.size(); ++k) {
        if (!items[k].isWord(QLatin1StringView("THEN")) && !items[k].isWord(QLatin1StringView("ELSE")))
            continue;
        size_t end = k + 1;
        while (end < items.size() && !items[end].isWord(QLatin1StringView("WHEN")) && !items[end].isWord(QLatin1StringView("ELSE")))
            ++end;
        results.push_back({k + 1, end});
    }
    return results;
}

// True when every value the operand can take is a text literal (or NULL) as written:
// 'x', ('x'), CASE ... THEN 'x' ELSE 'y' END, ISNULL(NULL, 'x'). Such an operand is a date
// beside a date.
bool literalOnly(const NodeList& e)
{
    if (e.size() == 1) {
        const Node& n = e[0];
        if (n.isLeaf(TokenKind::String) || n.isWord(QLatin1StringView("NULL")))
            return true;
        if (n.isGroup())
            return !isSubquery(n) && literalOnly(n.items);
        if (n.kind == Node::Kind::Case) {
            const auto results = caseResults(n.items);
            return !results.empty() && std::all_of(results.begin(), results.end(), [&](const auto& r) {
                return literalOnly(NodeList(n.items.begin() + qsizetype(r.first), n.items.begin() + qsizetype(r.second)));
            });
        }
        return false;
    }
    if (e.size() == 2 && isCall(e, 0) && isNullSubstitute(upperWord(e[0]))) {
        const std::vector<NodeList> args = splitArguments(e[1].items);
        return !args.empty() && std::all_of(args.begin(), args.end(), [](const NodeList& a) { return literalOnly(a); });
    }
    return false;
}

// One instance serves one translation and holds only the dialect and an optional schema. Without a
// schema, isDateColumn finds no dates and insertedDates returns at once; expressionHint receives
// the pointer as given.
class Translator {
public:
    Translator(Dialect dialect, const SchemaKinds* schema) : m_dialect(dialect), m_schema(schema) {}

    // Local rewrites come first so that any group they create, such as the argument group of a new
    // tsql_todate call, is itself visited by the recursion. Chains come last, so the operands they
    // inspect and copy are final. A subquery group gets its own call, hence its own TOP or ROWNUM
    // handling.
    void list(NodeList& nodes)
    {
        localRewrites(nodes);
        for (Node& n : nodes)
            if (n.kind != Node::Kind::Leaf)
                list(n.items);
        chains(nodes);
    }

private:
    bool sqlServer() const { return m_dialect == Dialect::SqlServer; }

    // ---- local rewrites ------------------------------------------------------------

    void localRewrites(NodeList& nodes)
    {
        emptyInLists(nodes);
        dateLiterals(nodes);
        insertedDates(nodes);
        if (!sqlServer())
            emptyTexts(nodes);
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            if (n.isLeaf(TokenKind::Param))
                checkParam(n.token);
            // !< means "not less than", which SQLite writes as >=; likewise !> becomes <=.
            if (n.isPunct(QLatin1StringView("!<")))
                n.token.text = QStringLiteral(">=");
            else if (n.isPunct(QLatin1StringView("!>")))
                n.token.text = QStringLiteral("<=");
            // Groups pass so that sqlServerWord can drop the old form "t (NOLOCK)"; strings,
            // numbers and punctuation need no word rewrite.
            if (!n.isLeaf(TokenKind::Word) && !n.isLeaf(TokenKind::QuotedName) && !n.isGroup())
                continue;
            if (sqlServer())
                sqlServerWord(nodes, i);
            else
                oracleWord(nodes, i);
            // A word rewrite may have erased nodes at i (owner prefix, hint, FROM DUAL), so i can
            // be past the end here.
            if (i < nodes.size() && isCall(nodes, i))
                commonCall(nodes, i);
        }
        // Runs once per list, after the word loop, so TOP and ROWNUM are read after renames and
        // prefix removal.
        if (sqlServer())
            top(nodes);
        else
            rowNum(nodes);
    }

    // Only the positional forms ? and ?1 are accepted; @name and :name are refused at translation
    // with undeclaredVariable.
    void checkParam(const Token& t)
    {
        if (t.text.startsWith(QLatin1Char('?')))
            return;
        throw undeclaredVariable(m_dialect, t.text);
    }

    // SQLite answers "x IN ()" with false; both servers refuse an empty list as a syntax
    // error, and so does the engine: a form that builds one must hear of it.
    void emptyInLists(const NodeList& nodes) const
    {
        for (size_t i = 0; i + 1 < nodes.size(); ++i)
            if (nodes[i].isWord(QLatin1StringView("IN")) && nodes[i + 1].isGroup() && nodes[i + 1].items.empty())
                throw missingExpression(m_dialect, QStringLiteral(")"));
    }

    // A text compared with a date (by a comparison, BETWEEN or IN) is converted to a date on
    // the servers, whatever wraps either side: parentheses, a CASE, a function. Here a side
    // whose values are all literals ('01/02/2024', ('01/02/2024'), CASE ... THEN '01/02/2024'
    // ... END) takes the stored form of its dates, unless the other side is a text; a text
    // expression beside a date (a text function, a CONVERT to text) is converted where it
    // runs. A text column beside a date is left as it is.
    void dateLiterals(NodeList& nodes)
    {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (isCall(nodes, i))
                nullSubstitutes(nodes, i);
            caseDates(nodes[i]);
            if (isComparison(nodes[i])) {
                // A comparison at either end of the list lacks one operand and is skipped.
                if (i == 0 || i + 1 >= nodes.size())
                    continue;
                const size_t end = operandEnd(nodes, i + 1);
                const size_t start = operandStart(nodes, i);
                const Range left{start, i};
                const Range right{i + 1, end};
                const Side leftSide = sideOf(nodes, left);
                const Side rightSide = sideOf(nodes, right);
                // The right side is adapted first: it lies after the left one, so its growth
                // leaves the left range valid. The left side's growth is added to i so that i
                // stays on the comparison.
                adapt(nodes, right, rightSide, leftSide);
                i += adapt(nodes, left, leftSide, rightSide);
            } else if (nodes[i].isWord(QLatin1StringView("BETWEEN"))) {
                // A NOT before BETWEEN is not part of the left operand: in d NOT BETWEEN 'a' AND
                // 'b' the operand is d alone.
                const size_t leftEnd = i > 0 && nodes[i - 1].isWord(QLatin1StringView("NOT")) ? i - 1 : i;
                const Range left{operandStart(nodes, leftEnd), leftEnd};
                const Range low{i + 1, operandEnd(nodes, i + 1)};
                // Without AND after the low bound there is no high bound; the high range is then
                // never read.
                const bool bounded = low.second < nodes.size() && nodes[low.second].isWord(QLatin1StringView("AND"));
                const Range high{low.second + 1, bounded ? operandEnd(nodes, low.second + 1) : low.second + 1};
                const Side leftSide = sideOf(nodes, left);
                Side bound = sideOf(nodes, low);
                if (bounded) {
                    const Side highSide = sideOf(nodes, high);
                    adapt(nodes, high, highSide, leftSide);
                    // Either bound being a date makes the pair a date, so a literal left side
                    // adapts when only one bound is a date column.
                    bound = bound == Side::Date || highSide == Side::Date ? Side::Date : bound;
                }
                // The low side is read again after the high side may have changed; high lies after
                // low, so low's indices still hold.
                adapt(nodes, low, sideOf(nodes, low), leftSide);
                i += adapt(nodes, left, leftSide, bound);
            } else if (nodes[i].isWord(QLatin1StringView("IN")) && isCall(nodes, i) && !isSubquery(nodes[i + 1])) {
                const size_t leftEnd = i > 0 && nodes[i - 1].isWord(QLatin1StringView("NOT")) ? i - 1 : i;
                const Range left{operandStart(nodes, leftEnd), leftEnd};
                const Side leftSide = sideOf(nodes, left);
                std::vector<NodeList> items = splitArguments(nodes[i + 1].items);
                for (NodeList& item : items)
                    adapt(item, {0, item.size()}, sideOf(item, {0, item.size()}), leftSide);
                nodes[i + 1].items = joinArguments(std::move(items));
            }
        }
    }

    using Range = std::pair<size_t, size_t>;
    // What an operand's text says of its value. Literal: text literals only, which adapt to
    // the other side.
    enum class Side { Date, Text, Literal, Unknown };

    // The tests run in order: literals first, so ('01/02/2024') is Literal before the parentheses
    // are looked into; then parentheses, then a text-function call, then the schema hint. An empty
    // or out-of-range range is Unknown.
    Side sideOf(const NodeList& nodes, Range r) const
    {
        if (r.first >= r.second || r.second > nodes.size())
            return Side::Unknown;
        const NodeList e(nodes.begin() + qsizetype(r.first), nodes.begin() + qsizetype(r.second));
        if (literalOnly(e))
            return Side::Literal;
        if (e.size() == 1 && e[0].isGroup() && !isSubquery(e[0]))
            return sideOf(e[0].items, {0, e[0].items.size()});
        if (e.size() == 2 && isCall(e, 0) && textFunctions().contains(upperWord(e[0])))
            return Side::Text;
        switch (expressionHint(e, m_schema)) {
        case ColumnHint::Date:
            return Side::Date;
        case ColumnHint::Text:
            return Side::Text;
        default:
            return Side::Unknown;
        }
    }

    // Makes the operand at `r` a date where the other side asks for one; returns by how many
    // nodes the list grew.
    qsizetype adapt(NodeList& nodes, Range r, Side side, Side other)
    {
        if (side == Side::Literal && (other == Side::Date || other == Side::Unknown)) {
            for (size_t k = r.first; k < r.second; ++k)
                literalsToDates(nodes[k]);
            return 0;
        }
        if (side != Side::Text || other != Side::Date)
            return 0;
        const NodeList e(nodes.begin() + qsizetype(r.first), nodes.begin() + qsizetype(r.second));
        // A text column beside a date stays as written, as the comment on dateLiterals says.
        if (isPlainName(e))
            return 0;
        std::vector<NodeList> args{e};
        if (sqlServer()) {
            args.push_back({numberNode(0)});
            args.push_back({numberNode(0)});
        }
        NodeList call = callNodes(sqlServer() ? QStringLiteral("tsql_todate") : QStringLiteral("to_date"), joinArguments(std::move(args)));
        // The growth is the node count of the call less that of the replaced range; callers add it
        // to their index.
        const qsizetype grown = qsizetype(call.size()) - qsizetype(r.second - r.first);
        replaceNodes(nodes, r.first, r.second - r.first, std::move(call));
        return grown;
    }

    // A plain column name (t.Col, Col, (Col)), which stays as it is.
    static bool isPlainName(const NodeList& e)
    {
        const auto name = [](const Node& n) { return n.isLeaf(TokenKind::Word) || n.isLeaf(TokenKind::QuotedName); };
        if (e.size() == 1 && e[0].isGroup())
            return isPlainName(e[0].items);
        return (e.size() == 1 && name(e[0]))
               || (e.size() == 3 && name(e[0]) && e[1].isPunct(QLatin1StringView(".")) && name(e[2]));
    }

    // The literals of a literal-only operand (see literalOnly) take the stored form.
    static void literalsToDates(Node& n)
    {
        if (n.isLeaf(TokenKind::String)) {
            toStoredDate(n);
        } else if (n.isGroup()) {
            for (Node& item : n.items)
                literalsToDates(item);
        } else if (n.kind == Node::Kind::Case) {
            for (const auto& r : caseResults(n.items))
                for (size_t k = r.first; k < r.second; ++k)
                    literalsToDates(n.items[k]);
        }
    }

    // CASE ... THEN dateColumn ELSE '01/02/2024' END: the CASE is a date, and so is each of
    // its literal results.
    void caseDates(Node& n) const
    {
        if (n.kind != Node::Kind::Case || expressionHint(NodeList{n}, m_schema) != ColumnHint::Date)
            return;
        for (const auto& r : caseResults(n.items))
            if (literalOnly(NodeList(n.items.begin() + qsizetype(r.first), n.items.begin() + qsizetype(r.second))))
                for (size_t k = r.first; k < r.second; ++k)
                    literalsToDates(n.items[k]);
    }

    // Accepts Col or q.Col and looks up only the last part, so the qualifier is ignored. A quoted
    // name loses its first and last character: [Due] and "Due" are both looked up as Due.
    bool isDateColumn(const NodeList& e) const
    {
        if (!m_schema || e.empty())
            return false;
        const Node& n = e.back();
        if (!n.isLeaf(TokenKind::Word) && !n.isLeaf(TokenKind::QuotedName))
            return false;
        if (e.size() != 1 && !(e.size() == 3 && e[1].isPunct(QLatin1StringView("."))))
            return false;
        const QString plain = n.isLeaf(TokenKind::QuotedName) ? n.token.text.mid(1, n.token.text.size() - 2) : n.token.text;
        return m_schema->kindOf(plain) == SchemaKinds::Kind::Date;
    }

    // ISNULL/NVL/IFNULL/COALESCE(dateColumn, 'DD/MM/YYYY'): the substitute is a date too.
    void nullSubstitutes(NodeList& nodes, size_t i)
    {
        static const QSet<QString> names = {QStringLiteral("ISNULL"), QStringLiteral("NVL"), QStringLiteral("IFNULL"),
                                            QStringLiteral("COALESCE")};
        if (!names.contains(upperWord(nodes[i])))
            return;
        std::vector<NodeList> args = splitArguments(nodes[i + 1].items);
        bool dated = false;
        for (const NodeList& arg : args)
            dated = dated || isDateColumn(arg);
        if (!dated)
            return;
        for (NodeList& arg : args)
            if (arg.size() == 1)
                toStoredDate(arg[0]);
        nodes[i + 1].items = joinArguments(std::move(args));
    }

    // INSERT INTO t [(columns)] VALUES (...), (...): a date literal given to a date column is
    // that date.
    void insertedDates(NodeList& nodes)
    {
        if (!m_schema || nodes.size() < 4 || !nodes[0].isWord(QLatin1StringView("INSERT")))
            return;
        size_t at = 1;
        while (at < nodes.size() && !nodes[at].isWord(QLatin1StringView("INTO")))
            ++at;
        if (++at >= nodes.size())
            return;
        QString table = nodes[at].token.text;
        while (at + 2 < nodes.size() && nodes[at + 1].isPunct(QLatin1StringView(".")))
            table = nodes[at += 2].token.text;
        // Quotes are stripped only when the last part is a quoted name.
        if (nodes[at].isLeaf(TokenKind::QuotedName))
            table = table.mid(1, table.size() - 2);
        ++at;
        QStringList columns;
        if (at < nodes.size() && nodes[at].isGroup()) {
            // A column entry of more than one node gets an empty name, so later entries keep their
            // positions.
            for (const NodeList& c : splitArguments(nodes[at].items))
                if (c.size() == 1)
                    columns << (c[0].isLeaf(TokenKind::QuotedName) ? c[0].token.text.mid(1, c[0].token.text.size() - 2)
                                                                  : c[0].token.text);
                else
                    columns << QString();
            ++at;
        } else {
            // Without a column list, values pair with the table's columns in the order columnsOf
            // gives.
            columns = m_schema->columnsOf(table);
        }
        if (at >= nodes.size() || !nodes[at].isWord(QLatin1StringView("VALUES")))
            return;
        for (size_t v = at + 1; v < nodes.size(); ++v) {
            if (!nodes[v].isGroup())
                continue;
            std::vector<NodeList> values = splitArguments(nodes[v].items);
            // Pairs the k-th value with the k-th column and stops at the shorter of the two lists;
            // only single-node values are converted.
            for (size_t k = 0; k < values.size() && k < size_t(columns.size()); ++k)
                if (values[k].size() == 1 && m_schema->kindOf(columns[qsizetype(k)]) == SchemaKinds::Kind::Date)
                    toStoredDate(values[k][0]);
            nodes[v].items = joinArguments(std::move(values));
        }
    }

    // Oracle reads the empty text as NULL.
    static void emptyTexts(NodeList& nodes)
    {
        for (Node& n : nodes) {
            // Only the exact literal '' with nothing inside; its spacing carries over to the NULL
            // word.
            if (n.isLeaf(TokenKind::String) && n.token.text == QLatin1String("''")) {
                const bool space = n.token.spaceBefore;
                n = wordNode(QStringLiteral("NULL"), space);
            }
        }
    }

    // Silent: a node that is not a string, or a text that parseClientLiteral reads as no date,
    // stays unchanged, unlike toDateCall, which throws.
    static void toStoredDate(Node& n)
    {
        if (!n.isLeaf(TokenKind::String))
            return;
        const auto stamp = parseClientLiteral(stringValue(n.token));
        if (!stamp)
            return;
        const bool space = n.token.spaceBefore;
        n = stringNode(isoText(*stamp));
        n.token.spaceBefore = space;
    }

    // Matches DBO as a word, or [dbo] in any case, followed by '.' and a further node. A dbo that
    // follows a '.' is kept, so in db.dbo.t it stays.
    static bool isOwnerPrefix(const NodeList& nodes, size_t i)
    {
        const Node& n = nodes[i];
        const bool owner = n.isWord(QLatin1StringView("DBO"))
                           || (n.isLeaf(TokenKind::QuotedName) && n.token.text.compare(QLatin1String("[dbo]"), Qt::CaseInsensitive) == 0);
        return owner && i + 2 < nodes.size() && nodes[i + 1].isPunct(QLatin1StringView("."))
               && (i == 0 || !nodes[i - 1].isPunct(QLatin1StringView(".")));
    }

    // The loop also drops repeated prefixes such as dbo.dbo.t; afterwards nodes[i] is the name
    // that followed. At most one of the rewrites below applies per call.
    void sqlServerWord(NodeList& nodes, size_t i)
    {
        // The owner prefix: SQLite has one owner.
        while (isOwnerPrefix(nodes, i))
            eraseNodes(nodes, i, 2);
        Node& n = nodes[i];
        const QString word = upperWord(n);
        // WITH (NOLOCK) loses both nodes; WITH cte AS (...) is untouched, since the node after
        // WITH is not a hint group.
        if (word == QLatin1String("WITH") && i + 1 < nodes.size() && isTableHint(nodes[i + 1])) {
            eraseNodes(nodes, i, 2);
        } else if (n.isGroup() && i > 0 && isTableHint(n) && n.items.size() == 1
                   && (nodes[i - 1].isLeaf(TokenKind::QuotedName)
                       || (nodes[i - 1].isLeaf(TokenKind::Word) && !reservedWords().contains(upperWord(nodes[i - 1]))))) {
            // The old form "FROM t (NOLOCK)".
            eraseNodes(nodes, i, 1);
        } else if (word == QLatin1String("ISNULL") && isCall(nodes, i)) {
            n.token.text = QStringLiteral("ifnull");
        } else if ((word == QLatin1String("LEFT") || word == QLatin1String("RIGHT")) && isCall(nodes, i)) {
            n.token.text = QStringLiteral("tsql_") + word.toLower();
        } else if (word == QLatin1String("CURRENT_TIMESTAMP") && !isCall(nodes, i)) {
            // Only the bare word; it becomes a getdate call with no arguments.
            replaceNodes(nodes, i, 1, callNodes(QStringLiteral("getdate"), {}));
        } else if (word == QLatin1String("CONVERT") && isCall(nodes, i)) {
            convert(nodes, i);
        } else if ((word == QLatin1String("DATEADD") || word == QLatin1String("DATEDIFF") || word == QLatin1String("DATEPART"))
                   && isCall(nodes, i)) {
            // The date part is a bare word; the functions take it as a text.
            NodeList& args = nodes[i + 1].items;
            // Checks only the first item of the argument group: DATEADD(dd, 1, d) gets 'DD' as its
            // first argument.
            if (!args.empty() && args[0].isLeaf(TokenKind::Word))
                args[0] = stringNode(args[0].token.text.toUpper());
        }
    }

    // The group's first item decides, in any case: (NOLOCK) and (INDEX(ix)) both match.
    static bool isTableHint(const Node& group)
    {
        static const QSet<QString> hints = {
            QStringLiteral("NOLOCK"), QStringLiteral("READUNCOMMITTED"), QStringLiteral("READCOMMITTED"),
            QStringLiteral("UPDLOCK"), QStringLiteral("ROWLOCK"), QStringLiteral("HOLDLOCK"), QStringLiteral("PAGLOCK"),
            QStringLiteral("TABLOCK"), QStringLiteral("TABLOCKX"), QStringLiteral("NOWAIT"), QStringLiteral("READPAST"),
            QStringLiteral("REPEATABLEREAD"), QStringLiteral("SERIALIZABLE"), QStringLiteral("XLOCK"),
            QStringLiteral("INDEX"), QStringLiteral("FORCESEEK"), QStringLiteral("NOEXPAND"),
        };
        return group.isGroup() && !group.items.empty() && hints.contains(upperWord(group.items[0]));
    }

    // Quoted names, groups and any word after a '.' are skipped, so t.SYSDATE stays a column.
    void oracleWord(NodeList& nodes, size_t i)
    {
        Node& n = nodes[i];
        const QString word = upperWord(n);
        const bool qualified = i > 0 && nodes[i - 1].isPunct(QLatin1StringView("."));
        if (word.isEmpty() || qualified)
            return;
        if (word == QLatin1String("NVL") && isCall(nodes, i)) {
            n.token.text = QStringLiteral("ifnull");
        } else if ((word == QLatin1String("SYSDATE") || word == QLatin1String("SYSTIMESTAMP")
                    || word == QLatin1String("CURRENT_TIMESTAMP"))
                   && !isCall(nodes, i)) {
            replaceNodes(nodes, i, 1, callNodes(QStringLiteral("sysdate"), {}));
        } else if (word == QLatin1String("FROM") && i + 1 < nodes.size() && nodes[i + 1].isWord(QLatin1StringView("DUAL"))
                   && !(i + 2 < nodes.size() && nodes[i + 2].isPunct(QLatin1StringView(".")))) {
            // SQLite selects without a FROM.
            eraseNodes(nodes, i, 2);
        } else if (word == QLatin1String("TO_DATE") && isCall(nodes, i)) {
            toDate(nodes, i);
        }
    }

    // ---- conversions ----------------------------------------------------------------

    void commonCall(NodeList& nodes, size_t i)
    {
        // Serves both dialects and handles only CAST. The first AS decides: only CAST(x AS type)
        // whose type is one node and a date type changes; CAST(x AS VARCHAR(10)) goes to SQLite as
        // written.
        if (!nodes[i].isWord(QLatin1StringView("CAST")))
            return;
        // CAST(x AS DATETIME) and CAST(x AS DATE): SQLite's CAST would make a number of it.
        NodeList& inner = nodes[i + 1].items;
        for (size_t k = 0; k + 1 < inner.size(); ++k) {
            if (!inner[k].isWord(QLatin1StringView("AS")))
                continue;
            if (k + 2 == inner.size() && typeOf(upperWord(inner[k + 1])) == SqlType::Date) {
                NodeList value(inner.begin(), inner.begin() + qsizetype(k));
                // Replaces both CAST and its argument group; DATE zeroes the time of day.
                replaceNodes(nodes, i, 2, toDateCall(std::move(value), {}, upperWord(inner[k + 1]) == QLatin1String("DATE")));
            }
            return;
        }
    }

    // A date conversion of `value`: a literal becomes the stored form at once.
    NodeList toDateCall(NodeList value, std::optional<qint64> style, bool dayOnly)
    {
        if (isSingleString(value)) {
            const QString text = stringValue(value[0].token);
            auto stamp = parseSqlServerStyle(text, int(style.value_or(0)));
            if (!stamp)
                throw badDateText(m_dialect, text);
            if (dayOnly)
                stamp->hour = stamp->minute = stamp->second = 0;
            return {stringNode(isoText(*stamp))};
        }
        std::vector<NodeList> args{std::move(value), {numberNode(style.value_or(0))}, {numberNode(dayOnly ? 1 : 0)}};
        return callNodes(QStringLiteral("tsql_todate"), joinArguments(std::move(args)));
    }

    void convert(NodeList& nodes, size_t i)
    {
        // The arguments are: a type spec, the value and an optional style; fewer than two, more
        // than three or an empty first or second argument are refused.
        std::vector<NodeList> args = splitArguments(nodes[i + 1].items);
        if (args.size() < 2 || args.size() > 3 || args[0].empty() || args[1].empty())
            throw wrongArgumentCount(m_dialect, nodes[i].token.text);
        const NodeList& typeSpec = args[0];
        const QString typeName = upperWord(typeSpec[0]);
        const SqlType type = typeOf(typeName);
        std::vector<NodeList> length;
        // The spec is a type name alone or a name followed by a length group, e.g. VARCHAR(10) or
        // DECIMAL(10, 2); anything else is a syntax error near its last token.
        if (typeSpec.size() == 2 && typeSpec[1].isGroup())
            length = splitArguments(typeSpec[1].items);
        else if (typeSpec.size() != 1)
            throw syntaxNear(m_dialect, typeSpec.back().token.text);
        if (type == SqlType::Unknown)
            throw unknownType(m_dialect, typeSpec[0].token.text);

        std::optional<qint64> style;
        if (args.size() == 3) {
            // The style must be a plain integer, possibly signed; anything else is refused as a
            // syntax error near ','.
            style = integerArgument(args[2]);
            if (!style)
                throw syntaxNear(m_dialect, QStringLiteral(","));
        }
        NodeList value = std::move(args[1]);
        NodeList with;
        switch (type) {
        case SqlType::Date:
            with = toDateCall(std::move(value), style, typeName == QLatin1String("DATE"));
            break;
        case SqlType::Text: {
            // Without a length a CONVERT to VARCHAR or CHAR holds 30 characters.
            qint64 size = 30;
            if (!length.empty()) {
                const auto n = integerArgument(length[0]);
                size = n ? *n : 0; // MAX
            } else if (typeName == QLatin1String("TEXT") || typeName == QLatin1String("NTEXT")) {
                size = 0;
            }
            // CHAR and NCHAR ask tsql_tochar to pad. CONVERT(VARCHAR(10), d, 103) becomes
            // tsql_tochar(d, 10, 103, 0); CONVERT(NVARCHAR(MAX), x) becomes tsql_tochar(x, 0,
            // NULL, 0).
            const bool padded = typeName == QLatin1String("CHAR") || typeName == QLatin1String("NCHAR");
            std::vector<NodeList> callArgs{std::move(value), {numberNode(size)},
                                           {style ? numberNode(*style) : wordNode(QStringLiteral("NULL"))},
                                           {numberNode(padded ? 1 : 0)}};
            with = callNodes(QStringLiteral("tsql_tochar"), joinArguments(std::move(callArgs)));
            break;
        }
        case SqlType::Integer:
        case SqlType::Real: {
            // The value becomes CAST(value AS INTEGER) or CAST(value AS REAL); for a real type
            // with a scale, DECIMAL(10, 2) gives round(CAST(value AS REAL), 2). An integer type
            // ignores any length.
            NodeList castItems = std::move(value);
            castItems.push_back(wordNode(QStringLiteral("AS")));
            castItems.push_back(wordNode(type == SqlType::Integer ? QStringLiteral("INTEGER") : QStringLiteral("REAL")));
            with = callNodes(QStringLiteral("CAST"), std::move(castItems));
            const auto scale = length.size() == 2 ? integerArgument(length[1]) : std::nullopt;
            if (type == SqlType::Real && scale) {
                std::vector<NodeList> roundArgs{std::move(with), {numberNode(*scale)}};
                with = callNodes(QStringLiteral("round"), joinArguments(std::move(roundArgs)));
            }
            break;
        }
        // Never reached: an Unknown type has already thrown above.
        case SqlType::Unknown:
            break;
        }
        // Both CONVERT and its argument group are replaced.
        replaceNodes(nodes, i, 2, std::move(with));
    }

    // TO_DATE('literal', 'mask') becomes the stored form at once; other forms run through
    // the registered to_date.
    void toDate(NodeList& nodes, size_t i)
    {
        std::vector<NodeList> args = splitArguments(nodes[i + 1].items);
        if (args.empty() || args.size() > 3)
            throw wrongArgumentCount(m_dialect, nodes[i].token.text);
        // A column or expression as the text or the mask leaves the call as written, for the
        // registered to_date to run.
        if (!isSingleString(args[0]) || (args.size() >= 2 && !isSingleString(args[1])))
            return;
        const QString mask = args.size() >= 2 ? stringValue(args[1][0].token) : QStringLiteral("DD/MM/YYYY HH24:MI:SS");
        MaskError error = MaskError::None;
        // A parse failure throws the Oracle error chosen from the MaskError that parseOracleMask
        // reports.
        const auto stamp = parseOracleMask(stringValue(args[0][0].token), mask, &error);
        if (!stamp)
            throw oracleDateError(error);
        replaceNodes(nodes, i, 2, {stringNode(isoText(*stamp))});
    }

    // ---- row limits -----------------------------------------------------------------

    // The end of the SELECT that starts at `from`: a compound operator, ';' or the end.
    static size_t selectEnd(const NodeList& nodes, size_t from)
    {
        for (size_t k = from + 1; k < nodes.size(); ++k) {
            const QString w = upperWord(nodes[k]);
            if (w == QLatin1String("UNION") || w == QLatin1String("EXCEPT") || w == QLatin1String("INTERSECT")
                || w == QLatin1String("MINUS") || nodes[k].isPunct(QLatin1StringView(";")))
                return k;
        }
        return nodes.size();
    }

    // Appends "LIMIT value" to the SELECT at [select, end); a SELECT that a compound
    // operator follows is wrapped, since SQLite allows LIMIT only at the end of a compound.
    static size_t addLimit(NodeList& nodes, size_t select, size_t end, NodeList value)
    {
        NodeList limit;
        limit.push_back(wordNode(QStringLiteral("LIMIT")));
        for (Node& v : value)
            limit.push_back(std::move(v));
        if (end == nodes.size() || nodes[end].isPunct(QLatin1StringView(";"))) {
            nodes.insert(nodes.begin() + qsizetype(end), std::make_move_iterator(limit.begin()), std::make_move_iterator(limit.end()));
            return end + limit.size();
        }
        NodeList inner(std::make_move_iterator(nodes.begin() + qsizetype(select)), std::make_move_iterator(nodes.begin() + qsizetype(end)));
        for (Node& l : limit)
            inner.push_back(std::move(l));
        NodeList wrapped{wordNode(QStringLiteral("SELECT")), punctNode(QStringLiteral("*")), wordNode(QStringLiteral("FROM")),
                         groupNode(std::move(inner))};
        const size_t count = wrapped.size();
        replaceNodes(nodes, select, end - select, std::move(wrapped));
        return select + count;
    }

    // SELECT [DISTINCT|ALL] TOP n|(n) [WITH TIES] ... -> SELECT ... LIMIT n
    void top(NodeList& nodes)
    {
        for (size_t s = 0; s < nodes.size(); ++s) {
            if (!nodes[s].isWord(QLatin1StringView("SELECT")))
                continue;
            size_t t = s + 1;
            if (t < nodes.size() && (nodes[t].isWord(QLatin1StringView("DISTINCT")) || nodes[t].isWord(QLatin1StringView("ALL"))))
                ++t;
            if (t + 1 >= nodes.size() || !nodes[t].isWord(QLatin1StringView("TOP")))
                continue;
            // A copy, taken before the erase below removes TOP and the value.
            Node value = nodes[t + 1];
            if (!value.isLeaf(TokenKind::Number) && !value.isLeaf(TokenKind::Param) && !value.isGroup())
                throw syntaxNear(m_dialect, nodes[t].token.text);
            size_t count = 2;
            if (t + 2 < nodes.size() && nodes[t + 2].isWord(QLatin1StringView("PERCENT")))
                throw syntaxNear(m_dialect, nodes[t + 2].token.text);
            // WITH TIES is erased together with TOP, and only LIMIT n is added.
            if (t + 3 < nodes.size() && nodes[t + 2].isWord(QLatin1StringView("WITH")) && nodes[t + 3].isWord(QLatin1StringView("TIES")))
                count = 4;
            eraseNodes(nodes, t, count);
            value.token.spaceBefore = true;
            // The index from addLimit, less one, lets the loop's ++s resume just after the LIMIT.
            // SELECT TOP 5 a FROM t becomes SELECT a FROM t LIMIT 5.
            s = addLimit(nodes, s, selectEnd(nodes, s), {std::move(value)}) - 1;
        }
    }

    // WHERE ... ROWNUM <= n (or < n, = 1, n >= ROWNUM) -> WHERE ... 1 ... LIMIT n; any other
    // ROWNUM numbers the rows.
    void rowNum(NodeList& nodes)
    {
        for (size_t r = 0; r < nodes.size(); ++r) {
            // A qualified t.ROWNUM is a column and is left alone.
            if (!nodes[r].isWord(QLatin1StringView("ROWNUM")) || (r > 0 && nodes[r - 1].isPunct(QLatin1StringView("."))))
                continue;
            if (auto limit = rowNumLimit(nodes, r)) {
                size_t select = r;
                // Takes the nearest SELECT at or before ROWNUM in this list; if none is found,
                // ROWNUM is numbered instead.
                while (select > 0 && !nodes[select].isWord(QLatin1StringView("SELECT")))
                    --select;
                if (nodes[select].isWord(QLatin1StringView("SELECT"))) {
                    const size_t from = limit->first;
                    // The three nodes of the comparison become 1, so WHERE ROWNUM <= 10 AND x = 1
                    // keeps a valid WHERE; scanning resumes at that 1.
                    replaceNodes(nodes, from, 3, {numberNode(1)});
                    addLimit(nodes, select, selectEnd(nodes, select), std::move(limit->second));
                    r = from;
                    continue;
                }
            }
            // Any other ROWNUM becomes row_number() OVER ().
            NodeList numbered = callNodes(QStringLiteral("row_number"), {});
            numbered.push_back(wordNode(QStringLiteral("OVER")));
            numbered.push_back(groupNode({}));
            replaceNodes(nodes, r, 1, std::move(numbered));
        }
    }

    // Where the comparison with ROWNUM at r starts, and the row limit it sets.
    static std::optional<std::pair<size_t, NodeList>> rowNumLimit(const NodeList& nodes, size_t r)
    {
        auto bound = [](const Node& n) { return n.isLeaf(TokenKind::Number) || n.isLeaf(TokenKind::Param) || n.isGroup(); };
        QString op;
        size_t start = r;
        const Node* value = nullptr;
        if (r + 2 < nodes.size() && isComparison(nodes[r + 1]) && bound(nodes[r + 2])) {
            op = nodes[r + 1].token.text;
            value = &nodes[r + 2];
        } else if (r >= 2 && isComparison(nodes[r - 1]) && bound(nodes[r - 2])) {
            const QString o = nodes[r - 1].token.text;
            op = o == QLatin1String(">=") ? QStringLiteral("<=") : o == QLatin1String(">") ? QStringLiteral("<") : o;
            value = &nodes[r - 2];
            start = r - 2;
        } else {
            return std::nullopt;
        }
        Node v = *value;
        v.token.spaceBefore = true;
        if (op == QLatin1String("<="))
            return std::make_pair(start, NodeList{v});
        if (op == QLatin1String("<"))
            return std::make_pair(start, NodeList{v, punctNode(QStringLiteral("-")), numberNode(1)});
        if ((op == QLatin1String("=") || op == QLatin1String("==")) && v.isLeaf(TokenKind::Number) && v.token.text == QLatin1String("1"))
            return std::make_pair(start, NodeList{v});
        return std::nullopt;
    }

    // ---- operator chains ------------------------------------------------------------

    enum class Kind { Text, Number, Unknown };

    // One operand: unary signs, a primary, and any '*', '/', '%' that bind tighter.
    // Returns the index after it, or `i` when no operand starts there.
    static size_t term(const NodeList& nodes, size_t i)
    {
        size_t j = i;
        while (true) {
            while (j < nodes.size() && (nodes[j].isPunct(QLatin1StringView("-")) || nodes[j].isPunct(QLatin1StringView("+"))
                                        || nodes[j].isPunct(QLatin1StringView("~"))))
                ++j;
            const size_t end = primary(nodes, j);
            if (end == j)
                return i;
            j = end;
            if (j < nodes.size() && (nodes[j].isPunct(QLatin1StringView("*")) || nodes[j].isPunct(QLatin1StringView("/"))
                                     || nodes[j].isPunct(QLatin1StringView("%"))))
                ++j;
            else
                return j;
        }
    }

    // A group, a CASE, a literal or a parameter is one node; a name takes its dotted parts, an
    // argument group and an OVER group: count(*) OVER (...) spans four nodes, t.col three. A
    // reserved word is no primary.
    static size_t primary(const NodeList& nodes, size_t j)
    {
        if (j >= nodes.size())
            return j;
        const Node& n = nodes[j];
        if (n.kind == Node::Kind::Group || n.kind == Node::Kind::Case)
            return j + 1;
        if (n.isLeaf(TokenKind::String) || n.isLeaf(TokenKind::Number) || n.isLeaf(TokenKind::Param))
            return j + 1;
        if (!n.isLeaf(TokenKind::Word) && !n.isLeaf(TokenKind::QuotedName))
            return j;
        if (n.isLeaf(TokenKind::Word) && reservedWords().contains(upperWord(n)))
            return j;
        size_t k = j + 1;
        while (k + 1 < nodes.size() && nodes[k].isPunct(QLatin1StringView("."))
               && (nodes[k + 1].isLeaf(TokenKind::Word) || nodes[k + 1].isLeaf(TokenKind::QuotedName)))
            k += 2;
        if (k < nodes.size() && nodes[k].isGroup()) {
            ++k;
            if (k + 1 < nodes.size() && nodes[k].isWord(QLatin1StringView("OVER")) && nodes[k + 1].isGroup())
                k += 2;
        }
        return k;
    }

    // Columns, parameters, groups, CASE and calls outside both function sets are Unknown, which
    // sends the chain to a function deciding when the query runs. A multi-node operand with '*',
    // '/' or '%' and a signed number are Numbers.
    static Kind kindOf(const NodeList& nodes, size_t from, size_t to)
    {
        if (to - from != 1) {
            for (size_t k = from; k < to; ++k)
                if (nodes[k].isPunct(QLatin1StringView("*")) || nodes[k].isPunct(QLatin1StringView("/"))
                    || nodes[k].isPunct(QLatin1StringView("%")))
                    return Kind::Number;
            if (to - from == 2 && (nodes[from].isPunct(QLatin1StringView("-")) || nodes[from].isPunct(QLatin1StringView("+")))
                && nodes[from + 1].isLeaf(TokenKind::Number))
                return Kind::Number;
            if (to - from == 2 && isCall(nodes, from)) {
                const QString name = upperWord(nodes[from]);
                if (textFunctions().contains(name))
                    return Kind::Text;
                if (numberFunctions().contains(name))
                    return Kind::Number;
            }
            return Kind::Unknown;
        }
        const Node& n = nodes[from];
        if (n.isLeaf(TokenKind::String))
            return Kind::Text;
        if (n.isLeaf(TokenKind::Number))
            return Kind::Number;
        return Kind::Unknown;
    }

    // Finds the chains of operands joined by '+', '-' (and '||' on Oracle) and rewrites
    // those whose meaning differs in SQLite. A chain of numbers stays as it is. On SQL
    // Server a chain of texts joined by '+' becomes '||'; any other chain goes to
    // tsql_chain, which decides by the values (texts join, numbers add, a date moves by
    // days). On Oracle '||' alone goes to ora_concat, which passes over nulls as Oracle does,
    // and a mix of operators, or arithmetic on values whose type shows only at run time
    // (dates), to ora_chain. Every rewrite is one flat call, however long the chain.
    void chains(NodeList& nodes)
    {
        // Where no operand starts, the scan moves on by one node; a lone operand without a
        // following operator gives one term, which rewriteChain leaves alone, and the scan jumps
        // past it.
        for (size_t i = 0; i < nodes.size();) {
            const size_t first = term(nodes, i);
            if (first == i) {
                ++i;
                continue;
            }
            std::vector<std::pair<size_t, size_t>> terms{{i, first}};
            size_t j = first;
            while (j < nodes.size() && isChainOperator(nodes[j])) {
                const size_t end = term(nodes, j + 1);
                if (end == j + 1)
                    break;
                terms.push_back({j + 1, end});
                j = end;
            }
            if (auto rewritten = rewriteChain(nodes, terms)) {
                replaceNodes(nodes, i, j - i, std::move(*rewritten));
                i += 1;
            } else {
                i = j;
            }
        }
    }

    // On SQL Server '||' is no chain operator, so a chain stops at it.
    bool isChainOperator(const Node& n) const
    {
        return n.isPunct(QLatin1StringView("+")) || n.isPunct(QLatin1StringView("-"))
               || (!sqlServer() && n.isPunct(QLatin1StringView("||")));
    }

    static NodeList slice(const NodeList& nodes, std::pair<size_t, size_t> range)
    {
        return NodeList(nodes.begin() + qsizetype(range.first), nodes.begin() + qsizetype(range.second));
    }

    // ops holds one character per operator, '|' for '||': a + 'x' - 1 gives "+-". On SQL Server a
    // texts-only chain of '+' becomes one group in which each operand, itself grouped, is joined
    // by '||'. On Oracle a chain of '||' alone clears ops and goes to ora_concat, even when its
    // operands are numbers.
    std::optional<NodeList> rewriteChain(const NodeList& nodes, const std::vector<std::pair<size_t, size_t>>& terms)
    {
        if (terms.size() < 2)
            return std::nullopt;
        QString ops;
        bool allNumbers = true;
        bool allTexts = true;
        for (size_t t = 0; t < terms.size(); ++t) {
            if (t > 0) {
                const QString& op = nodes[terms[t].first - 1].token.text;
                ops += op == QLatin1String("||") ? QLatin1Char('|') : op.front();
            }
            const Kind kind = kindOf(nodes, terms[t].first, terms[t].second);
            allNumbers = allNumbers && kind == Kind::Number;
            allTexts = allTexts && kind == Kind::Text;
        }
        const bool onlyConcat = !ops.contains(QLatin1Char('+')) && !ops.contains(QLatin1Char('-'));
        if (allNumbers && !ops.contains(QLatin1Char('|')))
            return std::nullopt;
        std::vector<NodeList> operands;
        for (const auto& range : terms)
            operands.push_back(slice(nodes, range));
        // A text chain of more than kMaxCallArguments operands goes to tsql_chain instead, which
        // can be split into several calls.
        if (sqlServer() && allTexts && !ops.contains(QLatin1Char('-')) && operands.size() <= kMaxCallArguments) {
            NodeList joined;
            for (NodeList& operand : operands) {
                if (!joined.empty())
                    joined.push_back(punctNode(QStringLiteral("||")));
                joined.push_back(groupNode(std::move(operand)));
            }
            return NodeList{groupNode(std::move(joined))};
        }
        if (!sqlServer() && onlyConcat)
            ops.clear();
        return chainCall(ops, std::move(operands));
    }

    // SQLite takes at most 127 arguments in a call: a longer chain is cut into calls that
    // each carry on from the one before.
    static constexpr size_t kMaxCallArguments = 100;

    // Each call after the first takes the call before as its first value. With 250 operands the
    // first call takes operands 0 to 99 and ops[0, 99), the second the first call, operands 100 to
    // 198 and ops[99, 198), the third the second call, operands 199 to 249 and ops[198, 249). A
    // concat-only chain carries no operator text.
    NodeList chainCall(const QString& ops, std::vector<NodeList> operands) const
    {
        const bool concatOnly = ops.isEmpty();
        const QString name = concatOnly ? QStringLiteral("ora_concat")
                                        : sqlServer() ? QStringLiteral("tsql_chain") : QStringLiteral("ora_chain");
        NodeList call;
        size_t next = 0;
        while (next < operands.size()) {
            std::vector<NodeList> args;
            const size_t firstOperand = next;
            if (!call.empty())
                args.push_back(std::move(call));
            while (next < operands.size() && args.size() < kMaxCallArguments)
                args.push_back(std::move(operands[next++]));
            if (!concatOnly) {
                // The operators between this call's operands (the first one joins the call before).
                const size_t from = firstOperand == 0 ? 0 : firstOperand - 1;
                args.insert(args.begin(), NodeList{stringNode(ops.mid(qsizetype(from), qsizetype(next - 1 - from)))});
            }
            call = callNodes(name, joinArguments(std::move(args)));
        }
        return call;
    }

    Dialect m_dialect;
    const SchemaKinds* m_schema;
};

// Translations by dialect and text, costed by their length in characters.
TextCache<Translation>& cache()
{
    // Built once, on the first call; the capacity is 4 * 1024 * 1024 in the same character cost
    // that translateSql adds.
    static TextCache<Translation> c(4 * 1024 * 1024);
    return c;
}

} // namespace

// The cache is used only without a schema: its key is the dialect and text alone, while a schema
// changes date handling, collation and hints. A tokenizing or translation error propagates and
// nothing is cached. Collation is added only with a schema: kCaseSensitive on Oracle,
// kCaseInsensitive on SQL Server. The cost of an entry is the length of the input plus that of the
// SQL output.
Translation translateSql(const QString& text, Dialect dialect, const SchemaKinds* schema)
{
    if (!schema) {
        if (auto hit = cache().find(dialect, text))
            return *hit;
    }
    NodeList nodes = buildTree(tokenize(text, dialect), dialect);
    Translator(dialect, schema).list(nodes);
    if (schema)
        injectCollation(nodes, QString::fromLatin1(dialect == Dialect::Oracle ? kCaseSensitive : kCaseInsensitive), schema);
    Translation translation{emitTree(nodes), resultHints(nodes, schema)};
    if (!schema)
        cache().add(dialect, text, translation, text.size() + translation.sql.size());
    return translation;
}

} // namespace dbengine
