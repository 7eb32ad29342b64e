// generate_1m: the volume generator's rows per second for a million transactions, against
// raw SQLite inserting the same rows (read back from the generated database) into another
// database of the same schema, through prepared statements in one transaction, with the
// same page cache and the same references checked (goal <= 2).

#include "Figure.h"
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
    const QStringList all = column(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'CNC%' OR name LIKE "
                                       "'%LIMPEZA%') ORDER BY rowid", 0);
    // The users are the bench's own; the summaries' groups are written by the triggers of the
    // transactions, details and parcels, on both sides.
    const std::set<QString> skipped = {"CNC_USUARIO", "CNC_USUARIO_SENHAS", "CNC_Usuario_Admin", "CNC_RESUMO_PARCELAS"};
    std::map<QString, QStringList> parents;
    for (const QString& table : all)
        parents[table.toUpper()] = column(db, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(table), 2);
    QStringList ordered;
    std::set<QString> placed;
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

FigureResult generate1m()
{
    const GeneratedBusiness& business = generatedBusiness();
    const auto source = dbengine::DatabaseHandle::open(business.file(), false);
    const BenchDatabase target(QStringLiteral(QUOVEN_SOURCE_TREE "/database"));
    const auto copy = dbengine::DatabaseHandle::open(QDir(target.folder()).filePath(QStringLiteral("dados/bench.db")), false);
    copy->exec("PRAGMA cache_size = -262144");

    double inserting = 0;
    qint64 rows = 0;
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
            while (chunk.size() < 10000 && (more = sqlite3_step(read) == SQLITE_ROW)) {
                Row row(std::size_t(columns), nullptr);
                for (int i = 0; i < columns; ++i)
                    row[std::size_t(i)] = sqlite3_value_dup(sqlite3_column_value(read, i));
                chunk.push_back(std::move(row));
            }
            QElapsedTimer timer;
            timer.start();
            for (const Row& row : chunk) {
                for (int i = 0; i < columns; ++i)
                    sqlite3_bind_value(insert, i + 1, row[std::size_t(i)]);
                if (sqlite3_step(insert) != SQLITE_DONE)
                    throw std::runtime_error(table.toStdString() + ": " + sqlite3_errmsg(copy->db()));
                sqlite3_reset(insert);
            }
            inserting += double(timer.nsecsElapsed()) / 1e9;
            rows += qint64(chunk.size());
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
    inserting += double(commit.nsecsElapsed()) / 1e9;

    if (business.seconds == 0)
        throw std::runtime_error("the business was copied, not generated: run without QUOVEN_BENCH_BUSINESS");
    const double ours = double(business.rows) / business.seconds;
    const double baseline = double(rows) / inserting;
    benchNote(QStringLiteral("generator %1 rows/s; raw SQLite inserts %2 rows in %3 s, %4 rows/s")
                  .arg(ours, 0, 'f', 0).arg(rows).arg(inserting, 0, 'f', 1).arg(baseline, 0, 'f', 0));
    return {baseline / ours, 2};
}

const FigureRegistration registration("generate_1m", generate1m);

} // namespace
