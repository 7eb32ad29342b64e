#include "platform/report/Formula.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

namespace report {

FormulaError::FormulaError(int position, const QString& message)
    : std::runtime_error(message.toStdString()), m_position(position), m_message(message)
{
}

namespace {

enum class Tok {
    End, Field, FormulaRef, ParamRef, String, Integer, Decimal, LParen, RParen, Comma, Minus,
    Op, And, Or, Not, In, To, DateTime, Date, True, False
};

struct Token {
    Tok kind = Tok::End;
    int position = 0; // 1-based
    QString text;     // String: the value; Field: the name; Op: the operator
    QString table;    // Field
    QVariant number;
};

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
    case Tok::End: return QStringLiteral("o fim da fórmula");
    case Tok::Field: return QStringLiteral("o campo {%1}").arg(token.table.isEmpty() ? token.text : token.table + u'.' + token.text);
    case Tok::FormulaRef: return QStringLiteral("a fórmula {@%1}").arg(token.text);
    case Tok::ParamRef: return QStringLiteral("o parâmetro {?%1}").arg(token.text);
    case Tok::String: return QStringLiteral("o texto '%1'").arg(token.text);
    default: return QStringLiteral("\"%1\"").arg(token.text);
    }
}

class Lexer {
public:
    explicit Lexer(const QString& text) : m_text(text) {}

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
    Token next()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        Token t;
        t.position = int(m_pos) + 1;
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
        case '=': t.kind = Tok::Op; return t;
        case '<':
        case '>':
            t.kind = Tok::Op;
            if (m_pos < m_text.size() && (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                t.text += m_text[m_pos++];
            return t;
        default:
            throw FormulaError(t.position, QStringLiteral("caractere inesperado \"%1\"").arg(c));
        }
    }

    Token braced(Token t)
    {
        const qsizetype close = m_text.indexOf(u'}', m_pos);
        if (close < 0)
            throw FormulaError(t.position, QStringLiteral("falta \"}\" para fechar o campo"));
        const QString inside = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
        m_pos = close + 1;
        if (inside.startsWith(u'@') || inside.startsWith(u'?')) {
            t.kind = inside.startsWith(u'@') ? Tok::FormulaRef : Tok::ParamRef;
            t.text = inside.mid(1).trimmed();
            // Parameter names may carry the "@" of their dialect.
            const QString bare = t.text.startsWith(u'@') ? t.text.mid(1) : t.text;
            if (!isIdentifier(bare))
                throw FormulaError(t.position, QStringLiteral("nome inválido em {%1}").arg(inside));
            return t;
        }
        t.kind = Tok::Field;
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
        if (m_pos + 1 < m_text.size() && m_text[m_pos] == u'.' && m_text[m_pos + 1].isDigit()) {
            decimal = true;
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
        }
        if (m_pos < m_text.size() && isIdentifierChar(m_text[m_pos]))
            throw FormulaError(t.position, QStringLiteral("número mal formado"));
        t.text = m_text.mid(start, m_pos - start);
        bool ok = false;
        if (decimal) {
            t.kind = Tok::Decimal;
            t.number = t.text.toDouble(&ok);
        } else {
            t.kind = Tok::Integer;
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
        };
        for (const auto& [word, kind] : keywords) {
            if (t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
                t.kind = kind;
                return t;
            }
        }
        throw FormulaError(t.position, QStringLiteral("palavra desconhecida \"%1\"").arg(t.text));
    }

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

    FormulaTree whole()
    {
        FormulaTree tree = orExpr();
        if (peek().kind != Tok::End)
            fail(QStringLiteral("esperado \"and\", \"or\" ou o fim da fórmula"));
        return tree;
    }

    QVariant literalOnly()
    {
        FormulaTree node = operand();
        if (node->kind != FormulaNode::Kind::Literal)
            throw FormulaError(node->position, QStringLiteral("esperado um valor"));
        if (peek().kind != Tok::End)
            fail(QStringLiteral("esperado o fim do valor"));
        return node->value;
    }

private:
    const Token& peek() const { return m_tokens[m_index]; }
    Token take() { return m_tokens[m_index++]; }

    [[noreturn]] void fail(const QString& expected) const
    {
        throw FormulaError(peek().position, QStringLiteral("%1, encontrado %2").arg(expected, describe(peek())));
    }

    void expect(Tok kind, const char* what)
    {
        if (peek().kind != kind)
            fail(QStringLiteral("esperado %1").arg(QLatin1String(what)));
        ++m_index;
    }

    FormulaTree binary(FormulaNode::Kind kind, Tok op, FormulaTree (Parser::*operandRule)())
    {
        FormulaTree left = (this->*operandRule)();
        while (peek().kind == op) {
            FormulaTree node = makeNode(kind, take().position);
            node->children.push_back(std::move(left));
            node->children.push_back((this->*operandRule)());
            left = std::move(node);
        }
        return left;
    }

    FormulaTree orExpr() { return binary(FormulaNode::Kind::Or, Tok::Or, &Parser::andExpr); }
    FormulaTree andExpr() { return binary(FormulaNode::Kind::And, Tok::And, &Parser::notExpr); }

    FormulaTree notExpr()
    {
        if (peek().kind == Tok::Not) {
            FormulaTree node = makeNode(FormulaNode::Kind::Not, take().position);
            node->children.push_back(notExpr());
            return node;
        }
        return comparison();
    }

    FormulaTree comparison()
    {
        if (peek().kind == Tok::LParen) {
            take();
            FormulaTree inner = orExpr();
            expect(Tok::RParen, "\")\"");
            return inner;
        }
        FormulaTree left = operand();
        if (peek().kind == Tok::Op) {
            const Token op = take();
            FormulaTree node = makeNode(FormulaNode::Kind::Compare, op.position);
            node->op = op.text == u"=" ? CompareOp::Equal
                : op.text == u"<>"     ? CompareOp::NotEqual
                : op.text == u"<"      ? CompareOp::Less
                : op.text == u"<="     ? CompareOp::LessEqual
                : op.text == u">"      ? CompareOp::Greater
                                       : CompareOp::GreaterEqual;
            node->children.push_back(std::move(left));
            node->children.push_back(operand());
            return node;
        }
        if (peek().kind == Tok::In) {
            FormulaTree node = makeNode(FormulaNode::Kind::Range, take().position);
            node->children.push_back(std::move(left));
            node->children.push_back(operand());
            expect(Tok::To, "\"to\"");
            node->children.push_back(operand());
            return node;
        }
        return left; // a value standing alone; only a truth value is accepted where it is used
    }

    FormulaTree operand()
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
        case Tok::Integer:
        case Tok::Decimal: take(); return literal(t.position, t.number);
        case Tok::Minus: {
            take();
            const Token n = peek();
            if (n.kind != Tok::Integer && n.kind != Tok::Decimal)
                fail(QStringLiteral("esperado um número depois de \"-\""));
            take();
            return literal(t.position, n.kind == Tok::Integer ? QVariant(-n.number.toLongLong())
                                                              : QVariant(-n.number.toDouble()));
        }
        case Tok::True:
        case Tok::False: take(); return literal(t.position, t.kind == Tok::True);
        case Tok::DateTime:
        case Tok::Date: return dateLiteral();
        default:
            fail(QStringLiteral("esperado um campo, um valor ou \"(\""));
        }
    }

    int integerArgument()
    {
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
            if (peek().kind != Tok::Comma || count == 6)
                break;
            take();
        }
        const bool withTime = head.kind == Tok::DateTime && count == 6;
        if (count != 3 && !withTime)
            fail(head.kind == Tok::Date ? QStringLiteral("esperado \")\" depois de ano, mês e dia")
                                        : QStringLiteral("esperados 3 ou 6 números em DateTime"));
        expect(Tok::RParen, "\")\"");
        const QDate date(parts[0], parts[1], parts[2]);
        const QTime time(parts[3], parts[4], parts[5]);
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
};

bool isNumber(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Double
        || id == QMetaType::ULongLong || id == QMetaType::UInt || id == QMetaType::Bool;
}

const char* sqlOperator(CompareOp op)
{
    switch (op) {
    case CompareOp::Equal: return " = ";
    case CompareOp::NotEqual: return " <> ";
    case CompareOp::Less: return " < ";
    case CompareOp::LessEqual: return " <= ";
    case CompareOp::Greater: return " > ";
    case CompareOp::GreaterEqual: return " >= ";
    }
    return " = ";
}

// Dates travel as the ISO text the database stores; truth values as 1 and 0.
QVariant sqlValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return isoDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::Bool)
        return qlonglong(v.toBool() ? 1 : 0);
    return v;
}

QVariant resolve(const FormulaNode& node, const FormulaScope& scope)
{
    switch (node.kind) {
    case FormulaNode::Kind::Literal: return node.value;
    case FormulaNode::Kind::FormulaRef:
        if (!scope.formula)
            throw FormulaError(node.position, QStringLiteral("fórmulas não são aceitas aqui"));
        return scope.formula(node);
    case FormulaNode::Kind::ParamRef:
        if (!scope.parameter)
            throw FormulaError(node.position, QStringLiteral("parâmetros não são aceitos aqui"));
        return scope.parameter(node);
    case FormulaNode::Kind::Field:
        if (!scope.field)
            throw FormulaError(node.position, QStringLiteral("campos não são aceitos aqui"));
        return scope.field(node);
    default:
        throw FormulaError(node.position, QStringLiteral("esperado um valor"));
    }
}

bool isValueNode(const FormulaNode& node)
{
    return node.kind == FormulaNode::Kind::Literal || node.kind == FormulaNode::Kind::Field
        || node.kind == FormulaNode::Kind::FormulaRef || node.kind == FormulaNode::Kind::ParamRef;
}

bool truthOf(const QVariant& v, int position)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    throw FormulaError(position, QStringLiteral("esperado um valor verdadeiro ou falso"));
}

class SqlWriter {
public:
    SqlWriter(const QString& table, const FormulaScope& scope) : m_table(table), m_scope(scope) {}

    void condition(const FormulaNode& node)
    {
        using K = FormulaNode::Kind;
        switch (node.kind) {
        case K::Or:
        case K::And:
            m_out.text += u'(';
            condition(*node.children[0]);
            m_out.text += node.kind == K::Or ? QLatin1String(" OR ") : QLatin1String(" AND ");
            condition(*node.children[1]);
            m_out.text += u')';
            return;
        case K::Not:
            m_out.text += QLatin1String("NOT (");
            condition(*node.children[0]);
            m_out.text += u')';
            return;
        case K::Compare:
            m_out.text += u'(';
            value(*node.children[0]);
            m_out.text += QLatin1String(sqlOperator(node.op));
            value(*node.children[1]);
            m_out.text += u')';
            return;
        case K::Range:
            m_out.text += u'(';
            value(*node.children[0]);
            m_out.text += QLatin1String(" >= ");
            value(*node.children[1]);
            m_out.text += QLatin1String(" AND ");
            value(*node.children[0]);
            m_out.text += QLatin1String(" <= ");
            value(*node.children[2]);
            m_out.text += u')';
            return;
        case K::Field:
            throw FormulaError(node.position, QStringLiteral("esperado um operador de comparação depois do campo"));
        default:
            m_out.text += truthOf(resolve(node, m_scope), node.position) ? QLatin1String("1 = 1")
                                                                        : QLatin1String("1 = 0");
        }
    }

    void value(const FormulaNode& node)
    {
        if (node.kind == FormulaNode::Kind::Field) {
            if (!node.table.isEmpty() && node.table.compare(m_table, Qt::CaseInsensitive) != 0)
                throw FormulaError(node.position, QStringLiteral("o campo {%1.%2} não é de %3")
                                                      .arg(node.table, node.name, m_table));
            m_out.text += node.name;
            return;
        }
        if (!isValueNode(node))
            throw FormulaError(node.position, QStringLiteral("esperado um valor"));
        m_out.text += u'?';
        m_out.parameters.push_back(sqlValue(resolve(node, m_scope)));
    }

    SqlCondition result() { return std::move(m_out); }

private:
    const QString& m_table;
    const FormulaScope& m_scope;
    SqlCondition m_out;
};

// Compares as the database would: numbers as numbers, dates as their ISO text, texts as
// texts; a Null on either side makes the comparison false.
std::optional<int> compareValues(const QVariant& a, const QVariant& b, int position)
{
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return std::nullopt;
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumber(a) || isNumber(b))
        throw FormulaError(position, QStringLiteral("comparação entre número e texto ou data"));
    const QString x = a.typeId() == QMetaType::QDateTime ? isoDateTime(a.toDateTime()) : a.toString();
    const QString y = b.typeId() == QMetaType::QDateTime ? isoDateTime(b.toDateTime()) : b.toString();
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool holds(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Equal: return c == 0;
    case CompareOp::NotEqual: return c != 0;
    case CompareOp::Less: return c < 0;
    case CompareOp::LessEqual: return c <= 0;
    case CompareOp::Greater: return c > 0;
    case CompareOp::GreaterEqual: return c >= 0;
    }
    return false;
}

bool evaluate(const FormulaNode& node, const FormulaScope& scope)
{
    using K = FormulaNode::Kind;
    switch (node.kind) {
    case K::Or: return evaluate(*node.children[0], scope) || evaluate(*node.children[1], scope);
    case K::And: return evaluate(*node.children[0], scope) && evaluate(*node.children[1], scope);
    case K::Not: return !evaluate(*node.children[0], scope);
    case K::Compare: {
        const auto c = compareValues(resolve(*node.children[0], scope), resolve(*node.children[1], scope), node.position);
        return c && holds(node.op, *c);
    }
    case K::Range: {
        const QVariant x = resolve(*node.children[0], scope);
        const auto low = compareValues(x, resolve(*node.children[1], scope), node.position);
        const auto high = compareValues(x, resolve(*node.children[2], scope), node.position);
        return low && high && *low >= 0 && *high <= 0;
    }
    default: return truthOf(resolve(node, scope), node.position);
    }
}

} // namespace

FormulaTree parseFormula(const QString& text)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    return Parser(Lexer(text).tokens()).whole();
}

QVariant parseFormulaValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        throw FormulaError(1, QStringLiteral("falta o valor"));
    try {
        return Parser(Lexer(text).tokens()).literalOnly();
    } catch (const FormulaError&) {
        // The forms put names between quotes as they are, so a store called D'Ávila comes
        // as 'D'Ávila': a value that begins and ends with a quote is that text, whole.
        const QString trimmed = text.trimmed();
        if (trimmed.size() >= 2 && trimmed.startsWith(u'\'') && trimmed.endsWith(u'\''))
            return trimmed.mid(1, trimmed.size() - 2);
        throw;
    }
}

QString isoDateTime(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

SqlCondition formulaToSql(const FormulaNode* tree, const QString& table, const FormulaScope& scope)
{
    if (!tree)
        return {};
    SqlWriter writer(table, scope);
    writer.condition(*tree);
    return writer.result();
}

bool evaluateCondition(const FormulaNode* tree, const FormulaScope& scope)
{
    return !tree || evaluate(*tree, scope);
}

QString formulaValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

} // namespace report
