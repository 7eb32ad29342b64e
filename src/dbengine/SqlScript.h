#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace dbengine {

// The statements of an SQLite text, split at the semicolons that end them (not those
// inside literals, comments or trigger bodies), each trimmed, without its semicolon.
QStringList splitStatements(const QString& sql);

// The first keyword of a statement, upper-cased ("SELECT", "INSERT", ...), past comments.
QString firstKeyword(const QString& statement);
// Its first `count` keywords so ("CREATE", "TRIGGER"), fewer where something else comes.
QStringList leadingKeywords(const QString& statement, int count);

// Runs every statement of a script; on failure throws std::runtime_error naming `origin`,
// the line where the failing statement begins and SQLite's message.
void runScript(sqlite3* db, const QString& sql, const QString& origin);

} // namespace dbengine
