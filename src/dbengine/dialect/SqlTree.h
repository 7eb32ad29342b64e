#pragma once

// Tokens grouped by their parentheses and CASE ... END, so that the rewrites see function
// arguments and operands as whole pieces.

#include "dbengine/dialect/SqlTokenizer.h"

#include <vector>

namespace dbengine::dialect {

struct Node {
    enum class Kind {
        Leaf,  // one token
        Group, // ( items )
        Case,  // CASE items END
    };
    Kind kind = Kind::Leaf;
    Token token; // Leaf: the token; Group: "("; Case: CASE
    Token close; // Group: ")"; Case: END
    std::vector<Node> items;

    bool isLeaf(TokenKind k) const { return kind == Kind::Leaf && token.kind == k; }
    bool isPunct(QLatin1StringView p) const { return kind == Kind::Leaf && token.is(p); }
    bool isWord(QLatin1StringView upper) const { return kind == Kind::Leaf && token.isWord(upper); }
    bool isGroup() const { return kind == Kind::Group; }
};

using NodeList = std::vector<Node>;

// Throws EngineError on an unbalanced parenthesis, a CASE without END or nesting deeper
// than the servers allow.
NodeList buildTree(std::vector<Token> tokens, Dialect dialect);

// Back to text, one blank wherever the source had blanks or two tokens would run together.
QString emitTree(const NodeList& nodes);

// Builders for rewrites.
Node leaf(TokenKind kind, const QString& text, bool spaceBefore = true);
Node wordNode(const QString& text, bool spaceBefore = true);
Node punctNode(const QString& text, bool spaceBefore = true);
Node groupNode(NodeList items);
// name(items)
NodeList callNodes(const QString& name, NodeList args, bool spaceBefore = true);


// Items split at their top-level commas.
std::vector<NodeList> splitArguments(const NodeList& items);
NodeList joinArguments(std::vector<NodeList> args);

} // namespace dbengine::dialect
