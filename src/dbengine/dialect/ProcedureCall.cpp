// Procedure calls in the forms the client sends: a name and literal arguments.

#include "dbengine/dialect/Dialect.h"
#include "dbengine/dialect/ServerErrors.h"
#include "dbengine/dialect/SqlTokenizer.h"

#include <QSet>
#include <algorithm>

namespace dbengine {

using namespace dialect;

namespace {

// The first word of the text (after blanks and comments), or "{" for an escape; empty when
// the text starts with anything else.
QStringView firstWord(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace() || c.isNull()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return {}; // the translator reports the open comment
            i = end + 2;
        } else {
            break;
        }
    }
    if (i >= n)
        return {};
    if (text[i] == u'{')
        return QStringView(text).mid(i, 1);
    const qsizetype start = i;
    while (i < n && (text[i].isLetterOrNumber() || text[i] == u'_' || text[i] == u'$' || text[i] == u'#'))
        ++i;
    if (i == start || text[start].isDigit())
        return {};
    return QStringView(text).mid(start, i - start);
}

// Characters as the tokenizer reads them.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v' || u == 0;
}

bool isAsciiWordStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

bool isAscii(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The word in upper case is `upper` (QString::toUpper's rule); an ASCII word, as every word
// of a call is in practice, is compared where it stands.
bool isWord(QStringView word, QLatin1StringView upper)
{
    if (!isAscii(word))
        return word.toString().toUpper() == upper;
    return word.size() == upper.size() && word.compare(upper, Qt::CaseInsensitive) == 0;
}

// Words that begin SQL statements rather than a procedure name.
bool startsStatement(QStringView word)
{
    // None of them is longer than this; upper case keeps an ASCII word's length.
    constexpr qsizetype kLongest = 9;
    if (word.size() > kLongest && isAscii(word))
        return false;
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
        QStringLiteral("WITH"), QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER"),
        QStringLiteral("REPLACE"), QStringLiteral("VALUES"), QStringLiteral("PRAGMA"), QStringLiteral("BEGIN"),
        QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"), QStringLiteral("END"), QStringLiteral("SAVEPOINT"),
        QStringLiteral("RELEASE"), QStringLiteral("ANALYZE"), QStringLiteral("ATTACH"), QStringLiteral("DETACH"),
        QStringLiteral("EXPLAIN"), QStringLiteral("REINDEX"), QStringLiteral("VACUUM"), QStringLiteral("MERGE"),
        QStringLiteral("TRUNCATE"), QStringLiteral("DECLARE"), QStringLiteral("SET"), QStringLiteral("IF"),
        QStringLiteral("GRANT"), QStringLiteral("REVOKE"), QStringLiteral("USE"), QStringLiteral("PRINT"),
        QStringLiteral("WHILE"), QStringLiteral("RETURN"), QStringLiteral("GO"),
    };
    return words.contains(word.toString().toUpper());
}

class CallParser {
public:
    CallParser(std::vector<Token> tokens, Dialect dialect, const std::vector<QVariant>& parameters)
        : m_tokens(std::move(tokens)), m_dialect(dialect), m_parameters(parameters)
    {
    }

    ProcedureCall run()
    {
        ProcedureCall call;
        const bool escape = atPunct("{");
        if (escape)
            ++m_pos;
        const bool callForm = escape || m_dialect == Dialect::Oracle;
        if (callForm)
            expectWord("CALL");
        else if (atWord("EXEC") || atWord("EXECUTE"))
            ++m_pos;
        call.name = name();
        if (callForm) {
            if (atPunct("(")) {
                ++m_pos;
                call.args = arguments(true);
            }
            if (escape)
                expectPunct("}");
        } else {
            if (atPunct("("))
                throw syntaxNear(m_dialect, QStringLiteral("("));
            call.args = arguments(false);
        }
        while (atPunct(";"))
            ++m_pos;
        if (m_pos < m_tokens.size())
            throw syntaxNear(m_dialect, m_tokens[m_pos].text);
        return call;
    }

private:
    bool atPunct(const char* p) const { return m_pos < m_tokens.size() && m_tokens[m_pos].is(QLatin1StringView(p)); }
    bool atWord(const char* w) const { return m_pos < m_tokens.size() && m_tokens[m_pos].isWord(QLatin1StringView(w)); }
    QString lastText() const { return m_tokens.empty() ? QString() : m_tokens.back().text; }

    [[noreturn]] void unexpected()
    {
        if (m_pos >= m_tokens.size())
            throw missingExpression(m_dialect, lastText());
        throw syntaxNear(m_dialect, m_tokens[m_pos].text);
    }

    void expectPunct(const char* p)
    {
        if (!atPunct(p))
            unexpected();
        ++m_pos;
    }

    void expectWord(const char* w)
    {
        if (!atWord(w))
            unexpected();
        ++m_pos;
    }

    // owner.name or name; the owner is dropped.
    QString name()
    {
        QString part;
        while (true) {
            if (m_pos >= m_tokens.size())
                unexpected();
            const Token& t = m_tokens[m_pos];
            if (t.kind == TokenKind::Word)
                part = t.text;
            else if (t.kind == TokenKind::QuotedName)
                part = unquoteName(t.text);
            else
                unexpected();
            ++m_pos;
            if (!atPunct("."))
                return part;
            ++m_pos;
        }
    }

    static QString unquoteName(const QString& quoted)
    {
        const QChar close = quoted.front() == u'[' ? QChar(u']') : QChar(u'"');
        QString inner = quoted.mid(1, quoted.size() - 2);
        inner.replace(QString(2, close), QString(close));
        return inner;
    }

    // Arguments up to the closing ')' (inParens) or the end of the text.
    std::vector<QVariant> arguments(bool inParens)
    {
        std::vector<QVariant> args;
        auto atEnd = [&]() { return m_pos >= m_tokens.size() || atPunct(";") || atPunct("}") || (inParens && atPunct(")")); };
        if (inParens && atPunct(")")) {
            ++m_pos;
            return args;
        }
        if (atEnd() && !inParens)
            return args;
        while (true) {
            if (atPunct(",") || atEnd())
                args.emplace_back(); // an empty argument: nothing given
            else
                args.push_back(value(true));
            if (atPunct(",")) {
                ++m_pos;
                continue;
            }
            break;
        }
        if (inParens) {
            if (!atPunct(")")) {
                if (m_pos >= m_tokens.size() || atPunct("}"))
                    throw missingRightParenthesis(m_dialect, lastText());
                unexpected();
            }
            ++m_pos;
        } else if (!atEnd()) {
            unexpected();
        }
        return args;
    }

    // One literal; `listAllowed` admits IN(...) and NOT IN (...).
    QVariant value(bool listAllowed)
    {
        if (m_pos >= m_tokens.size())
            unexpected();
        const Token& t = m_tokens[m_pos];
        switch (t.kind) {
        case TokenKind::String:
            ++m_pos;
            return stringValue(t);
        case TokenKind::Number:
            ++m_pos;
            return number(t.text, false);
        case TokenKind::Param:
            if (!t.text.startsWith(QLatin1Char('?')))
                throw undeclaredVariable(m_dialect, t.text);
            ++m_pos;
            if (m_nextParameter >= m_parameters.size())
                throw parameterNotSupplied(m_dialect, int(m_nextParameter) + 1);
            return m_parameters[m_nextParameter++];
        case TokenKind::Punct:
            if ((t.is(QLatin1StringView("-")) || t.is(QLatin1StringView("+"))) && m_pos + 1 < m_tokens.size()
                && m_tokens[m_pos + 1].kind == TokenKind::Number) {
                const bool negative = t.is(QLatin1StringView("-"));
                m_pos += 2;
                return number(m_tokens[m_pos - 1].text, negative);
            }
            unexpected();
        case TokenKind::Word:
            if (t.isWord(QLatin1StringView("NULL")) || (m_dialect == Dialect::SqlServer && t.isWord(QLatin1StringView("DEFAULT")))) {
                ++m_pos;
                return QVariant();
            }
            if (listAllowed && t.isWord(QLatin1StringView("IN")) && m_pos + 1 < m_tokens.size()
                && m_tokens[m_pos + 1].is(QLatin1StringView("("))) {
                m_pos += 2;
                return list();
            }
            if (listAllowed && t.isWord(QLatin1StringView("NOT")) && m_pos + 2 < m_tokens.size()
                && m_tokens[m_pos + 1].isWord(QLatin1StringView("IN")) && m_tokens[m_pos + 2].is(QLatin1StringView("("))) {
                m_pos += 3;
                return QVariantMap{{QLatin1String(kExcludedListKey), list()}};
            }
            if (m_dialect == Dialect::Oracle)
                throw invalidIdentifier(m_dialect, t.text);
            // T-SQL reads a bare word given to a procedure as a text.
            ++m_pos;
            return t.text;
        case TokenKind::QuotedName:
            if (m_dialect == Dialect::Oracle)
                throw invalidIdentifier(m_dialect, unquoteName(t.text));
            ++m_pos;
            return unquoteName(t.text);
        }
        unexpected();
    }

    // The items of an IN(...) or NOT IN (...) group, after its '('.
    QVariantList list()
    {
        QVariantList items;
        if (atPunct(")")) {
            ++m_pos;
            return items;
        }
        while (true) {
            if (m_pos >= m_tokens.size())
                throw missingRightParenthesis(m_dialect, lastText());
            items.push_back(value(false));
            if (atPunct(",")) {
                ++m_pos;
                continue;
            }
            if (atPunct(")")) {
                ++m_pos;
                return items;
            }
            if (m_pos >= m_tokens.size())
                throw missingRightParenthesis(m_dialect, lastText());
            unexpected();
        }
    }

    static QVariant number(const QString& text, bool negative)
    {
        // Digits alone that cannot overflow, as most arguments are: read here, as
        // toLongLong reads them.
        if (!text.isEmpty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            qlonglong v = 0;
            for (const QChar c : text)
                v = v * 10 + (c.unicode() - u'0');
            return negative ? -v : v;
        }
        bool ok = false;
        if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            const qlonglong v = text.mid(2).toLongLong(&ok, 16);
            if (ok)
                return negative ? -v : v;
        } else if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            const qlonglong v = text.toLongLong(&ok);
            if (ok)
                return negative ? -v : v;
        }
        const double d = text.toDouble(&ok);
        return negative ? -d : d;
    }

    std::vector<Token> m_tokens;
    Dialect m_dialect;
    const std::vector<QVariant>& m_parameters;
    size_t m_pos = 0;
    size_t m_nextParameter = 0;
};

// A call written as the client writes nearly every one: `NAME` or `EXEC NAME`, then literal
// arguments (texts in quotes, whole numbers of up to 18 digits with or without a minus sign
// before them, NULL, DEFAULT) separated by commas, with blanks between them. Read in one
// pass, with the outcome of the general reading below, whose tokens cost more than the
// call itself; nullopt for anything else (a comment, a mark, a decimal, an empty argument,
// an owner, the escape form), which that reading takes.
std::optional<ProcedureCall> plainCall(const QString& text, QStringView& first)
{
    const QChar* c = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto blanks = [&]() {
        while (i < n && isBlank(c[i]))
            ++i;
    };
    const auto wordEnd = [&](qsizetype from) {
        qsizetype end = from;
        if (end < n && isAsciiWordStart(c[end]))
            for (++end; end < n && (isAsciiWordStart(c[end]) || (c[end] >= u'0' && c[end] <= u'9')); ++end) {
            }
        // A word goes on with characters this reading leaves alone.
        if (end < n && (c[end] == u'$' || c[end] == u'#' || c[end] == u'@' || c[end].unicode() >= 0x80))
            return from;
        return end;
    };
    blanks();
    qsizetype end = wordEnd(i);
    if (end == i)
        return std::nullopt;
    QStringView word(c + i, end - i);
    first = word;
    if (isWord(word, QLatin1StringView("EXEC")) || isWord(word, QLatin1StringView("EXECUTE"))) {
        i = end;
        blanks();
        end = wordEnd(i);
        if (end == i)
            return std::nullopt;
        word = QStringView(c + i, end - i);
    }
    ProcedureCall call;
    call.name = word.toString();
    i = end;
    blanks();
    // The arguments, each followed by a comma or by the end (blanks and semicolons).
    while (i < n && c[i] != u';') {
        if (c[i] == u'\'') {
            qsizetype close = i + 1; // the quote that ends the literal
            for (;; ++close) {
                if (close >= n)
                    return std::nullopt; // left open: the general reading reports it
                if (c[close] != u'\'')
                    continue;
                if (close + 1 < n && c[close + 1] == u'\'') {
                    ++close;
                    continue;
                }
                break;
            }
            QString value;
            value.reserve(close - i - 1);
            // Up to each doubled quote, with one of its quotes.
            for (qsizetype at = i + 1; at < close;) {
                qsizetype quote = at;
                while (quote < close && c[quote] != u'\'')
                    ++quote;
                value.append(c + at, std::min(quote + 1, close) - at);
                at = quote + 2;
            }
            i = close + 1;
            call.args.emplace_back(std::move(value));
        } else if (const bool negative = c[i] == u'-'; negative || (c[i] >= u'0' && c[i] <= u'9')) {
            qsizetype at = negative ? i + 1 : i;
            const qsizetype digits = at;
            qlonglong value = 0;
            for (; at < n && c[at] >= u'0' && c[at] <= u'9'; ++at) {
                if (at - digits == 18)
                    return std::nullopt; // may not fit
                value = value * 10 + (c[at].unicode() - u'0');
            }
            if (at == digits)
                return std::nullopt;
            if (at < n && !isBlank(c[at]) && c[at] != u',' && c[at] != u';')
                return std::nullopt; // a decimal, an exponent, a hexadecimal number...
            call.args.emplace_back(negative ? -value : value);
            i = at;
        } else {
            const qsizetype wordAt = i;
            i = wordEnd(i);
            const QStringView literal(c + wordAt, i - wordAt);
            if (!isWord(literal, QLatin1StringView("NULL")) && !isWord(literal, QLatin1StringView("DEFAULT")))
                return std::nullopt;
            call.args.emplace_back();
        }
        blanks();
        if (i < n && c[i] == u',') {
            ++i;
            blanks();
            if (i >= n || c[i] == u',' || c[i] == u';')
                return std::nullopt; // an empty argument
        } else if (i < n && c[i] != u';') {
            return std::nullopt;
        }
    }
    while (i < n && (c[i] == u';' || isBlank(c[i])))
        ++i;
    if (i < n)
        return std::nullopt;
    return call;
}

} // namespace

bool startsQuery(const QString& text)
{
    const QStringView first = firstWord(text);
    return first.isEmpty() || isWord(first, QLatin1StringView("SELECT")) || isWord(first, QLatin1StringView("WITH"))
        || isWord(first, QLatin1StringView("VALUES"));
}

std::optional<ProcedureCall> parseLiteralCall(const QString& text, Dialect dialect)
{
    if (dialect != Dialect::SqlServer)
        return std::nullopt;
    // The text's first word, as firstWord reads it: blanks and then a word of ASCII letters.
    QStringView first;
    auto call = plainCall(text, first);
    if (!call || startsStatement(first))
        return std::nullopt;
    return call;
}

std::optional<ProcedureCall> parseProcedureCall(const QString& text, Dialect dialect,
                                                const std::vector<QVariant>& parameters)
{
    if (parameters.empty()) {
        if (auto call = parseLiteralCall(text, dialect))
            return call;
    }
    const QStringView first = firstWord(text);
    if (first.isEmpty())
        return std::nullopt;
    if (first != u"{") {
        if (dialect == Dialect::Oracle && !isWord(first, QLatin1StringView("CALL")))
            return std::nullopt;
        if (dialect == Dialect::SqlServer && startsStatement(first))
            return std::nullopt;
    }
    // Parsed afresh each time: a call's text is short, and reading it costs less than
    // keeping calls by their text would (most calls differ in their arguments).
    return CallParser(tokenize(text, dialect), dialect, parameters).run();
}

} // namespace dbengine
