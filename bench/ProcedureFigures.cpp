// The procedure language's figure, against the same work written in C++ over raw SQLite on
// the same file in the same run:
//   engine_proc  a procedure that walks 10,000 instalments with variables and IF, recomputing
//                each one's status, against a C++ loop running the same two statements per
//                instalment (the next instalment, the status update), each prepared once
//                (goal <= 3).

#include "BenchDatabase.h"
#include "Figure.h"

#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kInstalments = 10000;
constexpr int kRounds = 5;

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
}

FigureResult engineProc()
{
    const BenchDatabase database;
    database.exec("INSERT INTO BENCH_PARCELA (Parc_Id, Parc_Valor, Parc_Previsto) "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                  "SELECT i, CASE WHEN i % 7 = 0 THEN NULL ELSE (i % 500) / 4.0 END, (i % 500) / 4.0 + (i % 3) * 0.04 FROM n");
    const auto session = database.openSession();
    sqlite3* db = database.raw();
    sqlite3_stmt* next = prepare(db, "SELECT Parc_Id, Parc_Valor, Parc_Previsto FROM BENCH_PARCELA WHERE Parc_Id > ?1 "
                                     "ORDER BY Parc_Id LIMIT 1");
    sqlite3_stmt* update = prepare(db, "UPDATE BENCH_PARCELA SET Parc_Status = ?1 WHERE Parc_Id = ?2");
    const auto raw = [&] {
        database.exec("BEGIN IMMEDIATE");
        sqlite3_int64 id = 0;
        for (;;) {
            sqlite3_bind_int64(next, 1, id);
            if (sqlite3_step(next) != SQLITE_ROW) {
                sqlite3_reset(next);
                break;
            }
            id = sqlite3_column_int64(next, 0);
            const bool noValue = sqlite3_column_type(next, 1) == SQLITE_NULL;
            const double value = sqlite3_column_double(next, 1);
            const double expected = sqlite3_column_double(next, 2);
            sqlite3_reset(next);
            const char* status = noValue ? "PD" : std::fabs(value - expected) <= 0.05 ? "OK" : "DV";
            sqlite3_bind_text(update, 1, status, 2, SQLITE_STATIC);
            sqlite3_bind_int64(update, 2, id);
            if (sqlite3_step(update) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(update);
        }
        database.exec("COMMIT");
    };
    const auto ours = [&] { session->execute(QStringLiteral("BENCH_ATU_STATUS")); };
    const Timings timings = bestOfBoth(kRounds, ours, raw);
    sqlite3_finalize(next);
    sqlite3_finalize(update);
    benchNote(QStringLiteral("%1 instalments: procedure %2 ms, C++ over raw sqlite3_stmt %3 ms")
                  .arg(kInstalments)
                  .arg(timings.ours * 1e3, 0, 'f', 1)
                  .arg(timings.baseline * 1e3, 0, 'f', 1));
    return {timings.ratio(), 3};
}

const FigureRegistration proc("engine_proc", engineProc);

} // namespace
