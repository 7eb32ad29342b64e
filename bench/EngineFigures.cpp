// The engine's own figures, each against raw SQLite on the same file in the same run:
//   engine_call         10,000 calls of a one-row read procedure, against the same SELECT
//                       through a cached sqlite3_stmt reading each value by its type (goal <= 2);
//   engine_read         100,000 rows x 10 columns into a result set, against the raw
//                       sqlite3_step loop reading each value by its type (goal <= 1.5);
//   engine_read_memory  the bytes that result set holds, against the bytes of its values
//                       (goal <= 2).

#include "BenchDatabase.h"
#include "Figure.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kRows = 100000;
constexpr int kCalls = 10000;
constexpr int kRounds = 7;

const char* const kColumns = "Item_Id, Item_Codigo, Item_Nome, Loj_Codigo, Item_Data, Item_Valor, Item_Taxa, "
                             "Item_Status, Item_Obs, Item_Qtde";

const BenchDatabase& items()
{
    static const BenchDatabase database;
    static const bool filled = [] {
        database.exec("INSERT INTO BENCH_ITEM "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "SELECT i, printf('C%08d', i), printf('Item de teste numero %d', i), i % 50, "
                  "       printf('2024-%02d-%02d 10:%02d:00', 1 + i % 12, 1 + i % 28, i % 60), (i % 10000) / 100.0, "
                  "       i / 7.0, CASE i % 3 WHEN 0 THEN 'OK' WHEN 1 THEN 'PD' END, "
                  "       CASE WHEN i % 4 > 0 THEN printf('observacao %d', i) END, i % 100 FROM n");
        return true;
    }();
    Q_UNUSED(filled);
    return database;
}

sqlite3_stmt* prepareRaw(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(items().raw(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(items().raw()));
    return stmt;
}

// What a raw reader does with each row: reads every value by its type, as the engine does.
// Returns the bytes of the values.
std::size_t readRow(sqlite3_stmt* stmt)
{
    std::size_t bytes = 0;
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            bytes += sizeof(sqlite3_column_int64(stmt, i));
            break;
        case SQLITE_FLOAT:
            bytes += sizeof(sqlite3_column_double(stmt, i));
            break;
        case SQLITE_TEXT:
            bytes += sqlite3_column_text(stmt, i) ? std::size_t(sqlite3_column_bytes(stmt, i)) : 0;
            break;
        default:
            break;
        }
    }
    return bytes;
}

FigureResult engineCall()
{
    const auto session = items().openSession();
    std::vector<QString> texts;
    std::vector<int> ids;
    for (int i = 0; i < kCalls; ++i) {
        ids.push_back(1 + int((qint64(i) * 7919) % kRows));
        texts.push_back(QStringLiteral("BENCH_CONS_ITEM %1").arg(ids.back()));
    }
    sqlite3_stmt* stmt = prepareRaw(QStringLiteral("SELECT %1 FROM BENCH_ITEM WHERE Item_Id = ?").arg(QLatin1String(kColumns)));
    std::size_t sink = 0;
    const auto raw = [&] {
        for (const int id : ids) {
            sqlite3_bind_int64(stmt, 1, id);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                sink += readRow(stmt);
            sqlite3_reset(stmt);
        }
    };
    const auto engine = [&] {
        for (const QString& text : texts)
            sink += std::size_t(session->execute(text).rows->rowCount());
    };
    const Timings timings = bestOfBoth(kRounds, engine, raw);
    sqlite3_finalize(stmt);
    benchNote(QStringLiteral("%1 calls: engine %2 ms, raw sqlite3_stmt %3 ms (%4)")
                  .arg(kCalls).arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1).arg(sink % 10));
    return {timings.ratio(), 2};
}

struct ReadMeasure {
    double ratio = 0;
    double memoryRatio = 0;
};

const ReadMeasure& readMeasure()
{
    static const ReadMeasure measure = [] {
        const QString sql = QStringLiteral("SELECT %1 FROM BENCH_ITEM").arg(QLatin1String(kColumns));
        const auto session = items().openSession();
        sqlite3_stmt* stmt = prepareRaw(sql);
        std::size_t dataBytes = 0;
        const auto raw = [&] {
            dataBytes = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW)
                dataBytes += readRow(stmt);
            sqlite3_reset(stmt);
        };
        int rows = 0;
        const auto engine = [&] { rows = session->execute(sql).rows->rowCount(); };
        const Timings timings = bestOfBoth(kRounds, engine, raw);
        sqlite3_finalize(stmt);

        // What the result holds: every block and chunk its cells took, used or not.
        const auto held = session->execute(sql).rows;
        const std::size_t heldBytes = held->memoryUsage();
        benchNote(QStringLiteral("%1 rows: engine %2 ms, raw sqlite3_step loop %3 ms")
                      .arg(rows).arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1));
        benchNote(QStringLiteral("result set holds %1 bytes for %2 bytes of values").arg(heldBytes).arg(dataBytes));
        return ReadMeasure{timings.ratio(), double(heldBytes) / double(dataBytes)};
    }();
    return measure;
}

const FigureRegistration call("engine_call", engineCall);
const FigureRegistration read("engine_read", [] { return FigureResult{readMeasure().ratio, 1.5}; });
const FigureRegistration memory("engine_read_memory", [] { return FigureResult{readMeasure().memoryRatio, 2}; });

} // namespace
