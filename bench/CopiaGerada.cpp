/*
 * Copies the generated business's tables into a fresh bench database and times only the writing.
 * It opens the generated file and the new database through DatabaseHandle. It then orders the
 * business tables so that each comes after the tables its foreign keys name, and streams each
 * table into the new database in chunks of 10,000 rows inside one transaction. copiaGerada makes
 * the copy once per process and keeps its row count and seconds. semResumos drops the summary
 * triggers from a connection.
 */
#include "CopiaGerada.h"

#include "GeneratedBusiness.h"

#include "dbengine/DatabaseHandle.h"

#include <QDir>
#include <QElapsedTimer>
#include <map>
#include <set>
#include <sqlite3.h>
#include <stdexcept>

namespace {

sqlite3_stmt* prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    // The statement is prepared from the UTF-8 text; on failure it throws SQLite's message.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
}

QStringList column(sqlite3* db, const QString& sql, int index)
{
    QStringList values;
    sqlite3_stmt* stmt = prepare(db, sql);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)));
    sqlite3_finalize(stmt);
    return values;
}

// The business tables, each after the tables it refers to.
QStringList tablesInOrder(sqlite3* db)
{
    // The tables are the ones whose names start with CNC or contain LIMPEZA, in the order the
    // schema created them.
    const QStringList all = column(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'CNC%' OR name LIKE "
                                       "'%LIMPEZA%') ORDER BY rowid", 0);
    // The users are the bench's own; the summaries' sales are listed by the triggers of the
    // transactions and details.
    const std::set<QString> skipped = {"CNC_USUARIO", "CNC_USUARIO_SENHAS", "CNC_Usuario_Admin", "CNC_VENDA_RESUMO"};
    std::map<QString, QStringList> parents;
    for (const QString& table : all)
        parents[table.toUpper()] = column(db, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(table), 2);
    QStringList ordered;
    std::set<QString> placed;
    // Each pass places every table whose parents are already placed, and the loop runs until all
    // tables but the skipped ones are in. A table that refers to itself counts as ready for that
    // parent.
    while (ordered.size() + int(skipped.size()) < all.size()) {
        for (const QString& table : all) {
            if (placed.count(table.toUpper()) || skipped.count(table))
                continue;
            bool ready = true;
            for (const QString& parent : parents[table.toUpper()])
                ready = ready && (parent.compare(table, Qt::CaseInsensitive) == 0 || placed.count(parent.toUpper()) > 0);
            if (ready) {
                ordered << table;
                placed.insert(table.toUpper());
            }
        }
    }
    return ordered;
}

// One row held as its values, to be bound again.
using Row = std::vector<sqlite3_value*>;

CopiaGerada copia()
{
    const GeneratedBusiness& business = generatedBusiness();
    const auto source = dbengine::DatabaseHandle::open(business.file(), false);
    const BenchDatabase target(QStringLiteral(QUOVEN_SOURCE_TREE "/database"));
    const auto copy = dbengine::DatabaseHandle::open(QDir(target.folder()).filePath(QStringLiteral("dados/bench.db")), false);
    // A negative cache_size is in KiB, so -262144 asks for a 256 MiB page cache on the copy's
    // connection.
    copy->exec("PRAGMA cache_size = -262144");

    CopiaGerada result;
    // Every insert of every table happens in this one transaction, which is committed at the end.
    copy->exec("BEGIN");
    for (const QString& table : tablesInOrder(source->db())) {
        sqlite3_stmt* read = prepare(source->db(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        const int columns = sqlite3_column_count(read);
        QStringList marks;
        for (int i = 0; i < columns; ++i)
            marks << QStringLiteral("?");
        // Rows the database was made with (the code tables) are there already.
        sqlite3_stmt* insert = prepare(copy->db(), QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)").arg(table, marks.join(u',')));
        std::vector<Row> chunk;
        bool more = true;
        while (more) {
            chunk.clear();
            // Up to 10,000 rows are read before any is written. Values from sqlite3_column_value
            // last only until the next step, so each one is duplicated to outlive it.
            while (chunk.size() < 10000 && (more = sqlite3_step(read) == SQLITE_ROW)) {
                Row row(std::size_t(columns), nullptr);
                for (int i = 0; i < columns; ++i)
                    row[std::size_t(i)] = sqlite3_value_dup(sqlite3_column_value(read, i));
                chunk.push_back(std::move(row));
            }
            // Only the inserts and the final commit are timed; reading and duplicating are not.
            QElapsedTimer timer;
            timer.start();
            for (const Row& row : chunk) {
                for (int i = 0; i < columns; ++i)
                    sqlite3_bind_value(insert, i + 1, row[std::size_t(i)]);
                if (sqlite3_step(insert) != SQLITE_DONE)
                    throw std::runtime_error(table.toStdString() + ": " + sqlite3_errmsg(copy->db()));
                sqlite3_reset(insert);
            }
            result.seconds += double(timer.nsecsElapsed()) / 1e9;
            result.rows += qint64(chunk.size());
            // Each duplicated value is freed once its chunk has been written.
            for (Row& row : chunk)
                for (sqlite3_value* value : row)
                    sqlite3_value_free(value);
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(read);
    }
    QElapsedTimer commit;
    commit.start();
    copy->exec("COMMIT");
    result.seconds += double(commit.nsecsElapsed()) / 1e9;
    return result;
}

} // namespace

const CopiaGerada& copiaGerada()
{
    // The copy is made on the first call; later calls return the same result.
    static const CopiaGerada copied = copia();
    return copied;
}

void semResumos(sqlite3* db)
{
    // The name pattern matches TR_<x>_RESUMO_<y>. Each underscore is escaped with a backslash
    // because LIKE treats a bare _ as any one character. Each matching trigger is dropped, and the
    // first failure throws SQLite's message.
    for (const QString& name : column(db, "SELECT name FROM sqlite_schema WHERE type = 'trigger' AND name LIKE 'TR\\_%\\_RESUMO\\_%' ESCAPE '\\'", 0)) {
        char* message = nullptr;
        if (sqlite3_exec(db, QStringLiteral("DROP TRIGGER %1").arg(name).toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }
}
