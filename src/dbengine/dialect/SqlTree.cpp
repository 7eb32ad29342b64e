/*
 * Turns a flat token list into a tree in which each "(" or CASE owns the tokens up to its matching
 * ")" or END, and prints such a tree back to text. Builder walks the tokens once with a shared
 * cursor, recursing at each opener and moving tokens into nodes. Emitter writes tokens in order,
 * adding one blank only where the source had one or where two characters would merge. The free
 * helpers build synthetic nodes and split or join argument lists at top-level commas for rewrites.
 */
#include "dbengine/dialect/SqlTree.h"

#include "dbengine/dialect/ServerErrors.h"

namespace dbengine::dialect {

namespace {

// Deeper than any text the client builds; keeps a hostile text from exhausting the stack.
constexpr int kMaxDepth = 200;

class Builder {
public:
    Builder(std::vector<Token> tokens, Dialect dialect) : m_tokens(std::move(tokens)), m_dialect(dialect) {}

    NodeList run()
    {
        NodeList top = list(nullptr, 0);
        return top;
    }

private:
    QString lastText() const { return m_tokens.empty() ? QString() : m_tokens.back().text; }

    // Reads nodes until the closing token of `opener` (nullptr at top level).
    NodeList list(const Node* opener, int depth)
    {
        // Top level is depth 0, so 201 nested parentheses or CASEs throw here before recursing
        // further.
        if (depth > kMaxDepth)
            throw nestedTooDeeply(m_dialect);
        NodeList items;
        while (m_pos < m_tokens.size()) {
            Token& t = m_tokens[m_pos];
            // A ")" closes only a Group; inside a CASE it means END is missing, and at top level
            // nothing opened it. On a valid close it stays at m_pos so the caller can take it as
            // close.
            if (t.is(QLatin1StringView(")"))) {
                if (opener && opener->kind == Node::Kind::Group)
                    return items;
                if (opener)
                    throw missingKeyword(m_dialect, t.text);
                throw syntaxNear(m_dialect, t.text);
            }
            // END ends only a CASE; anywhere else it becomes an ordinary leaf.
            if (t.isWord(QLatin1StringView("END")) && opener && opener->kind == Node::Kind::Case)
                return items;
            Node node;
            // Moved rather than copied, since the cursor never revisits this slot.
            node.token = std::move(t);
            ++m_pos;
            if (node.token.is(QLatin1StringView("("))) {
                node.kind = Node::Kind::Group;
                node.items = list(&node, depth + 1);
                if (m_pos >= m_tokens.size())
                    throw missingRightParenthesis(m_dialect, lastText());
                // The inner list returned with m_pos on the closing token, so taking it here moves
                // the cursor past it.
                node.close = std::move(m_tokens[m_pos++]);
            } else if (node.token.isWord(QLatin1StringView("CASE"))) {
                node.kind = Node::Kind::Case;
                node.items = list(&node, depth + 1);
                if (m_pos >= m_tokens.size())
                    throw missingKeyword(m_dialect, lastText());
                node.close = std::move(m_tokens[m_pos++]);
            }
            items.push_back(std::move(node));
        }
        // Running out inside an opener means its close never came. For "f(a" the recursion reads
        // a, hits the end and reports a missing right parenthesis near "a".
        if (opener && opener->kind == Node::Kind::Group)
            throw missingRightParenthesis(m_dialect, lastText());
        if (opener)
            throw missingKeyword(m_dialect, lastText());
        return items;
    }

    std::vector<Token> m_tokens;
    Dialect m_dialect;
    size_t m_pos = 0;
};

bool isWordChar(QChar c)
{
    // Quote characters and any character from 0x80 up count as word characters, so a word next to
    // a quoted name keeps its blank.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@' || c == u'?' || c == u':'
           || c == u'\'' || c == u'"' || c.unicode() >= 0x80;
}

bool isOperatorChar(QChar c)
{
    static const QLatin1StringView ops("<>=!|-/*&+~^%");
    return ops.contains(c);
}

// True when writing b right after a would make them read as one token (or a comment).
bool wouldJoin(QChar a, QChar b)
{
    // For example "a" then "b" would read as "ab", "-" then "-" as "--", "1" then "." as "1.", and
    // "[" then "[" as "[[".
    return (isWordChar(a) && isWordChar(b)) || (isOperatorChar(a) && isOperatorChar(b))
           || (a == u'.' && b.isDigit()) || (a.isDigit() && b == u'.') || (a == u'[' && b == u'[');
}

class Emitter {
public:
    QString take() { return std::move(m_out); }

    void nodes(const NodeList& list)
    {
        for (const Node& n : list)
            node(n);
    }

private:
    void node(const Node& n)
    {
        switch (n.kind) {
        case Node::Kind::Leaf:
            token(n.token);
            break;
        case Node::Kind::Group:
        case Node::Kind::Case:
            token(n.token);
            nodes(n.items);
            token(n.close);
            break;
        }
    }

    void token(const Token& t)
    {
        // A token with empty text writes nothing, not even a blank.
        if (t.text.isEmpty())
            return;
        if (!m_out.isEmpty()) {
            const QChar last = m_out.back();
            bool space = t.spaceBefore || wouldJoin(last, t.text.front());
            // wouldJoin is false for "(" before anything and for anything before ")" or ",", so
            // these never get a blank whatever spaceBefore says: "( a , b )" prints as "(a, b)"
            // when b had spaceBefore.
            if (last == u'(' || t.text == QLatin1String(")") || t.text == QLatin1String(","))
                space = space && wouldJoin(last, t.text.front());
            // Avoids a second blank when the text already ends in one.
            if (space && last != u' ')
                m_out += QLatin1Char(' ');
        }
        m_out += t.text;
    }

    QString m_out;
};

} // namespace

NodeList buildTree(std::vector<Token> tokens, Dialect dialect)
{
    return Builder(std::move(tokens), dialect).run();
}

QString emitTree(const NodeList& nodes)
{
    Emitter e;
    e.nodes(nodes);
    return e.take();
}

Node leaf(TokenKind kind, const QString& text, bool spaceBefore)
{
    Node n;
    n.token.kind = kind;
    n.token.text = text;
    n.token.spaceBefore = spaceBefore;
    // Marks the token as made here rather than read from the source.
    n.token.synthetic = true;
    return n;
}

Node wordNode(const QString& text, bool spaceBefore) { return leaf(TokenKind::Word, text, spaceBefore); }

Node punctNode(const QString& text, bool spaceBefore) { return leaf(TokenKind::Punct, text, spaceBefore); }

Node groupNode(NodeList items)
{
    Node n;
    n.kind = Node::Kind::Group;
    // With spaceBefore false on "(", a call prints as name(args) with no blank before the
    // parenthesis.
    n.token = punctNode(QStringLiteral("("), false).token;
    n.close = punctNode(QStringLiteral(")"), false).token;
    n.items = std::move(items);
    return n;
}

NodeList callNodes(const QString& name, NodeList args, bool spaceBefore)
{
    NodeList out;
    out.push_back(wordNode(name, spaceBefore));
    out.push_back(groupNode(std::move(args)));
    return out;
}

std::vector<NodeList> splitArguments(const NodeList& items)
{
    // Starts with one empty argument so each comma opens the next; commas inside Group or Case
    // nodes are in their items and never seen. "a,,b" gives three lists with the middle empty, and
    // "a," gives two.
    std::vector<NodeList> args(1);
    for (const Node& n : items) {
        if (n.isPunct(QLatin1StringView(",")))
            args.emplace_back();
        else
            args.back().push_back(n);
    }
    // Empty input yields no arguments rather than one empty argument.
    if (args.size() == 1 && args[0].empty())
        args.clear();
    return args;
}

NodeList joinArguments(std::vector<NodeList> args)
{
    NodeList out;
    for (size_t i = 0; i < args.size(); ++i) {
        // Separators have no blank before them; whether one follows depends on the next argument's
        // first token.
        if (i > 0)
            out.push_back(punctNode(QStringLiteral(","), false));
        for (Node& n : args[i])
            out.push_back(std::move(n));
    }
    return out;
}

} // namespace dbengine::dialect
