#pragma once

// Splits SQL text of either dialect into tokens. String literals ('' inside is one quote),
// quoted names ("..", and [..] on SQL Server) and comments are read whole, so nothing that
// rewrites the tokens can ever touch what stands inside them.

#include "dbengine/Session.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace dbengine::dialect {

enum class TokenKind {
    Word,       // a name or a keyword
    QuotedName, // "name" or [name]
    String,     // 'text' (a T-SQL N'text' is kept without its N)
    Number,     // 12, 1.5, .5, 1e3, 0x1F
    Param,      // ?, ?1, @name, :name
    Punct,      // operators and ( ) , . ; { }
};

struct Token {
    TokenKind kind = TokenKind::Punct;
    QString text;             // as written (Word keeps its case)
    bool spaceBefore = false; // blanks or a comment stood before it
    bool synthetic = false;   // made by a rewrite, not read from the text
    int line = 1;             // the line of the text it starts on

    bool is(QLatin1StringView punct) const { return kind == TokenKind::Punct && text == punct; }
    bool isWord(QLatin1StringView upperWord) const
    {
        return kind == TokenKind::Word && text.compare(upperWord, Qt::CaseInsensitive) == 0;
    }
};

// Throws EngineError on an unterminated literal, quoted name or comment, and on a
// character that the dialect does not allow.
std::vector<Token> tokenize(QStringView text, Dialect dialect);

// The value of a String token: quotes removed, doubled quotes read as one.
QString stringValue(const Token& token);

// A String token holding `value`, its quotes doubled.
Token stringToken(const QString& value);

} // namespace dbengine::dialect
