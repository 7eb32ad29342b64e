/*
 * Parses formula text into a tree of FormulaNode for later compiling. The Lexer turns the text
 * into tokens that each carry a 1-based position, ending with an End token; the Parser descends
 * through them by precedence (if, or, and, not, one comparison or range, then + - &, then * /,
 * unary minus and primaries). Two limits bound a tree: Nesting counts the recursion of the rules,
 * and adopt the height of the nodes. Every error is a FormulaError at a position. parseFormula
 * reads a whole formula, parseFormulaValue a single literal; the rest writes values back as text
 * and walks trees.
 */
#include "platform/report/Formula.h"

#include "platform/report/Functions.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>

namespace report {

// The message is kept as a QString and also as the std::string returned by what().
FormulaError::FormulaError(int position, const QString& message)
    : std::runtime_error(message.toStdString()), m_position(position), m_message(message)
{
}

namespace {

// Op covers every comparison operator, its text saying which; Name is a word followed by "(", a
// function name.
enum class Tok {
    End, Field, FormulaRef, ParamRef, String, Integer, Decimal, LParen, RParen, Comma, Minus, Plus, Star, Slash, Amp,
    Op, And, Or, Not, In, To, DateTime, Date, True, False, If, Then, Else, Name
};

struct Token {
    Tok kind = Tok::End;
    int position = 0; // 1-based
    // Field keeps the table part apart in `table`, empty when none was written.
    QString text;     // String: the value; Field, Name: the name; Op: the operator
    QString table;    // Field
    // A qlonglong for Integer, a double for Decimal.
    QVariant number;
};

// QChar::isLetter takes accented letters as well, so names like "Preço" are identifiers.
bool isIdentifierStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

bool isIdentifier(const QString& text)
{
    if (text.isEmpty() || !isIdentifierStart(text[0]))
        return false;
    for (QChar c : text) {
        if (!isIdentifierChar(c))
            return false;
    }
    return true;
}

QString describe(const Token& token)
{
    switch (token.kind) {
    // End has no text of its own, so it is described in words.
    case Tok::End: return QStringLiteral("o fim da fórmula");
    case Tok::Field: return QStringLiteral("o campo {%1}").arg(token.table.isEmpty() ? token.text : token.table + u'.' + token.text);
    case Tok::FormulaRef: return QStringLiteral("a fórmula {@%1}").arg(token.text);
    case Tok::ParamRef: return QStringLiteral("o parâmetro {?%1}").arg(token.text);
    case Tok::String: return QStringLiteral("o texto '%1'").arg(token.text);
    // Any other token is shown by its text between double quotes.
    default: return QStringLiteral("\"%1\"").arg(token.text);
    }
}

class Lexer {
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    // The list always ends in one End token, which is where the parser's rules stop.
    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        for (;;) {
            Token t = next();
            out.push_back(t);
            if (t.kind == Tok::End)
                return out;
        }
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    Token next()
    {
        skipBlanks();
        Token t;
        // Set after the blanks, so the position points at the token's first character.
        t.position = int(m_pos) + 1;
        // At the end of the text the token stays End.
        if (m_pos >= m_text.size())
            return t;
        const QChar c = m_text[m_pos];
        if (c == u'{')
            return braced(t);
        if (c == u'\'' || c == u'"')
            return quoted(t, c);
        if (c.isDigit())
            return number(t);
        if (isIdentifierStart(c))
            return word(t);
        ++m_pos;
        t.text = c;
        switch (c.unicode()) {
        case '(': t.kind = Tok::LParen; return t;
        case ')': t.kind = Tok::RParen; return t;
        case ',': t.kind = Tok::Comma; return t;
        case '-': t.kind = Tok::Minus; return t;
        case '+': t.kind = Tok::Plus; return t;
        case '*': t.kind = Tok::Star; return t;
        case '/': t.kind = Tok::Slash; return t;
        case '&': t.kind = Tok::Amp; return t;
        case '=': t.kind = Tok::Op; return t;
        case '<':
        case '>':
            t.kind = Tok::Op;
            // Two-character operators are "<=", ">=" and "<>"; anything else after "<" or ">" is
            // left for the next token.
            if (m_pos < m_text.size() && (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                t.text += m_text[m_pos++];
            return t;
        default:
            // Any other character stops the whole parse.
            throw FormulaError(t.position, QStringLiteral("caractere inesperado \"%1\"").arg(c));
        }
    }

    Token braced(Token t)
    {
        // The first "}" closes the brace: braces do not nest, and none can appear inside a name.
        const qsizetype close = m_text.indexOf(u'}', m_pos);
        if (close < 0)
            throw FormulaError(t.position, QStringLiteral("falta \"}\" para fechar o campo"));
        const QString inside = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
        m_pos = close + 1;
        if (inside.startsWith(u'@') || inside.startsWith(u'?')) {
            // "{@name}" refers to a formula, "{?name}" to a parameter.
            t.kind = inside.startsWith(u'@') ? Tok::FormulaRef : Tok::ParamRef;
            t.text = inside.mid(1).trimmed();
            // Parameter names may carry the "@" of their dialect.
            const QString bare = t.text.startsWith(u'@') ? t.text.mid(1) : t.text;
            if (!isIdentifier(bare))
                throw FormulaError(t.position, QStringLiteral("nome inválido em {%1}").arg(inside));
            return t;
        }
        t.kind = Tok::Field;
        // The first dot splits table and field: "{Vendas.Total}" gives table "Vendas"; with a
        // second dot the field part is no identifier and fails.
        const qsizetype dot = inside.indexOf(u'.');
        t.table = dot < 0 ? QString() : inside.left(dot).trimmed();
        t.text = dot < 0 ? inside : inside.mid(dot + 1).trimmed();
        if ((dot >= 0 && !isIdentifier(t.table)) || !isIdentifier(t.text))
            throw FormulaError(t.position, QStringLiteral("nome de campo inválido {%1}").arg(inside));
        return t;
    }

    Token quoted(Token t, QChar quote)
    {
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                throw FormulaError(t.position, QStringLiteral("texto sem a aspa de fechamento"));
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                // A quote written twice stands for one: 'D''Ávila' reads as D'Ávila. Either quote
                // may open, and only the same one closes.
                if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                    t.text += quote;
                    ++m_pos;
                    continue;
                }
                break;
            }
            t.text += c;
        }
        t.kind = Tok::String;
        return t;
    }

    Token number(Token t)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos].isDigit())
            ++m_pos;
        bool decimal = false;
        // A point is a decimal point only with a digit after it; "3." leaves the "." to fail as an
        // unexpected character.
        if (m_pos + 1 < m_text.size() && m_text[m_pos] == u'.' && m_text[m_pos + 1].isDigit()) {
            decimal = true;
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
        }
        // A number running into a letter or "_", as in "12abc", is an error.
        if (m_pos < m_text.size() && isIdentifierChar(m_text[m_pos]))
            throw FormulaError(t.position, QStringLiteral("número mal formado"));
        t.text = m_text.mid(start, m_pos - start);
        bool ok = false;
        if (decimal) {
            t.kind = Tok::Decimal;
            t.number = t.text.toDouble(&ok);
        } else {
            t.kind = Tok::Integer;
            // A whole number past the qint64 range fails toLongLong and is reported out of range.
            t.number = t.text.toLongLong(&ok);
        }
        if (!ok)
            throw FormulaError(t.position, QStringLiteral("número fora do limite"));
        return t;
    }

    Token word(Token t)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isIdentifierChar(m_text[m_pos]))
            ++m_pos;
        t.text = m_text.mid(start, m_pos - start);
        static const std::pair<const char*, Tok> keywords[] = {
            {"and", Tok::And}, {"or", Tok::Or}, {"not", Tok::Not}, {"in", Tok::In}, {"to", Tok::To},
            {"datetime", Tok::DateTime}, {"date", Tok::Date}, {"true", Tok::True}, {"false", Tok::False},
            {"if", Tok::If}, {"then", Tok::Then}, {"else", Tok::Else},
        };
        for (const auto& [word, kind] : keywords) {
            // Keywords match in any case.
            if (t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
                t.kind = kind;
                return t;
            }
        }
        // Any other word names a function, and a call follows.
        qsizetype after = m_pos;
        while (after < m_text.size() && m_text[after].isSpace())
            ++after;
        if (after >= m_text.size() || m_text[after] != u'(')
            throw FormulaError(t.position, QStringLiteral("palavra desconhecida \"%1\"").arg(t.text));
        t.kind = Tok::Name;
        return t;
    }

    // A reference: the lexer must not outlive the text it reads.
    const QString& m_text;
    qsizetype m_pos = 0;
};

FormulaTree makeNode(FormulaNode::Kind kind, int position)
{
    auto node = std::make_unique<FormulaNode>();
    node->kind = kind;
    node->position = position;
    return node;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    // Used by parseFormula: one expression that must use every token.
    FormulaTree whole()
    {
        FormulaTree tree = expression();
        // Leftover tokens mean the expression ended early.
        if (peek().kind != Tok::End)
            fail(QStringLiteral("esperado \"and\", \"or\" ou o fim da fórmula"));
        return tree;
    }

    // Used by parseFormulaValue: one operand that must be a literal, such as -5, 'text' or Date
    // (2004, 3, 5); "(5)" also passes, its node being the literal.
    QVariant literalOnly()
    {
        FormulaTree node = unary();
        if (node->kind != FormulaNode::Kind::Literal)
            throw FormulaError(node->position, QStringLiteral("esperado um valor"));
        if (peek().kind != Tok::End)
            fail(QStringLiteral("esperado o fim do valor"));
        return node->value;
    }

private:
    const Token& peek() const { return m_tokens[m_index]; }
    // Returns a copy, so the token stays valid after m_index moves on.
    Token take() { return m_tokens[m_index++]; }

    [[noreturn]] static void tooDeep(int position)
    {
        throw FormulaError(position, QStringLiteral("fórmula aninhada demais: mais de %1 níveis").arg(kMaxFormulaDepth));
    }

    // A rule that calls itself again (through parentheses, IF, a call's arguments, "not" or
    // "-") enters one level deeper: parentheses alone add no node, and are counted here.
    class Nesting {
    public:
        // Entered on the way into a rule and left by the destructor, also when an exception leaves
        // the rule, so the count always matches the rules still running.
        explicit Nesting(Parser& parser) : m_parser(parser)
        {
            if (++m_parser.m_depth > kMaxFormulaDepth)
                tooDeep(m_parser.peek().position);
        }
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& m_parser;
    };

    // A child goes under its node, and the tree may grow no higher than the limit: a long
    // chain of operators builds it level after level without any recursion here.
    static void adopt(FormulaNode& node, FormulaTree child)
    {
        // A node is one higher than its highest child; a left-leaning chain like "1+2+3+…" grows
        // one level per operator and is caught here although it was built in a loop.
        node.height = std::max(node.height, child->height + 1);
        if (node.height > kMaxFormulaDepth)
            tooDeep(node.position);
        node.children.push_back(std::move(child));
    }

    [[noreturn]] void fail(const QString& expected) const
    {
        // The message joins what was expected with a description of the token found.
        throw FormulaError(peek().position, QStringLiteral("%1, encontrado %2").arg(expected, describe(peek())));
    }

    void expect(Tok kind, const char* what)
    {
        // The token is consumed only when it matches.
        if (peek().kind != kind)
            fail(QStringLiteral("esperado %1").arg(QLatin1String(what)));
        ++m_index;
    }

    FormulaTree expression()
    {
        const Nesting nesting(*this);
        // An IF can begin any expression: inside parentheses, as an argument or as a branch.
        if (peek().kind != Tok::If)
            return orExpr();
        // Children in order: condition, then-branch and, when there is one, else-branch.
        FormulaTree node = makeNode(FormulaNode::Kind::If, take().position);
        adopt(*node, expression());
        expect(Tok::Then, "\"then\"");
        adopt(*node, expression());
        if (peek().kind == Tok::Else) {
            take();
            // A nested IF takes the first "else" that follows it, as its own branch parses before
            // this one looks.
            adopt(*node, expression());
        }
        return node;
    }

    FormulaTree binary(FormulaNode::Kind kind, Tok op, FormulaTree (Parser::*operandRule)())
    {
        FormulaTree left = (this->*operandRule)();
        // Left-associative: "a or b or c" becomes Or(Or(a, b), c).
        while (peek().kind == op) {
            FormulaTree node = makeNode(kind, take().position);
            adopt(*node, std::move(left));
            adopt(*node, (this->*operandRule)());
            left = std::move(node);
        }
        return left;
    }

    FormulaTree orExpr() { return binary(FormulaNode::Kind::Or, Tok::Or, &Parser::andExpr); }
    FormulaTree andExpr() { return binary(FormulaNode::Kind::And, Tok::And, &Parser::notExpr); }

    FormulaTree notExpr()
    {
        if (peek().kind == Tok::Not) {
            const Nesting nesting(*this);
            FormulaTree node = makeNode(FormulaNode::Kind::Not, take().position);
            // "not not x" nests, each "not" one level deeper.
            adopt(*node, notExpr());
            return node;
        }
        return comparison();
    }

    FormulaTree comparison()
    {
        FormulaTree left = additive();
        // At most one comparison: in "a = b = c" the second "=" is left over, and whole() rejects
        // it.
        if (peek().kind == Tok::Op) {
            const Token op = take();
            FormulaTree node = makeNode(FormulaNode::Kind::Compare, op.position);
            // The lexer gives Op only these six texts, so the last case is ">=".
            node->op = op.text == u"=" ? CompareOp::Equal
                : op.text == u"<>"     ? CompareOp::NotEqual
                : op.text == u"<"      ? CompareOp::Less
                : op.text == u"<="     ? CompareOp::LessEqual
                : op.text == u">"      ? CompareOp::Greater
                                       : CompareOp::GreaterEqual;
            adopt(*node, std::move(left));
            adopt(*node, additive());
            return node;
        }
        if (peek().kind == Tok::In) {
            // "x in 1 to 10" gives children value, low and high, in that order.
            FormulaTree node = makeNode(FormulaNode::Kind::Range, take().position);
            adopt(*node, std::move(left));
            adopt(*node, additive());
            expect(Tok::To, "\"to\"");
            adopt(*node, additive());
            return node;
        }
        return left; // a value standing alone; only a truth value is accepted where it is used
    }

    FormulaTree arithmetic(FormulaTree left, ArithOp op, FormulaTree right, int position)
    {
        FormulaTree node = makeNode(FormulaNode::Kind::Arith, position);
        node->arith = op;
        adopt(*node, std::move(left));
        adopt(*node, std::move(right));
        return node;
    }

    FormulaTree additive()
    {
        FormulaTree left = term();
        for (;;) {
            const Tok kind = peek().kind;
            // "+", "-" and "&" share one precedence, left to right: "a - b & c" is
            // Concat(Subtract(a, b), c).
            if (kind != Tok::Plus && kind != Tok::Minus && kind != Tok::Amp)
                return left;
            const int position = take().position;
            const ArithOp op = kind == Tok::Plus ? ArithOp::Add : kind == Tok::Minus ? ArithOp::Subtract : ArithOp::Concat;
            left = arithmetic(std::move(left), op, term(), position);
        }
    }

    FormulaTree term()
    {
        FormulaTree left = unary();
        for (;;) {
            const Tok kind = peek().kind;
            if (kind != Tok::Star && kind != Tok::Slash)
                return left;
            const int position = take().position;
            // "*" and "/" bind tighter than the additive operators, also left to right.
            left = arithmetic(std::move(left), kind == Tok::Star ? ArithOp::Multiply : ArithOp::Divide, unary(), position);
        }
    }

    FormulaTree unary()
    {
        // A minus reaches here only where an operand begins: in "10 -5" additive has already taken
        // it as a subtraction.
        if (peek().kind != Tok::Minus)
            return primary();
        const Nesting nesting(*this);
        const int position = take().position;
        const Token n = peek();
        // A number written with its sign stays one literal (the selection formulas send it whole).
        if (n.kind == Tok::Integer || n.kind == Tok::Decimal) {
            take();
            FormulaTree node = literal(position, n.kind == Tok::Integer ? QVariant(-n.number.toLongLong())
                                                                        : QVariant(-n.number.toDouble()));
            if (n.kind == Tok::Decimal)
                node->name = u'-' + n.text;
            return node;
        }
        // A minus before a text or a truth value is refused while parsing; before anything else it
        // becomes a Negate node.
        if (n.kind == Tok::String || n.kind == Tok::True || n.kind == Tok::False)
            fail(QStringLiteral("esperado um número depois de \"-\""));
        FormulaTree node = makeNode(FormulaNode::Kind::Negate, position);
        adopt(*node, unary());
        return node;
    }

    FormulaTree primary()
    {
        const Token t = peek();
        switch (t.kind) {
        case Tok::Field: {
            take();
            FormulaTree node = makeNode(FormulaNode::Kind::Field, t.position);
            node->table = t.table;
            node->name = t.text;
            return node;
        }
        case Tok::FormulaRef:
        case Tok::ParamRef: {
            take();
            FormulaTree node = makeNode(t.kind == Tok::FormulaRef ? FormulaNode::Kind::FormulaRef
                                                                  : FormulaNode::Kind::ParamRef, t.position);
            node->name = t.text;
            return node;
        }
        case Tok::String: take(); return literal(t.position, t.text);
        case Tok::Integer: take(); return literal(t.position, t.number);
        case Tok::Decimal: {
            take();
            // The written text is kept in `name` beside the double, as "1.50".
            FormulaTree node = literal(t.position, t.number);
            node->name = t.text;
            return node;
        }
        case Tok::True:
        case Tok::False: take(); return literal(t.position, t.kind == Tok::True);
        case Tok::DateTime:
        case Tok::Date:
            // Date (2004, 3, 5) is a date; Date ({Campo}) and Date (y, m, d) with values
            // to work out are the function.
            if (t.kind == Tok::Date && m_index + 2 < m_tokens.size() && m_tokens[m_index + 1].kind == Tok::LParen
                && m_tokens[m_index + 2].kind != Tok::Integer)
                return call();
            return dateLiteral();
        case Tok::Name: return call();
        case Tok::LParen: {
            take();
            // Parentheses add no node; the inner expression is counted by its own Nesting.
            FormulaTree inner = expression();
            expect(Tok::RParen, "\")\"");
            return inner;
        }
        default:
            fail(QStringLiteral("esperado um campo, um valor ou \"(\""));
        }
    }

    FormulaTree call()
    {
        const Token head = take();
        const FunctionInfo* info = findFunction(head.text);
        if (!info)
            throw FormulaError(head.position, QStringLiteral("função desconhecida \"%1\"").arg(head.text));
        FormulaTree node = makeNode(FormulaNode::Kind::Call, head.position);
        // The node takes the function table's spelling of the name, whatever the case in the text.
        node->name = QLatin1String(info->name);
        expect(Tok::LParen, "\"(\"");
        // Empty parentheses give no arguments; each argument is a full expression, so "f(a,)"
        // fails at its second.
        if (peek().kind != Tok::RParen) {
            for (;;) {
                adopt(*node, expression());
                if (peek().kind != Tok::Comma)
                    break;
                take();
            }
        }
        expect(Tok::RParen, "\")\"");
        const int count = int(node->children.size());
        // The count is checked after every argument parsed: two to three gives "2 a 3" in the
        // message.
        if (count < info->minArgs || count > info->maxArgs) {
            const QString wanted = info->minArgs == info->maxArgs ? QString::number(info->minArgs)
                                                                  : QStringLiteral("%1 a %2").arg(info->minArgs).arg(info->maxArgs);
            throw FormulaError(head.position, QStringLiteral("%1 espera %2 argumento(s), recebeu %3")
                                                  .arg(node->name, wanted).arg(count));
        }
        return node;
    }

    int integerArgument()
    {
        // Only a plain integer token: a "-1" starts with Minus and is refused.
        if (peek().kind != Tok::Integer)
            fail(QStringLiteral("esperado um número inteiro"));
        return int(take().number.toLongLong());
    }

    FormulaTree dateLiteral()
    {
        const Token head = take();
        expect(Tok::LParen, "\"(\"");
        int parts[6] = {0, 0, 0, 0, 0, 0};
        int count = 0;
        for (;;) {
            parts[count++] = integerArgument();
            // Parts stop at the sixth even if a comma follows; expect then finds no ")".
            if (peek().kind != Tok::Comma || count == 6)
                break;
            take();
        }
        // Date takes exactly three parts and DateTime three or six; three leave the time at
        // midnight.
        const bool withTime = head.kind == Tok::DateTime && count == 6;
        if (count != 3 && !withTime)
            fail(head.kind == Tok::Date ? QStringLiteral("esperado \")\" depois de ano, mês e dia")
                                        : QStringLiteral("esperados 3 ou 6 números em DateTime"));
        expect(Tok::RParen, "\")\"");
        const QDate date(parts[0], parts[1], parts[2]);
        const QTime time(parts[3], parts[4], parts[5]);
        // QDate and QTime check ranges, so Date (2004, 2, 30) or an hour of 24 is an error.
        if (!date.isValid() || !time.isValid())
            throw FormulaError(head.position, QStringLiteral("data ou hora inválida"));
        return literal(head.position, QDateTime(date, time));
    }

    static FormulaTree literal(int position, const QVariant& value)
    {
        FormulaTree node = makeNode(FormulaNode::Kind::Literal, position);
        node->value = value;
        return node;
    }

    std::vector<Token> m_tokens;
    std::size_t m_index = 0;
    int m_depth = 0;
};

} // namespace

FormulaTree parseFormula(const QString& text)
{
    // A blank formula yields a null tree, not an error: no formula.
    if (text.trimmed().isEmpty())
        return nullptr;
    // The temporaries last to the end of the full expression, so the lexer's reference to `text`
    // stays valid.
    return Parser(Lexer(text).tokens()).whole();
}

QVariant parseFormulaValue(const QString& text)
{
    // A blank value is an error at position 1.
    if (text.trimmed().isEmpty())
        throw FormulaError(1, QStringLiteral("falta o valor"));
    try {
        return Parser(Lexer(text).tokens()).literalOnly();
    } catch (const FormulaError&) {
        // The forms put names between quotes as they are, so a store called D'Ávila comes
        // as 'D'Ávila': a value that begins and ends with a quote is that text, whole.
        const QString trimmed = text.trimmed();
        // 'D'Ávila' lexes as the text D, then Ávila with no "(", and fails; being wrapped in
        // quotes, it comes back whole as D'Ávila. The fallback applies only once parsing has
        // failed.
        if (trimmed.size() >= 2 && trimmed.startsWith(u'\'') && trimmed.endsWith(u'\''))
            return trimmed.mid(1, trimmed.size() - 2);
        throw;
    }
}

QString isoDateTime(const QDateTime& value)
{
    // The form the database stores dates in.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString formulaValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight is written as a date alone.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // Fifteen significant digits, so a decimal literal like 1.5 is written 1.5 rather than with
    // float noise.
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

void visitFormula(const FormulaNode* tree, const std::function<void(const FormulaNode&)>& visit)
{
    // A null tree, as parseFormula gives for a blank formula, is no node to visit.
    if (!tree)
        return;
    // Each node is visited before its children, the children in order; the recursion is as deep as
    // the tree is high.
    visit(*tree);
    for (const auto& child : tree->children)
        visitFormula(child.get(), visit);
}

} // namespace report
