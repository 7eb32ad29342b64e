// The collations compare texts by levels, as the servers' pt-BR collations do: first the
// letters without their accents and case (digits before letters, punctuation before
// digits), then the accents, then (QV_CS only) the case, and last the bytes themselves.
// Trailing blanks count only at that last level. Each level refines the one before, so a
// QV_CS order is also a QV_CI order.

#include "dbengine/dialect/Comparison.h"

#include "dbengine/Procedure.h"

#include <QSet>
#include <array>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace dbengine {

using namespace dialect;

namespace {

// ---- weights ---------------------------------------------------------------------------

struct Weight {
    // Primary weight: a class from the enum below in the top byte, and in the low bits a
    // case-folded unaccented letter, a digit's value or the code point itself.
    quint32 primary = 0;
    // Secondary weight: zero for an unaccented letter, otherwise the offset of its combining mark,
    // so that accents decide only after every primary weight ties.
    quint16 secondary = 0;
    // Tertiary weight: 1 for an upper-case letter and 0 otherwise, so lower case sorts first when
    // case is compared.
    quint8 tertiary = 0;
};

// Each class sits in the top byte, so every blank sorts before every symbol, every symbol before
// every digit and every digit before every letter, whatever the low bits hold. Code points need at
// most 21 bits, so the low 24 bits never spill into the class.
enum : quint32 { kBlank = 1u << 24, kSymbol = 2u << 24, kDigit = 3u << 24, kLetter = 4u << 24 };

// Builds the three weights of one code point. For example 'É' (U+00C9) decomposes to 'E' plus
// U+0301. That gives primary kLetter|'e' after folding, secondary 0x301 - 0x2ff = 2 and tertiary
// 1, while plain 'e' gets kLetter|'e', 0 and 0.
Weight computeWeight(char32_t c)
{
    Weight w;
    // Control characters below 0x20 count as blanks, which places them below every symbol.
    if (QChar::isSpace(c) || c < 0x20) {
        w.primary = kBlank | c;
        return w;
    }
    // Digits weigh by their numeric value, so a digit of another script with the same value ties
    // with the ASCII digit at the primary level.
    if (QChar::isDigit(c)) {
        w.primary = kDigit | quint32(QChar::digitValue(c));
        return w;
    }
    // Anything left that is not a letter is a symbol, ordered by its code point.
    if (!QChar::isLetter(c)) {
        w.primary = kSymbol | c;
        return w;
    }
    w.tertiary = QChar::isUpper(c) ? 1 : 0;
    char32_t base = c;
    // Accents are split off only for canonical decompositions of code points under 0x250. Letters
    // beyond that keep their own code point as the base and get no secondary weight.
    if (c < 0x250 && QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        if (!parts.isEmpty()) {
            base = parts.at(0).unicode();
            // The mark U+0300 gets secondary weight 1; a letter with no mark keeps 0 and so sorts
            // before any of its accented forms.
            if (parts.size() > 1)
                w.secondary = quint16(parts.at(1).unicode() - 0x2ff);
        }
    }
    // Folding the base makes 'A', 'a' and 'Á' share one primary weight, which leaves case and
    // accent to the lower levels.
    w.primary = kLetter | QChar::toCaseFolded(base);
    return w;
}

// Weights of code points under 0x250 are computed once, on first use, and shared by every
// comparison; a function-local static is initialised only once even across threads.
const std::array<Weight, 0x250>& weightTable()
{
    static const std::array<Weight, 0x250> table = [] {
        std::array<Weight, 0x250> t{};
        for (char32_t c = 0; c < 0x250; ++c)
            t[c] = computeWeight(c);
        return t;
    }();
    return table;
}

inline Weight weightOf(char32_t c)
{
    // Code points outside the table get their weights computed on each call.
    return c < 0x250 ? weightTable()[c] : computeWeight(c);
}

// The next code point of UTF-8 text (a broken sequence reads as its first byte).
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    // Advances p past one code point. For example the bytes C3 A9 give more = 1 and cp = 0xC3 &
    // 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9, 'é'.
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> more);
    // A sequence cut short by the end of the text yields its lead byte; p then stays just past
    // that byte, so the next read starts at the following byte.
    if (end - p < more)
        return c;
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += more;
    return cp;
}

// Only the space character is trimmed; tabs and other blanks still count at every level.
int withoutTrailingBlanks(const char* text, int length)
{
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return length;
}

// Compares two UTF-8 texts code point by code point on the one level that `level` picks out of
// each weight.
template <typename Level>
int compareLevel(const unsigned char* a, const unsigned char* aEnd, const unsigned char* b, const unsigned char* bEnd,
                 Level level)
{
    while (a < aEnd && b < bEnd) {
        const auto x = level(weightOf(nextCodePoint(a, aEnd)));
        const auto y = level(weightOf(nextCodePoint(b, bEnd)));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When all compared positions tie, the text with code points left over sorts after the other:
    // 1 if only a has more, -1 if only b has more, 0 if both ran out.
    return (a < aEnd) - (b < bEnd);
}

// Texts of ASCII only, the keys and codes most indexes hold, compared by the same levels with
// the weights read from a table: no letter of them has an accent, so their secondary level
// never decides. Nothing, when either text holds another character.
std::optional<int> collateAscii(const unsigned char* a, int aTrimmed, const unsigned char* b, int bTrimmed, bool caseSensitive)
{
    // Works on byte positions, which equal code point positions in pure ASCII. It returns at the
    // first primary difference and keeps the first case difference for the end.
    const auto& weights = weightTable();
    int tertiary = 0;
    const int common = qMin(aTrimmed, bTrimmed);
    for (int i = 0; i < common; ++i) {
        if ((a[i] | b[i]) >= 0x80)
            return std::nullopt;
        // Equal bytes tie at every level, so only unequal bytes need their weights looked up.
        if (a[i] == b[i])
            continue;
        const Weight& x = weights[a[i]];
        const Weight& y = weights[b[i]];
        if (x.primary != y.primary)
            return x.primary < y.primary ? -1 : 1;
        // Only the first case difference is kept, and it counts only when no primary difference
        // turns up anywhere in the text.
        if (tertiary == 0 && x.tertiary != y.tertiary)
            tertiary = x.tertiary < y.tertiary ? -1 : 1;
    }
    // The longer text's tail is checked too, so a non-ASCII character past the common part still
    // sends the pair down the full path.
    for (int i = common; i < aTrimmed; ++i)
        if (a[i] >= 0x80)
            return std::nullopt;
    for (int i = common; i < bTrimmed; ++i)
        if (b[i] >= 0x80)
            return std::nullopt;
    // With equal primary weights over the common part, the shorter text is less at the primary
    // level, e.g. "ab" before "ABC".
    if (aTrimmed != bTrimmed)
        return aTrimmed < bTrimmed ? -1 : 1;
    // For example "abc" against "ABC", compared case-sensitively, ties on primary weights and then
    // returns -1 from the first case difference, 'a' against 'A'. Compared case-insensitively the
    // same pair returns 0.
    if (!caseSensitive || tertiary != 0)
        return caseSensitive ? tertiary : 0;
    return std::nullopt; // equal but for their bytes: the last level decides
}

// Orders two UTF-8 texts: the ASCII shortcut first, then primary, secondary and tertiary levels
// over the texts without trailing spaces, then raw bytes with those spaces. Only the
// case-sensitive order reaches the last two. For example "cafe" against "café" leaves the shortcut
// at the byte C3, ties on primary weights, and then gives -1 at the secondary level.
int collate(const char* a, int aLength, const char* b, int bLength, bool caseSensitive)
{
    const int aTrimmed = withoutTrailingBlanks(a, aLength);
    const int bTrimmed = withoutTrailingBlanks(b, bLength);
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    if (const auto ascii = collateAscii(ua, aTrimmed, ub, bTrimmed, caseSensitive))
        return *ascii;
    // Plain ASCII letters and digits of the same case at the same places decide at once.
    int c = compareLevel(ua, ua + aTrimmed, ub, ub + bTrimmed, [](const Weight& w) { return w.primary; });
    if (c != 0)
        return c;
    // Accents decide before case, so "Cafe" sorts before "café" even though its first letter is
    // upper case.
    c = compareLevel(ua, ua + aTrimmed, ub, ub + bTrimmed, [](const Weight& w) { return w.secondary; });
    // The case-insensitive order stops here, so texts that differ only in case or trailing spaces
    // compare equal.
    if (c != 0 || !caseSensitive)
        return c;
    c = compareLevel(ua, ua + aTrimmed, ub, ub + bTrimmed, [](const Weight& w) { return w.tertiary; });
    if (c != 0)
        return c;
    // The untrimmed lengths are used here, so "a" before "a " is decided by length once memcmp of
    // the first byte ties.
    c = std::memcmp(a, b, std::size_t(qMin(aLength, bLength)));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return (aLength > bLength) - (aLength < bLength);
}

// SQLite collation callback; the first argument is the user pointer, passed as nullptr at
// registration and unused.
int collateInsensitive(void*, int aLength, const void* a, int bLength, const void* b)
{
    return collate(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength, false);
}

int collateSensitive(void*, int aLength, const void* a, int bLength, const void* b)
{
    return collate(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength, true);
}

// ---- functions -------------------------------------------------------------------------

QString textArgument(sqlite3_value* v)
{
    // sqlite3_value_text turns a non-text value into its text form, and only after that call does
    // sqlite3_value_bytes report the UTF-8 length; NULL input yields a null QString.
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return data ? QString::fromUtf8(data, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

template <bool Upper>
void changeCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // NULL in gives NULL out; any other value, such as the number 12, is converted to its text and
    // then changes case over all of Unicode through QString.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString text = textArgument(argv[0]);
    resultText(ctx, Upper ? text.toUpper() : text.toLower());
}

// LIKE with %, _ and an escape character; on SQL Server also [set], [a-z] and [^set],
// without regard to case, and trailing blanks of the value do not count.
class LikeMatcher {
public:
    // For SQL Server both pattern and value are case-folded, which makes matching
    // case-insensitive; the Oracle form compares code points as they are.
    LikeMatcher(std::u32string pattern, char32_t escape, bool sqlServer)
        : m_pattern(std::move(pattern)), m_escape(escape), m_sqlServer(sqlServer)
    {
        if (m_sqlServer)
            for (char32_t& c : m_pattern)
                c = fold(c);
    }

    bool matches(std::u32string value) const
    {
        // SQL Server form: the value is tried as it is first and then again without its trailing
        // spaces, so "ab " matches both "ab " and "ab".
        if (m_sqlServer) {
            for (char32_t& c : value)
                c = fold(c);
            if (match(value))
                return true;
            while (!value.empty() && value.back() == U' ')
                value.pop_back();
        }
        return match(value);
    }

private:
    // ASCII letters are lowered directly; other code points go through Unicode case folding.
    static char32_t fold(char32_t c) { return c < 0x80 ? char32_t(c >= 'A' && c <= 'Z' ? c + 32 : c) : QChar::toCaseFolded(c); }

    // Whether the pattern element at p matches c; `next` is set past the element.
    bool single(std::size_t p, char32_t c, std::size_t& next) const
    {
        const char32_t e = m_pattern[p];
        // An escape character followed by another element matches exactly that next character, so
        // "!%" matches only '%'. An escape as the last character of the pattern is an ordinary
        // character.
        if (e == m_escape && p + 1 < m_pattern.size()) {
            next = p + 2;
            return m_pattern[p + 1] == c;
        }
        next = p + 1;
        if (e == U'_')
            return true;
        // Brackets form a set only on SQL Server. For example "[^0-9]" against 'x' reads negate as
        // true, finds no range holding 'x', and returns found != negate, which is true.
        if (e == U'[' && m_sqlServer) {
            std::size_t q = p + 1;
            const bool negate = q < m_pattern.size() && m_pattern[q] == U'^';
            if (negate)
                ++q;
            bool found = false;
            const std::size_t first = q;
            // The q == first test lets ']' as the first member be literal, so "[]a]" matches ']'
            // or 'a'.
            while (q < m_pattern.size() && (m_pattern[q] != U']' || q == first)) {
                // A range needs a third character other than ']', so "[a-]" holds 'a' and '-' as
                // single members.
                if (q + 2 < m_pattern.size() && m_pattern[q + 1] == U'-' && m_pattern[q + 2] != U']') {
                    found = found || (c >= m_pattern[q] && c <= m_pattern[q + 2]);
                    q += 3;
                } else {
                    found = found || c == m_pattern[q];
                    ++q;
                }
            }
            if (q >= m_pattern.size())
                return e == c; // no closing ']': a plain '['
            next = q + 1;
            return found != negate;
        }
        return e == c;
    }

    // Greedy wildcard match that remembers only the latest '%'. On a mismatch it lets that '%'
    // absorb one more value character and retries from there. For example "a%c" against "abbc"
    // retries with v = 2, then 3, then matches 'c' and returns true.
    bool match(const std::u32string& value) const
    {
        std::size_t p = 0, v = 0;
        std::size_t starP = std::u32string::npos, starV = 0;
        while (v < value.size()) {
            std::size_t next = 0;
            // starP is the pattern position after the '%', and starV the value position at which
            // that '%' began matching.
            if (p < m_pattern.size() && m_pattern[p] == U'%') {
                starP = ++p;
                starV = v;
            } else if (p < m_pattern.size() && single(p, value[v], next)) {
                p = next;
                ++v;
            } else if (starP != std::u32string::npos) {
                p = starP;
                v = ++starV;
            } else {
                return false;
            }
        }
        // Once the value is used up, only trailing '%' may remain, so an empty value matches "" or
        // "%" but not "_".
        while (p < m_pattern.size() && m_pattern[p] == U'%')
            ++p;
        return p == m_pattern.size();
    }

    std::u32string m_pattern;
    char32_t m_escape;
    bool m_sqlServer;
};

template <bool SqlServer>
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // In SQLite's like(X, Y) the pattern X comes first and the value Y second. A NULL pattern,
    // value or escape gives NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL
        || (argc > 2 && sqlite3_value_type(argv[2]) == SQLITE_NULL))
        return sqlite3_result_null(ctx);
    // 0xFFFFFFFF is no code point, so without ESCAPE no pattern character can equal the escape.
    char32_t escape = 0xFFFFFFFF;
    if (argc > 2) {
        const std::u32string e = textArgument(argv[2]).toStdU32String();
        // The escape is counted in code points, so a single accented character is accepted.
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = e[0];
    }
    const LikeMatcher matcher(textArgument(argv[0]).toStdU32String(), escape, SqlServer);
    sqlite3_result_int(ctx, matcher.matches(textArgument(argv[1]).toStdU32String()) ? 1 : 0);
}

// ---- statements ------------------------------------------------------------------------

QString upperWord(const Node& n)
{
    // Upper-case text of a Word leaf, or empty for any other node, so comparisons against it are
    // case-insensitive.
    return n.isLeaf(TokenKind::Word) ? n.token.text.toUpper() : QString();
}

const QSet<QString>& keywords()
{
    // Reserved words that isName refuses to read as column names.
    static const QSet<QString> words = {
        QStringLiteral("ALL"),    QStringLiteral("AND"),    QStringLiteral("AS"),     QStringLiteral("ASC"),
        QStringLiteral("BETWEEN"), QStringLiteral("BY"),    QStringLiteral("CASE"),   QStringLiteral("COLLATE"),
        QStringLiteral("DESC"),   QStringLiteral("DISTINCT"), QStringLiteral("ELSE"), QStringLiteral("END"),
        QStringLiteral("ESCAPE"), QStringLiteral("EXISTS"), QStringLiteral("FROM"),   QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("IN"),     QStringLiteral("IS"),     QStringLiteral("JOIN"),
        QStringLiteral("LIKE"),   QStringLiteral("LIMIT"),  QStringLiteral("NOT"),    QStringLiteral("NULL"),
        QStringLiteral("ON"),     QStringLiteral("OR"),     QStringLiteral("ORDER"),  QStringLiteral("SELECT"),
        QStringLiteral("SET"),    QStringLiteral("THEN"),   QStringLiteral("UNION"),  QStringLiteral("WHEN"),
        QStringLiteral("WHERE"),  QStringLiteral("VALUES"), QStringLiteral("TRUE"),   QStringLiteral("FALSE"),
        QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIME"), QStringLiteral("CURRENT_TIMESTAMP"),
    };
    return words;
}

bool isComparisonOperator(const Node& n)
{
    if (n.kind != Node::Kind::Leaf || n.token.kind != TokenKind::Punct)
        return false;
    const QString& t = n.token.text;
    return t == QLatin1String("=") || t == QLatin1String("==") || t == QLatin1String("<>") || t == QLatin1String("!=")
           || t == QLatin1String("<") || t == QLatin1String(">") || t == QLatin1String("<=") || t == QLatin1String(">=");
}

bool isName(const Node& n)
{
    // Quoted names are names even when they spell a keyword.
    return n.isLeaf(TokenKind::QuotedName) || (n.isLeaf(TokenKind::Word) && !keywords().contains(upperWord(n)));
}

QString nameText(const Node& n)
{
    // Drops the first and last characters, the quotes around the name.
    if (n.isLeaf(TokenKind::QuotedName))
        return n.token.text.mid(1, n.token.text.size() - 2);
    return n.token.text;
}

using Kind = SchemaKinds::Kind;

// The kind of the column that ends at `end` (a name, possibly qualified); Unknown for
// anything that is no column.
Kind columnBefore(const NodeList& nodes, qsizetype end, const SchemaKinds* schema)
{
    // Looks only at the single node at `end`. For a qualified "t.col" that node is the last part,
    // and the kind is looked up by that part alone.
    if (end < 0 || !isName(nodes[std::size_t(end)]) || !schema)
        return Kind::Unknown;
    return schema->kindOf(nameText(nodes[std::size_t(end)]));
}

// The kind of the column that starts at `start`.
Kind columnAfter(const NodeList& nodes, std::size_t start, const SchemaKinds* schema)
{
    if (start >= nodes.size() || !isName(nodes[start]) || !schema)
        return Kind::Unknown;
    std::size_t last = start;
    // Walks over a dotted chain such as "s.t.col" and looks up its last part.
    while (last + 2 < nodes.size() && nodes[last + 1].isPunct(QLatin1StringView(".")) && isName(nodes[last + 2]))
        last += 2;
    // A name directly followed by a parenthesised group is a call, not a column.
    if (last + 1 < nodes.size() && nodes[last + 1].isGroup())
        return Kind::Unknown; // a function call
    return schema->kindOf(nameText(nodes[last]));
}

bool textMayCompare(Kind kind)
{
    // Unknown includes literals and expressions, so those still get a collation; only columns
    // known to be numbers, dates or mixed kinds are left alone.
    return kind == Kind::Unknown || kind == Kind::Text;
}

NodeList collateNodes(const QString& collation)
{
    return {wordNode(QStringLiteral("COLLATE")), wordNode(collation)};
}

bool collatedBefore(const NodeList& nodes, qsizetype at)
{
    // True when the two nodes before `at` are "COLLATE name", meaning the operand already has a
    // collation.
    return at >= 2 && nodes[std::size_t(at - 2)].isWord(QLatin1StringView("COLLATE"));
}

void insertAt(NodeList& nodes, std::size_t at, const QString& collation)
{
    NodeList c = collateNodes(collation);
    // Always inserts two nodes, which is why callers step their index forward by 2 afterwards.
    nodes.insert(nodes.begin() + qsizetype(at), c.begin(), c.end());
}

bool endsTerm(const Node& n)
{
    static const QSet<QString> words = {
        QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"), QStringLiteral("HAVING"), QStringLiteral("WINDOW"),
        QStringLiteral("UNION"),  QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("ORDER"),
        QStringLiteral("FROM"),   QStringLiteral("WHERE"),  QStringLiteral("RETURNING"), QStringLiteral("MINUS"),
    };
    // Ends an ORDER BY or GROUP BY term; also used to find where a select list stops.
    return n.isPunct(QLatin1StringView(",")) || n.isPunct(QLatin1StringView(";")) || words.contains(upperWord(n));
}

// ORDER BY / GROUP BY terms from `from`; returns where they end.
std::size_t collateTerms(NodeList& nodes, std::size_t from, const QString& collation, const SchemaKinds* schema)
{
    // For example "ORDER BY name DESC, qty LIMIT 5", with name Text and qty Number, becomes "ORDER
    // BY name COLLATE c DESC, qty LIMIT 5". The returned index points at LIMIT.
    std::size_t start = from;
    while (start < nodes.size()) {
        std::size_t end = start;
        while (end < nodes.size() && !endsTerm(nodes[end]))
            ++end;
        std::size_t at = end;
        // The COLLATE goes before any ASC, DESC, NULLS FIRST or NULLS LAST, which SQLite requires.
        while (at > start && (nodes[at - 1].isWord(QLatin1StringView("ASC")) || nodes[at - 1].isWord(QLatin1StringView("DESC"))
                              || nodes[at - 1].isWord(QLatin1StringView("NULLS")) || nodes[at - 1].isWord(QLatin1StringView("FIRST"))
                              || nodes[at - 1].isWord(QLatin1StringView("LAST"))))
            --at;
        // Only a bare column or a "t.col" term counts as a single column; any longer expression
        // gets the collation whatever its kind.
        const bool single = at > start && columnAfter(nodes, start, schema) != Kind::Unknown
                            && (at - start == 1 || (at - start == 3 && nodes[start + 1].isPunct(QLatin1StringView("."))));
        const bool skip = at == start || collatedBefore(nodes, qsizetype(at))
                          || (single && !textMayCompare(columnAfter(nodes, start, schema)));
        if (!skip) {
            insertAt(nodes, at, collation);
            // The end index moves with the two inserted nodes so it still points at the term's
            // terminator.
            end += 2;
        }
        if (end < nodes.size() && nodes[end].isPunct(QLatin1StringView(","))) {
            start = end + 1;
            continue;
        }
        // Returns the index of the node that ended the terms, unconsumed, so the caller can
        // examine it.
        return end;
    }
    return start;
}

// ---- result kinds ----------------------------------------------------------------------

const QSet<QString>& dateFunctions()
{
    // Calls whose result is taken as a date whatever their arguments.
    static const QSet<QString> names = {
        QStringLiteral("GETDATE"), QStringLiteral("SYSDATE"),   QStringLiteral("DATEADD"),   QStringLiteral("TO_DATE"),
        QStringLiteral("TSQL_TODATE"), QStringLiteral("NOW_TEXT"), QStringLiteral("NEXT_CHANGE_TIME"),
        QStringLiteral("DATETIME"), QStringLiteral("DATE"),      QStringLiteral("CURRENT_TIMESTAMP"),
    };
    return names;
}

const QSet<QString>& textFunctions()
{
    // Calls whose result is taken as text whatever their arguments.
    static const QSet<QString> names = {
        QStringLiteral("TO_CHAR"), QStringLiteral("TSQL_TOCHAR"), QStringLiteral("SUBSTR"),  QStringLiteral("SUBSTRING"),
        QStringLiteral("UPPER"),   QStringLiteral("LOWER"),       QStringLiteral("LTRIM"),   QStringLiteral("RTRIM"),
        QStringLiteral("TRIM"),    QStringLiteral("REPLACE"),     QStringLiteral("TSQL_LEFT"), QStringLiteral("TSQL_RIGHT"),
        QStringLiteral("CHAR"),    QStringLiteral("SPACE"),       QStringLiteral("REPLICATE"), QStringLiteral("CONCAT"),
        QStringLiteral("ORA_CONCAT"), QStringLiteral("LPAD"),     QStringLiteral("RPAD"),    QStringLiteral("PRINTF"),
        QStringLiteral("FORMAT"),  QStringLiteral("GROUP_CONCAT"), QStringLiteral("STRFTIME"), QStringLiteral("HEX"),
        QStringLiteral("QUOTE"),   QStringLiteral("TYPEOF"),
    };
    return names;
}

const QSet<QString>& passThrough()
{
    // Calls whose result has the kind of their first argument, e.g. COALESCE(created, x) follows
    // created.
    static const QSet<QString> names = {
        QStringLiteral("IFNULL"), QStringLiteral("ISNULL"), QStringLiteral("NVL"), QStringLiteral("COALESCE"),
        QStringLiteral("MAX"),    QStringLiteral("MIN"),    QStringLiteral("NULLIF"),
    };
    return names;
}

struct HintContext {
    // Column kinds by name; may be null.
    const SchemaKinds* schema;
    // Kinds of parameters keyed by their upper-case token text; may be null.
    const QHash<QString, Kind>* variables;
};

ColumnHint hintOfKind(Kind kind)
{
    // Number, Other and Unknown all map to FromValues, leaving the kind to the values themselves.
    return kind == Kind::Date ? ColumnHint::Date : kind == Kind::Text ? ColumnHint::Text : ColumnHint::FromValues;
}

ColumnHint hintOf(const NodeList& e, const HintContext& c);

ColumnHint hintOfCall(const QString& name, const NodeList& args, const HintContext& c)
{
    if (dateFunctions().contains(name))
        return ColumnHint::Date;
    if (textFunctions().contains(name))
        return ColumnHint::Text;
    const std::vector<NodeList> parts = splitArguments(args);
    if (passThrough().contains(name))
        return parts.empty() ? ColumnHint::FromValues : hintOf(parts[0], c);
    // Reads the target type from the first argument of CONVERT.
    if (name == QLatin1String("CONVERT") && !args.empty() && args[0].isLeaf(TokenKind::Word))
        return hintOfKind(SchemaKinds::kindOfType(args[0].token.text)); // as written, before the rewrite
    // Reads the type word just after AS inside CAST(x AS type).
    if (name == QLatin1String("CAST")) {
        for (std::size_t k = 0; k + 1 < args.size(); ++k)
            if (args[k].isWord(QLatin1StringView("AS")))
                return hintOfKind(SchemaKinds::kindOfType(args[k + 1].token.text));
    }
    // From the second argument onward: a date plus or minus only non-dates stays a date, e.g. date
    // + 1. A date as the second argument with another date later gives FromValues, as does a
    // second argument that is not a date.
    if ((name == QLatin1String("TSQL_CHAIN") || name == QLatin1String("ORA_CHAIN")) && parts.size() >= 3) {
        if (hintOf(parts[1], c) != ColumnHint::Date)
            return ColumnHint::FromValues;
        for (std::size_t k = 2; k < parts.size(); ++k)
            if (hintOf(parts[k], c) == ColumnHint::Date)
                return ColumnHint::FromValues; // date - date: a number of days
        return ColumnHint::Date;
    }
    return ColumnHint::FromValues;
}

ColumnHint hintOf(const NodeList& e, const HintContext& c)
{
    if (e.empty())
        return ColumnHint::FromValues;
    // A "||" anywhere at this level makes the whole expression text, e.g. "qty || 'x'".
    for (const Node& n : e)
        if (n.isPunct(QLatin1StringView("||")))
            return ColumnHint::Text;
    if (e.size() == 1) {
        const Node& n = e[0];
        if (n.isLeaf(TokenKind::String))
            return ColumnHint::Text;
        // Parameters take their kind from `variables`, looked up by upper-case name, when one is
        // given.
        if (n.isLeaf(TokenKind::Param) && c.variables)
            return hintOfKind(c.variables->value(n.token.text.toUpper(), Kind::Unknown));
        if (n.isGroup()) {
            // A parenthesised subquery takes the hint of its first result column.
            if (!n.items.empty() && n.items[0].isWord(QLatin1StringView("SELECT"))) {
                const std::vector<ColumnHint> inner = resultHints(n.items, c.schema, c.variables);
                return inner.empty() ? ColumnHint::FromValues : inner[0];
            }
            return hintOf(n.items, c);
        }
        if (n.kind == Node::Kind::Case) {
            bool allText = true;
            bool any = false;
            const NodeList& items = n.items;
            for (std::size_t k = 0; k < items.size(); ++k) {
                // Each THEN and ELSE branch runs up to the next WHEN or ELSE.
                if (!items[k].isWord(QLatin1StringView("THEN")) && !items[k].isWord(QLatin1StringView("ELSE")))
                    continue;
                NodeList result;
                for (std::size_t j = k + 1; j < items.size() && !items[j].isWord(QLatin1StringView("WHEN"))
                                            && !items[j].isWord(QLatin1StringView("ELSE"));
                     ++j)
                    result.push_back(items[j]);
                // NULL branches are skipped, so "CASE WHEN x THEN 'a' ELSE NULL END" is text.
                if (result.size() == 1 && result[0].isWord(QLatin1StringView("NULL")))
                    continue;
                const ColumnHint h = hintOf(result, c);
                if (h == ColumnHint::Date)
                    return ColumnHint::Date;
                allText = allText && h == ColumnHint::Text;
                any = true;
            }
            // Text only when at least one non-NULL branch exists and every such branch is text.
            return any && allText ? ColumnHint::Text : ColumnHint::FromValues;
        }
        if (isName(n) && c.schema)
            return hintOfKind(c.schema->kindOf(nameText(n)));
        if (n.isWord(QLatin1StringView("CURRENT_TIMESTAMP")))
            return ColumnHint::Date;
        return ColumnHint::FromValues;
    }
    // A word followed by a group is a call, judged by its upper-case name.
    if (e.size() == 2 && e[0].isLeaf(TokenKind::Word) && e[1].isGroup())
        return hintOfCall(upperWord(e[0]), e[1].items, c);
    if (e.size() == 3 && isName(e[0]) && e[1].isPunct(QLatin1StringView(".")) && isName(e[2]) && c.schema)
        return hintOfKind(c.schema->kindOf(nameText(e[2])));
    return ColumnHint::FromValues;
}

// The expression of a select item, without its alias.
NodeList withoutAlias(NodeList item)
{
    // "expr AS alias" loses its last two nodes.
    if (item.size() >= 3 && item[item.size() - 2].isWord(QLatin1StringView("AS"))) {
        item.resize(item.size() - 2);
    } else if (item.size() >= 2 && (item.back().isLeaf(TokenKind::QuotedName) || isName(item.back()))) {
        const Node& before = item[item.size() - 2];
        const bool operand = before.isPunct(QLatin1StringView(".")) || (before.kind == Node::Kind::Leaf && before.token.kind == TokenKind::Punct)
                             || keywords().contains(upperWord(before));
        if (!operand)
            item.pop_back();
    }
    return item;
}

} // namespace

// ---- SchemaKinds -----------------------------------------------------------------------

SchemaKinds::Kind SchemaKinds::kindOfType(const QString& declaredType)
{
    // Matches by substring in a fixed order, so text wins over the rest. For example
    // "NVARCHAR2(20)" is Text, "TIMESTAMP" is Date, "NUMBER(10,2)" is Number, "BLOB" is Other and
    // an empty type is Unknown.
    const QString type = declaredType.toUpper();
    if (type.isEmpty())
        return Kind::Unknown;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CLOB")))
        return Kind::Text;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return Kind::Date;
    if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("NUM")) || type.contains(QLatin1String("DEC"))
        || type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"))
        || type.contains(QLatin1String("MONEY")) || type.contains(QLatin1String("BIT")))
        return Kind::Number;
    return Kind::Other;
}

SchemaKinds SchemaKinds::read(sqlite3* db)
{
    SchemaKinds kinds;
    sqlite3_stmt* stmt = nullptr;
    // Every column of every table and view, in declared order, leaving out SQLite's internal
    // sqlite_ objects. The escape makes '_' literal in that filter.
    const char* sql = "SELECT m.name, p.name, p.type FROM sqlite_schema m, pragma_table_info(m.name) p "
                      "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                      "ORDER BY m.name, p.cid";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* table = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            // Rows without a table or column name are skipped; a NULL type is read as empty and so
            // gives Unknown.
            if (!name || !table)
                continue;
            const QString column = QString::fromUtf8(name);
            // Kinds are keyed by column name alone, so a name used in two tables with different
            // kinds becomes Other through add.
            kinds.add(column, kindOfType(QString::fromUtf8(type ? type : "")));
            // Column names per upper-case table name, in declared order.
            kinds.m_tables[QString::fromUtf8(table).toUpper()] << column;
        }
    }
    // sqlite3_finalize accepts a null statement, so this also runs when prepare failed, which
    // leaves only the rowid names below.
    sqlite3_finalize(stmt);
    // The rowid aliases are numbers, so comparisons on them get no collation.
    for (const char* rowid : {"ROWID", "OID", "_ROWID_"})
        kinds.add(QLatin1String(rowid), Kind::Number);
    return kinds;
}

SchemaKinds::Kind SchemaKinds::kindOf(const QString& column) const
{
    // Names compare case-insensitively; a name never added is Unknown.
    return m_kinds.value(column.toUpper(), Kind::Unknown);
}

void SchemaKinds::add(const QString& column, Kind kind)
{
    const QString key = column.toUpper();
    const auto found = m_kinds.constFind(key);
    // A known kind replaces Unknown, and an incoming Unknown changes nothing. Two different known
    // kinds merge to Other: Text then Number gives Other, which then keeps collations off that
    // name.
    if (found == m_kinds.cend() || *found == Kind::Unknown)
        m_kinds.insert(key, kind);
    else if (*found != kind && kind != Kind::Unknown)
        m_kinds.insert(key, Kind::Other);
}

namespace dialect {

void injectCollation(NodeList& nodes, const QString& collation, const SchemaKinds* schema)
{
    // Nested groups are rewritten first. This level then sees each group as one node and does not
    // reach into it again.
    for (Node& n : nodes)
        if (n.kind != Node::Kind::Leaf)
            injectCollation(n.items, collation, schema);
    // update and setClause track "UPDATE ... SET" so that assignments there are not mistaken for
    // comparisons.
    bool update = false;
    bool setClause = false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const QString word = upperWord(nodes[i]);
        if (word == QLatin1String("UPDATE")) {
            update = true;
        } else if (word == QLatin1String("SET")) {
            setClause = update;
        } else if (word == QLatin1String("WHERE") || word == QLatin1String("FROM") || word == QLatin1String("RETURNING")
                   || nodes[i].isPunct(QLatin1StringView(";"))) {
            setClause = false;
            // WHERE or ';' ends the UPDATE; FROM and RETURNING end only its SET list.
            update = update && word != QLatin1String("WHERE") && !nodes[i].isPunct(QLatin1StringView(";"));
        }
        if ((word == QLatin1String("ORDER") || word == QLatin1String("GROUP")) && i + 1 < nodes.size()
            && nodes[i + 1].isWord(QLatin1StringView("BY"))) {
            // The index steps back one because the loop's ++i must land on the node that ended the
            // terms, such as LIMIT.
            i = collateTerms(nodes, i + 2, collation, schema);
            if (i > 0)
                --i;
            continue;
        }
        if (isComparisonOperator(nodes[i]) && i > 0) {
            // An assignment is "=" in a SET list whose left side is a name, or a group such as
            // "(a, b)", right after SET, a comma or a dot.
            const bool assignment = setClause && nodes[i].isPunct(QLatin1StringView("="))
                                    && (isName(nodes[i - 1]) || nodes[i - 1].isGroup())
                                    && (i < 2 || nodes[i - 2].isWord(QLatin1StringView("SET"))
                                        || nodes[i - 2].isPunct(QLatin1StringView(","))
                                        || nodes[i - 2].isPunct(QLatin1StringView(".")));
            if (assignment || collatedBefore(nodes, qsizetype(i)))
                continue;
            const bool rightCollated = i + 2 < nodes.size() && nodes[i + 2].isWord(QLatin1StringView("COLLATE"));
            // Skipped when the right operand is a single node already followed by COLLATE, or when
            // either side is a column known not to be text.
            if (rightCollated || !textMayCompare(columnBefore(nodes, qsizetype(i) - 1, schema))
                || !textMayCompare(columnAfter(nodes, i + 1, schema)))
                continue;
            // For example "name = 'x'" with name Text becomes "name COLLATE c = 'x'", while "qty =
            // 5" with qty Number stays as it is.
            insertAt(nodes, i, collation);
            i += 2;
            continue;
        }
        if ((word == QLatin1String("IN") || word == QLatin1String("BETWEEN")) && i > 0) {
            std::size_t at = i;
            // With NOT the collation goes before it: "name NOT IN (...)" becomes "name COLLATE c
            // NOT IN (...)".
            if (nodes[i - 1].isWord(QLatin1StringView("NOT")))
                --at;
            if (at == 0 || collatedBefore(nodes, qsizetype(at)) || !textMayCompare(columnBefore(nodes, qsizetype(at) - 1, schema)))
                continue;
            if (keywords().contains(upperWord(nodes[at - 1])) && !nodes[at - 1].isWord(QLatin1StringView("NULL")))
                continue; // no operand before it
            insertAt(nodes, at, collation);
            // Skips the two inserted nodes, so the loop's ++i moves past the IN or BETWEEN.
            i += 2;
        }
    }
}

// Adds kCaseInsensitive to each text column of CREATE TABLE or ALTER TABLE ADD that lacks a
// COLLATE, and records every column's kind in kinds when that is given. Returns true when the
// statement is one of those two forms.
bool declareTextColumns(NodeList& statement, SchemaKinds* kinds)
{
    const auto word = [&](std::size_t i) { return i < statement.size() ? upperWord(statement[i]) : QString(); };
    auto declare = [&](NodeList& def) {
        if (def.empty())
            return;
        static const QSet<QString> constraints = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                                  QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                                  QStringLiteral("FOREIGN")};
        // Table constraints are not columns and are left as they are.
        if (constraints.contains(upperWord(def[0])))
            return;
        // Only the word right after the name is taken as the type, so "DOUBLE PRECISION" is read
        // as DOUBLE and a column with no type is Unknown.
        const QString type = def.size() > 1 && def[1].isLeaf(TokenKind::Word) ? def[1].token.text : QString();
        const Kind kind = SchemaKinds::kindOfType(type);
        if (kinds)
            kinds->add(nameText(def[0]), kind);
        if (kind != Kind::Text)
            return;
        for (const Node& n : def)
            if (n.isWord(QLatin1StringView("COLLATE")))
                return;
        // The COLLATE goes after the type and its size group, so "name VARCHAR(20) NOT NULL"
        // becomes "name VARCHAR(20) COLLATE c NOT NULL".
        const std::size_t at = def.size() > 2 && def[2].isGroup() ? 3 : 2;
        NodeList c = collateNodes(QString::fromLatin1(kCaseInsensitive));
        def.insert(def.begin() + qsizetype(at), c.begin(), c.end());
    };
    if (word(0) == QLatin1String("CREATE")) {
        std::size_t at = 1;
        if (word(at) == QLatin1String("TEMP") || word(at) == QLatin1String("TEMPORARY"))
            ++at;
        if (word(at) != QLatin1String("TABLE"))
            return false;
        for (std::size_t i = at + 1; i < statement.size(); ++i) {
            if (!statement[i].isGroup())
                continue;
            std::vector<NodeList> defs = splitArguments(statement[i].items);
            for (NodeList& def : defs)
                declare(def);
            statement[i].items = joinArguments(std::move(defs));
            // Only the first group after TABLE holds the column definitions.
            return true;
        }
        // CREATE TABLE with no group, such as CREATE TABLE ... AS SELECT, changes nothing but
        // still counts as handled.
        return true;
    }
    if (word(0) == QLatin1String("ALTER") && word(1) == QLatin1String("TABLE")) {
        for (std::size_t i = 2; i < statement.size(); ++i) {
            if (!statement[i].isWord(QLatin1StringView("ADD")))
                continue;
            std::size_t from = i + 1;
            if (word(from) == QLatin1String("COLUMN"))
                ++from;
            // Everything after ADD [COLUMN] is taken as one column definition and put back after
            // declare may have grown it.
            NodeList def(statement.begin() + qsizetype(from), statement.end());
            declare(def);
            statement.erase(statement.begin() + qsizetype(from), statement.end());
            statement.insert(statement.end(), def.begin(), def.end());
            return true;
        }
    }
    return false;
}

// Hints for the select list of the first SELECT. For example "SELECT name, qty, created FROM t",
// with Text, Number and Date columns, gives Text, FromValues, Date.
std::vector<ColumnHint> resultHints(const NodeList& statement, const SchemaKinds* schema,
                                    const QHash<QString, Kind>* variables)
{
    std::size_t select = 0;
    while (select < statement.size() && !statement[select].isWord(QLatin1StringView("SELECT")))
        ++select;
    if (select >= statement.size())
        return {};
    // A leading DISTINCT or ALL is not part of the first item.
    std::size_t at = select + 1;
    if (at < statement.size() && (statement[at].isWord(QLatin1StringView("DISTINCT")) || statement[at].isWord(QLatin1StringView("ALL"))))
        ++at;
    NodeList list;
    while (at < statement.size() && !endsTerm(statement[at]) && !statement[at].isWord(QLatin1StringView("GROUP")))
        list.push_back(statement[at++]);
    while (at < statement.size() && statement[at].isPunct(QLatin1StringView(","))) {
        // endsTerm stops at commas too: gather the whole list.
        list.push_back(statement[at++]);
        while (at < statement.size() && !endsTerm(statement[at]) && !statement[at].isWord(QLatin1StringView("GROUP")))
            list.push_back(statement[at++]);
    }
    const HintContext context{schema, variables};
    std::vector<ColumnHint> hints;
    // A star item, such as * or t.*, ends the hints, since later positions can no longer be
    // matched to items.
    for (const NodeList& item : splitArguments(list)) {
        if (!item.empty() && item.back().isPunct(QLatin1StringView("*")))
            break; // the columns of a star are told by their declared types
        hints.push_back(hintOf(withoutAlias(item), context));
    }
    // Trailing FromValues hints are dropped, so the vector may be shorter than the column count or
    // empty; "SELECT name, qty" gives only Text.
    while (!hints.empty() && hints.back() == ColumnHint::FromValues)
        hints.pop_back();
    return hints;
}

ColumnHint expressionHint(const NodeList& expression, const SchemaKinds* schema)
{
    // Same rules as for select items, but parameters are not looked up.
    return hintOf(expression, HintContext{schema, nullptr});
}

} // namespace dialect

// Registers on this connection the two collations and replacements for upper, lower and like, the
// last also serving the LIKE operator. oracle picks the case-sensitive LIKE without bracket sets.
void registerComparison(sqlite3* db, bool oracle)
{
    sqlite3_create_collation_v2(db, kCaseInsensitive, SQLITE_UTF8, nullptr, collateInsensitive, nullptr);
    sqlite3_create_collation_v2(db, kCaseSensitive, SQLITE_UTF8, nullptr, collateSensitive, nullptr);
    // Deterministic and innocuous functions may be used inside indexes, views and triggers.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, changeCase<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, changeCase<false>, nullptr, nullptr, nullptr);
    // like takes two arguments for plain LIKE and three with ESCAPE.
    for (const int args : {2, 3})
        sqlite3_create_function_v2(db, "like", args, flags, nullptr, oracle ? like<false> : like<true>, nullptr, nullptr,
                                   nullptr);
}

// Gives other code the same order as the registered collations: negative, zero or positive.
int compareText(const char* a, int aLength, const char* b, int bLength, bool caseSensitive)
{
    return collate(a, aLength, b, bLength, caseSensitive);
}

} // namespace dbengine
