#pragma once

// The two server dialects the client writes, turned into what SQLite runs.
//
// The engine asks parseProcedureCall first: a procedure call (in any form the client
// sends) comes back as a name and its argument values; anything else is SQL text and goes
// through translateSql. Both throw EngineError with the emulated server's native number
// and text style when they can see the text is wrong; neither ever hangs.

#include "dbengine/Session.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

struct sqlite3;

namespace dbengine {

struct ProcedureCall {
    QString name;
    // In order. A text is a QString (quotes removed, a doubled quote inside read as one);
    // a date written 'DD/MM/YYYY[ HH:MM:SS]' stays such a text (see dateTextToIso); a number
    // is a qlonglong or a double; NULL and an empty argument are a null QVariant; an IN(...)
    // list is a QVariantList of such values; a '?' mark takes the next of the parameters.
    std::vector<QVariant> args;
};

// nullopt when the text is an SQL statement rather than a procedure call.
// SQL Server: `NAME arg, arg`, `NAME` alone, `EXEC`/`EXECUTE NAME args`, `{CALL NAME(args)}`.
// Oracle: `CALL NAME(args)`, `CALL NAME()`, `{CALL NAME(?, ?)}`.
// An owner before the name (`dbo.NAME`) is dropped. Throws EngineError on an unterminated
// literal, an IN group without its ')', a '?' without a parameter or other bad syntax.
std::optional<ProcedureCall> parseProcedureCall(const QString& text, Dialect dialect,
                                                const std::vector<QVariant>& parameters = {});

// T-SQL or Oracle SQL text -> SQLite text for a database on which registerSqlFunctions ran.
// Throws EngineError(<server's native number>, <server-style text>) on an unterminated
// literal, identifier or comment, unbalanced parentheses, a CASE without END, an unknown
// CONVERT type, a malformed date literal inside CONVERT/TO_DATE, and other syntax it can
// see. Results are cached (bounded), so translating the same text again is cheap.
QString translateSql(const QString& text, Dialect dialect);

// Registers on a connection the SQL functions that the translated texts use (and those
// that need no syntax change: MONTH, YEAR, DAY, GETDATE, NVL, TO_CHAR, TO_NUMBER, BITAND, ...).
// Call once per opened sqlite3 connection.
void registerSqlFunctions(sqlite3* db);

// A failure inside one of these SQL functions (a date text that does not convert, a text
// that is no number) reaches sqlite3_errmsg as "#<native number>#<server-style text>".
// The engine turns such a message back into the server's error with this; nullopt for any
// other message.
std::optional<EngineError> functionError(const QString& sqliteMessage);

// 'DD/MM/YYYY', 'DD/MM/YYYY HH:MM[:SS[.fff]]', or an ISO 'YYYY-MM-DD[ HH:MM[:SS]]' text
// -> the stored form 'YYYY-MM-DD HH:MM:SS'; nullopt when the text is no valid date.
// (Day and month may have one digit; fractions of a second are dropped.)
std::optional<QString> dateTextToIso(const QString& text);

} // namespace dbengine
