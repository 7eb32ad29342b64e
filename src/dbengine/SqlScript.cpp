/*
 * Splits, inspects and runs SQLite script text. splitStatements cuts at a semicolon only where
 * SQLite judges the text so far complete. leadingKeywords reads upper-cased words past blanks and
 * comments, and firstKeyword takes just its first. runScript prepares and steps each statement in
 * turn, and reports a failure with the origin and the line where that statement begins.
 */
#include "dbengine/SqlScript.h"

#include <sqlite3.h>
#include <stdexcept>

namespace dbengine {

QStringList splitStatements(const QString& sql)
{
    QStringList statements;
    const QByteArray text = sql.toUtf8();
    qsizetype start = 0;
    // start moves only past a semicolon that completes a statement, so a candidate grows across
    // the inner ones. For "SELECT ';'; X", the first semicolon leaves an open literal, so the cut
    // falls at the second, giving "SELECT ';'" and then "X".
    for (qsizetype at = text.indexOf(';'); at >= 0; at = text.indexOf(';', at + 1)) {
        const QByteArray candidate = text.mid(start, at + 1 - start);
        if (!sqlite3_complete(candidate.constData()))
            continue; // the semicolon stands inside a literal, a comment or a trigger body
        const QString statement = QString::fromUtf8(candidate.chopped(1)).trimmed();
        if (!statement.isEmpty())
            statements << statement;
        start = at + 1;
    }
    // Text after the last complete statement is kept as a statement even without a closing
    // semicolon.
    const QString rest = QString::fromUtf8(text.mid(start)).trimmed();
    if (!rest.isEmpty())
        statements << rest;
    return statements;
}

QStringList leadingKeywords(const QString& statement, int count)
{
    QStringList words;
    qsizetype at = 0;
    const qsizetype size = statement.size();
    while (words.size() < count) {
        while (at < size && statement[at].isSpace())
            ++at;
        if (statement.mid(at, 2) == QLatin1String("--")) {
            // The newline itself is skipped as a blank on the next pass. A comment with no end
            // stops the word list.
            at = statement.indexOf(u'\n', at);
            if (at < 0)
                break;
            continue;
        }
        if (statement.mid(at, 2) == QLatin1String("/*")) {
            at = statement.indexOf(QLatin1String("*/"), at);
            if (at < 0)
                break;
            at += 2;
            continue;
        }
        qsizetype end = at;
        // A word is letters and underscores only, so a digit, quote or parenthesis ends the list
        // early: "(SELECT" yields no words.
        while (end < size && (statement[end].isLetter() || statement[end] == u'_'))
            ++end;
        if (end == at)
            break;
        words << statement.mid(at, end - at).toUpper();
        at = end;
    }
    return words;
}

QString firstKeyword(const QString& statement)
{
    return leadingKeywords(statement, 1).value(0);
}

void runScript(sqlite3* db, const QString& sql, const QString& origin)
{
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    const char* end = rest + text.size();
    while (rest < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, rest, int(end - rest), &stmt, &tail);
        // SQLITE_OK with a null stmt means only blanks or comments were left, which counts as
        // success.
        if (rc == SQLITE_OK && stmt) {
            // Rows are stepped through and dropped; only the final code decides success.
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            const char* begin = rest; // the statement begins after the blanks before it
            while (begin < end && QChar::isSpace(uchar(*begin)))
                ++begin;
            const int line = 1 + int(QByteArray(text.constData(), begin - text.constData()).count('\n'));
            throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(origin).arg(line).arg(message).toStdString());
        }
        sqlite3_finalize(stmt);
        // Stops when there is no tail or prepare consumed nothing, so the loop never repeats the
        // same text.
        if (!tail || tail == rest)
            break;
        rest = tail;
    }
}

} // namespace dbengine
