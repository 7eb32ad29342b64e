#include "dbengine/SummaryShare.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The parts of an amount that summary_share gives each group of the weights, in cents.
std::vector<long long> parts(double amount, const std::vector<std::vector<double>>& groups)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    dbengine::registerSummaryShare(db);
    sqlite3_exec(db, "CREATE TABLE w (grupo INTEGER, peso REAL)", nullptr, nullptr, nullptr);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (double weight : groups[g]) {
            const std::string sql = "INSERT INTO w VALUES (" + std::to_string(g) + ", " + std::to_string(weight) + ")";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
    std::vector<long long> result;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT summary_share(?1, peso, grupo - ?2) FROM w", -1, &stmt, nullptr);
        sqlite3_bind_double(stmt, 1, amount);
        sqlite3_bind_int64(stmt, 2, sqlite3_int64(g));
        result.push_back(sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

} // namespace

// An amount shared out among groups in proportion to their weights gives each its part to
// the cent, the parts adding up to the amount exactly, each between zero and the amount.
TEST(SummaryShareTest, PartsAddUpToTheAmountToTheCent)
{
    struct Case {
        const char* what;
        double amount;
        std::vector<std::vector<double>> groups;
        std::vector<long long> expected;
    };
    const std::vector<Case> cases = {
        {"thirds", 100.00, {{1}, {1}, {1}}, {3333, 3334, 3333}},
        {"by weight", 10.00, {{1, 1}, {2}}, {500, 500}},
        {"a negative amount by the negative weights", -90.00, {{-10}, {-20, 5}}, {-3000, -6000}},
        {"a return beside a sale weighs nothing", 100.00, {{100}, {-99}}, {10000, 0}},
        {"nothing weighs: each parcel alike", 99.99, {{-1}, {-1, -1}}, {3333, 6666}},
        {"amounts whose products pass 2^53", 98765432.11, {{33333333.33}, {33333333.33}, {33333333.34}},
         {3292181070, 3292181070, 3292181071}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parts(c.amount, c.groups), c.expected) << c.what;
}
