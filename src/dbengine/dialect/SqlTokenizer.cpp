/*
 * Splits SQL text into a vector of tokens for the SQL Server and Oracle dialects, and converts
 * string literal tokens to and from their unquoted values. tokenize builds a Tokenizer over a view
 * of the text. Its run loop alternates between skipping blanks and comments and reading one token
 * with next, which looks at the first character and hands off to the quote, number, word,
 * parameter or punctuation readers. Each reader moves the shared position m_pos forward and passes
 * its start to make, which slices the text and stamps a line number. Unclosed quotes or comments
 * and unknown characters throw dialect-specific errors.
 */
#include "dbengine/dialect/SqlTokenizer.h"

#include "dbengine/dialect/ServerErrors.h"

namespace dbengine::dialect {

namespace {

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    // NUL counts as whitespace, so embedded zero characters are skipped like spaces.
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v' || u == 0;
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool isWordStart(QChar c)
{
    const char16_t u = c.unicode();
    // Any non-ASCII code unit starts a word, so identifiers in other scripts become words instead
    // of reaching the invalid-character error.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}

// $, # and @ may continue a word but never start one; a leading @ is handled as a parameter in
// next.
bool isWordPart(QChar c) { return isWordStart(c) || isDigit(c) || c == u'$' || c == u'#' || c == u'@'; }

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return isDigit(c) || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

class Tokenizer {
public:
    Tokenizer(QStringView text, Dialect dialect) : m_text(text), m_dialect(dialect) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // Rough guess of one token per four characters, plus four so very short texts still get
        // room.
        tokens.reserve(size_t(m_text.size() / 4 + 4));
        while (true) {
            // True when blanks or comments came before the token, so a comment alone also counts
            // as separation.
            const bool space = skipBlanksAndComments();
            if (m_pos >= m_text.size())
                break;
            Token token = next();
            token.spaceBefore = space;
            tokens.push_back(std::move(token));
        }
        return tokens;
    }

private:
    // Returns a null QChar past the end, so lookahead needs no bounds checks; the null matches
    // none of the characters tested against it.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }

    bool skipBlanksAndComments()
    {
        bool skipped = false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (isBlank(c)) {
                ++m_pos;
            } else if (c == u'-' && at(m_pos + 1) == u'-') {
                // Stops before the newline, which the next pass then consumes as a blank.
                while (m_pos < m_text.size() && m_text[m_pos] != u'\n')
                    ++m_pos;
            } else if (c == u'/' && at(m_pos + 1) == u'*') {
                skipBlockComment();
            } else {
                break;
            }
            skipped = true;
        }
        return skipped;
    }

    // SQL Server nests block comments; Oracle ends one at the first "*/".
    void skipBlockComment()
    {
        int depth = 0;
        while (m_pos < m_text.size()) {
            if (m_text[m_pos] == u'/' && at(m_pos + 1) == u'*') {
                if (depth == 0 || m_dialect == Dialect::SqlServer)
                    ++depth;
                m_pos += 2;
            } else if (m_text[m_pos] == u'*' && at(m_pos + 1) == u'/') {
                m_pos += 2;
                if (--depth == 0)
                    return;
            } else {
                ++m_pos;
            }
        }
        throw unclosedComment(m_dialect);
    }

    Token make(TokenKind kind, qsizetype start)
    {
        Token t;
        t.kind = kind;
        t.text = m_text.mid(start, m_pos - start).toString();
        // m_counted only moves forward, so newlines are counted once across the whole text as long
        // as tokens are made in increasing start order.
        for (; m_counted < start; ++m_counted)
            m_line += m_text[m_counted] == u'\n' ? 1 : 0;
        t.line = m_line;
        return t;
    }

    // Reads a run enclosed by `close`, where a doubled `close` stands for itself.
    bool readEnclosed(QChar close)
    {
        ++m_pos;
        while (m_pos < m_text.size()) {
            if (m_text[m_pos] == close) {
                // For 'it''s' the quote pair after "it" is skipped and scanning continues; the
                // final quote then returns true with m_pos just past it.
                if (at(m_pos + 1) == close) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return true;
            }
            ++m_pos;
        }
        return false;
    }

    Token next()
    {
        const qsizetype start = m_pos;
        const QChar c = m_text[m_pos];

        if (c == u'\'') {
            if (!readEnclosed(c))
                throw unclosedQuote(m_dialect, m_text.mid(start + 1));
            return make(TokenKind::String, start);
        }
        if ((c == u'N' || c == u'n') && at(m_pos + 1) == u'\'') {
            ++m_pos;
            if (!readEnclosed(u'\''))
                throw unclosedQuote(m_dialect, m_text.mid(start + 2));
            // Passing start + 1 drops the N prefix, so N'abc' yields the same token text as 'abc'.
            return make(TokenKind::String, start + 1);
        }
        if (c == u'"') {
            if (!readEnclosed(c))
                throw unclosedQuotedName(m_dialect, m_text.mid(start + 1));
            return make(TokenKind::QuotedName, start);
        }
        // Brackets quote names only in SQL Server; in Oracle '[' reaches punct, which rejects it.
        if (c == u'[' && m_dialect == Dialect::SqlServer) {
            if (!readEnclosed(u']'))
                throw unclosedQuotedName(m_dialect, m_text.mid(start + 1));
            return make(TokenKind::QuotedName, start);
        }
        // ".5" starts a number; a lone "." falls through to punct.
        if (isDigit(c) || (c == u'.' && isDigit(at(m_pos + 1))))
            return number(start);
        if (isWordStart(c)) {
            while (m_pos < m_text.size() && isWordPart(m_text[m_pos]))
                ++m_pos;
            return make(TokenKind::Word, start);
        }
        if (c == u'?') {
            // "?" optionally followed by digits, as in "?3".
            ++m_pos;
            while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
                ++m_pos;
            return make(TokenKind::Param, start);
        }
        // Covers "@name", ":name" and "@@name"; the += 2 skips the sigil and its next character. A
        // lone "@" or ":" goes to punct, which throws because neither is in its single-character
        // list.
        if ((c == u'@' || c == u':') && (isWordStart(at(m_pos + 1)) || (c == u'@' && at(m_pos + 1) == u'@'))) {
            m_pos += 2;
            while (m_pos < m_text.size() && isWordPart(m_text[m_pos]))
                ++m_pos;
            return make(TokenKind::Param, start);
        }
        return punct(start);
    }

    Token number(qsizetype start)
    {
        // Hex needs a hex digit after "0x"; bare "0x" gives Number "0" then Word "x".
        if (m_text[m_pos] == u'0' && (at(m_pos + 1) == u'x' || at(m_pos + 1) == u'X') && isHexDigit(at(m_pos + 2))) {
            m_pos += 2;
            while (m_pos < m_text.size() && isHexDigit(m_text[m_pos]))
                ++m_pos;
            return make(TokenKind::Number, start);
        }
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
        // A trailing dot is kept, so "1." is one Number token.
        if (at(m_pos) == u'.') {
            ++m_pos;
            while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
                ++m_pos;
        }
        // An exponent needs a digit after "e", or after its sign; "1e" gives Number "1" then Word
        // "e", while "1.5e+3" is read whole.
        if ((at(m_pos) == u'e' || at(m_pos) == u'E')
            && (isDigit(at(m_pos + 1)) || ((at(m_pos + 1) == u'+' || at(m_pos + 1) == u'-') && isDigit(at(m_pos + 2))))) {
            m_pos += 2;
            while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
                ++m_pos;
        }
        return make(TokenKind::Number, start);
    }

    Token punct(qsizetype start)
    {
        // Two-character operators are tried first so "<=" is not split into "<" and "=".
        static const char* const pairs[] = {"||", "<=", ">=", "<>", "!=", "==", "<<", ">>", "!<", "!>", "=>"};
        const QChar c = m_text[m_pos];
        const QChar d = at(m_pos + 1);
        for (const char* p : pairs) {
            if (c == QLatin1Char(p[0]) && d == QLatin1Char(p[1])) {
                m_pos += 2;
                return make(TokenKind::Punct, start);
            }
        }
        static const QLatin1StringView singles("()[],.;+-*/%&|^~=<>{}!");
        if (!singles.contains(c) || (c == u'[' && m_dialect == Dialect::Oracle))
            throw invalidCharacter(m_dialect, m_text.mid(start, 1));
        ++m_pos;
        return make(TokenKind::Punct, start);
    }

    QStringView m_text;
    Dialect m_dialect;
    qsizetype m_pos = 0;
    qsizetype m_counted = 0; // the line is known up to here
    int m_line = 1;
};

} // namespace

std::vector<Token> tokenize(QStringView text, Dialect dialect)
{
    return Tokenizer(text, dialect).run();
}

QString stringValue(const Token& token)
{
    // Expects a quote at each end, as next and stringToken produce, and strips them; each doubled
    // quote collapses to one, so 'it''s' becomes it's.
    QStringView inner = QStringView(token.text).mid(1, token.text.size() - 2);
    QString value;
    value.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        value.append(inner[i]);
        if (inner[i] == u'\'' && i + 1 < inner.size() && inner[i + 1] == u'\'')
            ++i;
    }
    return value;
}

Token stringToken(const QString& value)
{
    Token t;
    t.kind = TokenKind::String;
    t.synthetic = true;
    QString quoted = value;
    // Inverse of stringValue: each quote is doubled, then the whole value is wrapped in quotes;
    // the line stays at its default because no source text exists.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    t.text = QLatin1Char('\'') + quoted + QLatin1Char('\'');
    return t;
}

} // namespace dbengine::dialect
