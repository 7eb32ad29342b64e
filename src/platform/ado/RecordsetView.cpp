/*
 * Compiles the text of a recordset's filter and sort against one result set. A filter is split
 * into tokens, and a recursive-descent parser turns them into closures joined by AND, OR and NOT
 * closures, each taking a source row index. Each closure reads its cell from the result set when
 * called. Literals are converted to the column's type once, at compile time. Ordered comparisons
 * and IN go through compareCells, which also orders the general sort. Sort text becomes a list of
 * column positions with descending flags. Unreadable text raises a run-time error naming the
 * expression.
 */
#include "platform/ado/RecordsetView.h"

#include "platform/ado/Ado.h"
#include "platform/error/RunTimeError.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace ado::view {

namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");

// Every filter error is 3001 with the whole expression and a detail appended, so the caller sees
// which filter failed and why.
[[noreturn]] void badFilter(const QString& expression, const QString& detail)
{
    throw RunTimeError(adErrInvalidArgument, kSource,
                       QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                                      "conflict with one another. (Filter \"%1\": %2)")
                           .arg(expression, detail));
}

enum class Tok { End, Name, Text, Date, Number, Op, Open, Close, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text; // names and operators upper-cased keywords kept as written
};

// The token list always ends with an End token, so the parser can peek one ahead at the end of the
// text.
std::vector<Token> tokenize(const QString& e)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = e.size();
    while (i < n) {
        const QChar c = e[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    badFilter(e, QStringLiteral("unterminated text"));
                // A doubled quote inside a text stands for one quote: 'it''s' gives the text it's.
                if (e[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && e[i + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += e[i++];
            }
            tokens.push_back({Tok::Text, text});
        } else if (c == QLatin1Char('#')) {
            // The raw text between the # marks is kept for parseDate; nothing inside is checked
            // here.
            const qsizetype end = e.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                badFilter(e, QStringLiteral("unterminated date"));
            tokens.push_back({Tok::Date, e.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == QLatin1Char('[')) {
            // Brackets allow names with spaces or other characters; the name is everything up to
            // the first ], taken as written.
            const qsizetype end = e.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                badFilter(e, QStringLiteral("unterminated name"));
            tokens.push_back({Tok::Name, e.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == QLatin1Char('(')) {
            tokens.push_back({Tok::Open, {}});
            ++i;
        } else if (c == QLatin1Char(')')) {
            tokens.push_back({Tok::Close, {}});
            ++i;
        } else if (c == QLatin1Char(',')) {
            tokens.push_back({Tok::Comma, {}});
            ++i;
        } else if (QStringLiteral("=<>!").contains(c)) {
            QString op(c);
            // A two-character operator is one of these characters followed by =, or < followed by
            // >; != is then spelled <> so later code tests one form.
            if (i + 1 < n && (e[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && e[i + 1] == QLatin1Char('>'))))
                op += e[++i];
            ++i;
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            tokens.push_back({Tok::Op, op});
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) && i + 1 < n
                                   && (e[i + 1].isDigit() || e[i + 1] == QLatin1Char('.')))) {
            // A sign or dot starts a number only when a digit or dot follows, so -5 and .5 are
            // numbers. Digits and dots are taken greedily and checked only when the column is
            // numeric.
            const qsizetype start = i++;
            while (i < n && (e[i].isDigit() || e[i] == QLatin1Char('.')))
                ++i;
            tokens.push_back({Tok::Number, e.mid(start, i - start)});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            // After the first letter, names may contain digits and dots. AND, OR, NOT, IS, IN,
            // LIKE and NULL are tokenized as names too and recognized by the parser.
            while (i < n && (e[i].isLetterOrNumber() || e[i] == QLatin1Char('_') || e[i] == QLatin1Char('.')))
                ++i;
            tokens.push_back({Tok::Name, e.mid(start, i - start)});
        } else {
            badFilter(e, QStringLiteral("unexpected \"%1\"").arg(c));
        }
    }
    tokens.push_back({Tok::End, {}});
    return tokens;
}

QDateTime parseDate(const QString& text)
{
    // Formats are tried in order and the first valid moment wins, so a text that fits two of them
    // is read day first; the last format takes a single-digit day and month.
    static const char* const formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "d/M/yyyy"};
    for (const char* format : formats) {
        QDateTime moment = QDateTime::fromString(text.trimmed(), QString::fromLatin1(format));
        if (moment.isValid())
            return moment;
    }
    return {};
}

using Test = std::function<bool(int)>;

class Parser {
public:
    Parser(const QString& expression, const dbengine::ResultSet& rows)
        : m_expression(expression), m_rows(rows), m_tokens(tokenize(expression))
    {
    }

    Test parse()
    {
        Test test = parseOr();
        // The whole token list must be used: a complete expression followed by more tokens is an
        // error.
        if (peek().kind != Tok::End)
            badFilter(m_expression, QStringLiteral("unexpected text after the expression"));
        return test;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    Token next() { return m_tokens[m_pos++]; }
    bool keyword(const char* word)
    {
        // The token is consumed only when it matches, so a failed check leaves the position for
        // the next alternative.
        if (peek().kind == Tok::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void expect(Tok kind, const char* what)
    {
        if (next().kind != kind)
            badFilter(m_expression, QStringLiteral("%1 expected").arg(QLatin1String(what)));
    }

    Test parseOr()
    {
        // OR binds looser than AND, and NOT binds tightest, so a OR b AND NOT c reads as a OR (b
        // AND (NOT c)). Each level wraps its parts in a closure that short-circuits like the
        // operator.
        Test left = parseAnd();
        while (keyword("OR")) {
            Test right = parseAnd();
            left = [left, right](int row) { return left(row) || right(row); };
        }
        return left;
    }

    Test parseAnd()
    {
        Test left = parseFactor();
        while (keyword("AND")) {
            Test right = parseFactor();
            left = [left, right](int row) { return left(row) && right(row); };
        }
        return left;
    }

    Test parseFactor()
    {
        if (keyword("NOT")) {
            Test inner = parseFactor();
            return [inner](int row) { return !inner(row); };
        }
        // A parenthesis restarts at the loosest level, OR.
        if (peek().kind == Tok::Open) {
            next();
            Test inner = parseOr();
            expect(Tok::Close, "\")\"");
            return inner;
        }
        return parseComparison();
    }

    // A literal as a value of the column's type; a null QVariant for NULL.
    QVariant literal(int column)
    {
        const Token token = next();
        // Only the bare word NULL is Null; a quoted 'NULL' is a text.
        if (token.kind == Tok::Name && token.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            return {};
        if (token.kind != Tok::Text && token.kind != Tok::Number && token.kind != Tok::Date)
            badFilter(m_expression, QStringLiteral("a value expected"));
        // Text, number and date tokens are interchangeable here: a numeric column accepts '12',
        // and a date column accepts a quoted text as well as #...#. The value is converted once
        // here instead of for every row.
        switch (m_rows.columns()[std::size_t(column)].type) {
        case dbengine::ColumnType::Integer:
        case dbengine::ColumnType::Decimal:
        case dbengine::ColumnType::Double: {
            bool ok = false;
            const double number = token.text.trimmed().toDouble(&ok);
            if (!ok)
                badFilter(m_expression, QStringLiteral("\"%1\" is no number").arg(token.text));
            return number;
        }
        case dbengine::ColumnType::DateTime: {
            const QDateTime moment = parseDate(token.text);
            if (!moment.isValid())
                badFilter(m_expression, QStringLiteral("\"%1\" is no date").arg(token.text));
            return moment;
        }
        default:
            return token.text;
        }
    }

    Test parseComparison()
    {
        const Token name = next();
        if (name.kind != Tok::Name)
            badFilter(m_expression, QStringLiteral("a column name expected"));
        // The column is looked up once and captured by position, together with a pointer to the
        // result set, so the test is valid only while that result set lives.
        const int column = m_rows.columnIndex(name.text);
        if (column < 0)
            badFilter(m_expression, QStringLiteral("unknown column %1").arg(name.text));
        const dbengine::ResultSet* rows = &m_rows;
        auto cell = [rows, column](int row) { return rows->value(row, column); };

        if (keyword("IS")) {
            const bool negated = keyword("NOT");
            if (!keyword("NULL"))
                badFilter(m_expression, QStringLiteral("NULL expected after IS"));
            return [cell, negated](int row) { return cell(row).isNull() != negated; };
        }
        // NOT here may only precede IN or LIKE; anywhere else in a comparison it is rejected
        // below.
        const bool negated = keyword("NOT");
        if (keyword("IN")) {
            // A list is the same as one "=" per value joined by OR.
            expect(Tok::Open, "\"(\"");
            std::vector<QVariant> values;
            do {
                values.push_back(literal(column));
            } while (peek().kind == Tok::Comma && (next(), true));
            expect(Tok::Close, "\")\"");
            return [cell, values, negated](int row) {
                const QVariant v = cell(row);
                if (v.isNull()) // Null is in no list but one that names NULL
                    return !negated && std::any_of(values.begin(), values.end(), [](const QVariant& x) { return x.isNull(); });
                // NULL entries never equal a non-null cell, so only the other values are compared.
                bool found = false;
                for (const QVariant& value : values)
                    found = found || (!value.isNull() && compareCells(v, value) == 0);
                return found != negated;
            };
        }
        if (keyword("LIKE")) {
            const Token pattern = next();
            if (pattern.kind != Tok::Text)
                badFilter(m_expression, QStringLiteral("a text pattern expected after LIKE"));
            // The text is escaped so its characters match literally, the escaped asterisk is
            // turned back into .*, and the anchored pattern must match the whole value without
            // regard to case: 'ab*' matches ABC but not XABC.
            QString regex = QRegularExpression::escape(pattern.text);
            regex.replace(QLatin1String("\\*"), QLatin1String(".*")).replace(QLatin1String("%"), QLatin1String(".*"));
            const QRegularExpression re(QRegularExpression::anchoredPattern(regex),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            return [cell, re, negated](int row) {
                const QVariant v = cell(row);
                // A Null cell fails both LIKE and NOT LIKE.
                return !v.isNull() && re.match(v.toString()).hasMatch() != negated;
            };
        }
        if (negated)
            badFilter(m_expression, QStringLiteral("IN or LIKE expected after NOT"));

        const Token op = next();
        if (op.kind != Tok::Op)
            badFilter(m_expression, QStringLiteral("a comparison expected after %1").arg(name.text));
        const QVariant value = literal(column);
        const QString o = op.text;
        // = NULL and <> NULL act as IS NULL and IS NOT NULL; the other operators are refused with
        // Null.
        if (value.isNull()) {
            if (o != QLatin1String("=") && o != QLatin1String("<>"))
                badFilter(m_expression, QStringLiteral("NULL compares only with = or <>"));
            const bool wantNull = o == QLatin1String("=");
            return [cell, wantNull](int row) { return cell(row).isNull() == wantNull; };
        }
        return [cell, value, o](int row) {
            const QVariant v = cell(row);
            // A Null cell fails every comparison, <> included: <> 5 keeps only non-null cells
            // other than 5.
            if (v.isNull())
                return false;
            const int c = compareCells(v, value);
            if (o == QLatin1String("="))
                return c == 0;
            if (o == QLatin1String("<>"))
                return c != 0;
            if (o == QLatin1String("<"))
                return c < 0;
            if (o == QLatin1String(">"))
                return c > 0;
            if (o == QLatin1String("<="))
                return c <= 0;
            return c >= 0;
        };
    }

    const QString& m_expression;
    const dbengine::ResultSet& m_rows;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
};

} // namespace

int compareCells(const QVariant& a, const QVariant& b)
{
    // Null comes before any value and equals only Null.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const auto ta = a.typeId();
    const auto tb = b.typeId();
    // A date on either side makes both sides dates, converting the other through QVariant, so a
    // text cell compares with a date literal as a moment.
    if (ta == QMetaType::QDateTime || tb == QMetaType::QDateTime) {
        const QDateTime da = a.toDateTime();
        const QDateTime db = b.toDateTime();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    const bool numberA = ta == QMetaType::LongLong || ta == QMetaType::Int || ta == QMetaType::Double;
    const bool numberB = tb == QMetaType::LongLong || tb == QMetaType::Int || tb == QMetaType::Double;
    // Integers and doubles compare by value. Anything else, including a number against a text,
    // compares as case-insensitive text, so 10 against '9' gives -1.
    if (numberA && numberB) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

std::function<bool(int)> compileFilter(const QString& expression, const dbengine::ResultSet& rows)
{
    // The parser is a temporary; only the closures it built remain after parsing.
    return Parser(expression, rows).parse();
}

std::vector<std::pair<int, bool>> compileSort(const QString& order, const dbengine::ResultSet& rows)
{
    std::vector<std::pair<int, bool>> keys;
    // Empty parts are skipped, so an empty order gives no keys and a,,b gives two.
    for (QString part : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool descending = false;
        // The direction word needs a space before it and is matched without regard to case.
        if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            descending = true;
            part.chop(5);
        } else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        part = part.trimmed();
        // Brackets are removed only when both are present: [Unit Price] DESC becomes the column
        // Unit Price, descending.
        if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2);
        const int column = rows.columnIndex(part);
        // An unknown name stops the whole order, so no partial list of keys is returned.
        if (column < 0)
            throw RunTimeError(adErrItemNotFound, kSource,
                               QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                              "name or ordinal. (Sort \"%1\")").arg(order));
        keys.emplace_back(column, descending);
    }
    return keys;
}

} // namespace ado::view
