#pragma once

// The two server dialects the client writes, turned into what SQLite runs.
//
// The engine asks parseProcedureCall first: a procedure call (in any form the client
// sends) comes back as a name and its argument values; anything else is SQL text and goes
// through translateSql. Both throw EngineError with the emulated server's native number
// and text style when they can see the text is wrong; neither ever hangs.

#include "dbengine/ResultReader.h"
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
    // list is a QVariantList of such values, a NOT IN (...) list a QVariantMap holding that
    // QVariantList under kExcludedListKey; a '?' mark takes the next of the parameters.
    std::vector<QVariant> args;
};

// The key under which a NOT IN (...) argument holds its items, in the call and in the JSON
// text a LIST parameter receives ({"not_in": [...]}).
inline constexpr const char* kExcludedListKey = "not_in";

// nullopt when the text is an SQL statement rather than a procedure call.
// SQL Server: `NAME arg, arg`, `NAME` alone, `EXEC`/`EXECUTE NAME args`, `{CALL NAME(args)}`.
// Oracle: `CALL NAME(args)`, `CALL NAME()`, `{CALL NAME(?, ?)}`.
// An owner before the name (`dbo.NAME`) is dropped. Throws EngineError on an unterminated
// literal, an IN group without its ')', a '?' without a parameter or other bad syntax.
std::optional<ProcedureCall> parseProcedureCall(const QString& text, Dialect dialect,
                                                const std::vector<QVariant>& parameters = {});

// The same for a call with literal arguments only (a name, or EXEC and a name, then texts,
// whole numbers, NULL or DEFAULT), as the client writes nearly every call: read in one pass,
// with the outcome parseProcedureCall gives it. nullopt for any other text, which may still
// be a call that parseProcedureCall reads (or refuses).
std::optional<ProcedureCall> parseLiteralCall(const QString& text, Dialect dialect);

// False when the text's first word (after blanks and comments) is not one that a query
// starts with (SELECT, WITH, VALUES): a pragma, a transaction, a write or a procedure call
// in any of its forms. A text that starts with no word is left to the translator.
bool startsQuery(const QString& text);

class SchemaKinds;

// A translated text as SQLite runs it, with the kinds of the result columns that the
// statement tells and SQLite does not (see dialect::resultHints).
struct Translation {
    QString sql;
    std::vector<ColumnHint> hints;
};

// T-SQL or Oracle SQL text -> SQLite text for a database on which registerSqlFunctions ran.
// With the kinds of the schema's columns, text comparisons take the dialect's collation
// (see dialect/Comparison.h) and date literals beside date columns become dates; without
// it, neither is done.
// Throws EngineError(<server's native number>, <server-style text>) on an unterminated
// literal, identifier or comment, unbalanced parentheses, a CASE without END, an unknown
// CONVERT type, a malformed date literal inside CONVERT/TO_DATE, and other syntax it can
// see. Results without a schema are cached (bounded), so translating the same text again is
// cheap; a connection keeps its own translations.
Translation translateSql(const QString& text, Dialect dialect, const SchemaKinds* schema = nullptr);

// Registers on a connection the SQL functions that the translated texts use (and those
// that need no syntax change: MONTH, YEAR, DAY, GETDATE, NVL, TO_CHAR, TO_NUMBER, BITAND, ...).
// Call once per opened sqlite3 connection.
void registerSqlFunctions(sqlite3* db);

// What any connection to the database needs to read its tables, views and indexes: the
// SQL functions above and the collations QV_CI and QV_CS with the text functions that go
// with them (registerComparison, SQL Server's LIKE). The engine calls it on every
// connection it opens, and so does the SQLite extension (tools/quoven-sqlite) on the
// connections of other programs.
void registerDatabaseSql(sqlite3* db);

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
