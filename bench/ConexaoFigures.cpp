// The connection class's figure, against raw SQLite on the same file in the same run:
//   conexao_call  10,000 calls of a one-row read procedure through goConexao.ExecutarSpSQL
//                 (its template cached, the command log off), against the same SELECT
//                 through a cached sqlite3_stmt reading each value by its type (goal <= 3).

#include "BenchDatabase.h"
#include "EnvironmentValue.h"
#include "Figure.h"

#include "shell/data/cConexaoSQL.h"

#include <QDir>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// kRows sets the table's 10,000 rows and kCalls sets the 10,000 lookups made per round.
constexpr int kRows = 10000;
constexpr int kCalls = 10000;
constexpr int kRounds = 5;

// These are the ten columns the raw SELECT reads, in the order the table stores them.
const char* const kColumns = "Item_Id, Item_Codigo, Item_Nome, Loj_Codigo, Item_Data, Item_Valor, Item_Taxa, "
                             "Item_Status, Item_Obs, Item_Qtde";

FigureResult conexaoCall()
{
    const BenchDatabase database;
    // The rows mix integers, reals, text and NULLs: Item_Status is NULL when i % 3 is 2, and
    // Item_Obs is NULL when i % 4 is 0.
    database.exec("INSERT INTO BENCH_ITEM "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                  "SELECT i, printf('C%08d', i), printf('Item de teste numero %d', i), i % 50, "
                  "       printf('2024-%02d-%02d 10:%02d:00', 1 + i % 12, 1 + i % 28, i % 60), (i % 10000) / 100.0, "
                  "       i / 7.0, CASE i % 3 WHEN 0 THEN 'OK' WHEN 1 THEN 'PD' END, "
                  "       CASE WHEN i % 4 > 0 THEN printf('observacao %d', i) END, i % 100 FROM n");

    // The program folder is the database's; no machine-wide settings are read.
    const EnvironmentValue home("QUOVEN_HOME", database.folder());
    const EnvironmentValue registry("QUOVEN_REGISTRY", QDir(database.folder()).filePath(QStringLiteral("registry.reg")));
    // The command log is switched off before goConexao is created.
    gbStartLog = false;
    goConexao = std::make_unique<cConexaoSQL>();
    const QString conexao = database.connectionString();

    std::vector<QString> texts;
    std::vector<int> ids;
    for (int i = 0; i < kCalls; ++i) {
        // 7919 shares no factor with 10,000, so i × 7919 mod 10,000 visits every residue once. The
        // ids are therefore 1 to 10,000 in scattered order, each once: i = 1 gives 7920 and i = 2
        // gives 5839. The product is taken in 64 bits.
        ids.push_back(1 + int((qint64(i) * 7919) % kRows));
        // The procedure texts are built before timing, so neither side pays for string building.
        texts.push_back(QStringLiteral("BENCH_CONS_ITEM %1").arg(ids.back()));
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray select = QStringLiteral("SELECT %1 FROM BENCH_ITEM WHERE Item_Id = ?").arg(QLatin1String(kColumns)).toUtf8();
    if (sqlite3_prepare_v2(database.raw(), select.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database.raw()));

    std::size_t sink = 0;
    const auto raw = [&] {
        for (const int id : ids) {
            sqlite3_bind_int64(stmt, 1, id);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        // Each value is read through the accessor of its own type, and a token of
                        // it is added to the sink so the read is used.
                        sink += std::size_t(sqlite3_column_int64(stmt, c) & 1);
                        break;
                    case SQLITE_FLOAT:
                        sink += std::size_t(sqlite3_column_double(stmt, c) > 0);
                        break;
                    case SQLITE_TEXT: {
                        const unsigned char* text = sqlite3_column_text(stmt, c);
                        // For text, the byte length is added, and SQLite computes it after
                        // sqlite3_column_text.
                        sink += text ? std::size_t(sqlite3_column_bytes(stmt, c)) : 0;
                        break;
                    }
                    default:
                        break;
                    }
                }
            }
            // The reset lets the next id be bound and stepped.
            sqlite3_reset(stmt);
        }
    };
    const auto ours = [&] {
        for (const QString& text : texts)
            sink += std::size_t(goConexao->ExecutarSpSQL(text, conexao)->recordCount());
    };
    const Timings timings = bestOfBoth(kRounds, ours, raw);
    // The statement and goConexao are released while the database still exists; it is destroyed
    // when the function returns.
    sqlite3_finalize(stmt);
    goConexao.reset();
    benchNote(QStringLiteral("%1 calls: goConexao.ExecutarSpSQL %2 ms, raw sqlite3_stmt %3 ms (%4)")
                  .arg(kCalls)
                  .arg(timings.ours * 1e3, 0, 'f', 1)
                  .arg(timings.baseline * 1e3, 0, 'f', 1)
                  .arg(sink % 10));
    // The goal is a ratio of at most 3, as the header comment says.
    return {timings.ratio(), 3};
}

const FigureRegistration call("conexao_call", conexaoCall);

} // namespace
