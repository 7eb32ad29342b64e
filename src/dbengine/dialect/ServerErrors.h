#pragma once

// The errors the dialect layer raises, written as each emulated server words them.

#include "dbengine/Session.h"
#include "dbengine/dialect/DateText.h"

#include <QStringView>

namespace dbengine::dialect {

EngineError unclosedQuote(Dialect dialect, QStringView rest);
EngineError unclosedQuotedName(Dialect dialect, QStringView rest);
EngineError unclosedComment(Dialect dialect);
EngineError invalidCharacter(Dialect dialect, QStringView near);
// A token where none may stand (an extra ')', words after the end of a call).
EngineError syntaxNear(Dialect dialect, QStringView near);
// An opening '(' or CASE without its end; `near` is the last token of the text.
EngineError missingRightParenthesis(Dialect dialect, QStringView near);
EngineError missingKeyword(Dialect dialect, QStringView near);
EngineError missingExpression(Dialect dialect, QStringView near);
EngineError nestedTooDeeply(Dialect dialect);
EngineError unknownType(Dialect dialect, QStringView type);
EngineError wrongArgumentCount(Dialect dialect, QStringView function);
EngineError badDateText(Dialect dialect, QStringView text);
EngineError undeclaredVariable(Dialect dialect, QStringView name);
EngineError parameterNotSupplied(Dialect dialect, int position);
EngineError invalidIdentifier(Dialect dialect, QStringView name);
// Oracle TO_DATE with a text that its mask does not read.
EngineError oracleDateError(MaskError error);
EngineError invalidNumber(Dialect dialect, QStringView text);

} // namespace dbengine::dialect
