#include "dbengine/MoneyShare.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace {

// What money_share gives for the three values as written in SQL: the number, "NULL" or the
// error's text.
std::string share(const std::string& arguments)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    dbengine::registerMoneyShare(db);
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT printf('%.2f', money_share(" + arguments + ")), money_share(" + arguments + ") IS NULL";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    std::string result;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_int(stmt, 1) ? "NULL" : reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
        result = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

} // namespace

// A share of money is amount x part / whole to the cent, rounded half away from zero on the
// exact value: whole amounts keep their cents, ties go up in size, negatives alike.
TEST(MoneyShareTest, SharesAreExactToTheCent)
{
    const struct {
        const char* arguments;
        const char* expected;
    } cases[] = {
        {"99, 98, 100", "97.02"},                 // whole amounts, stored as integers
        {"99.0, 98.0, 100.0", "97.02"},
        {"196.93, 96.55, 193.10", "98.47"},       // 98,465: a tie that floating point puts below
        {"196.93, -96.55, 193.10", "-98.47"},
        {"-196.93, 96.55, -193.10", "98.47"},
        {"0.01, 1, 2", "0.01"},                   // half a cent
        {"-0.01, 1, 2", "-0.01"},
        {"100, 1, 3", "33.33"},                   // a count as the whole
        {"98765432.11, 33333333.33, 99999999.99", "32921810.70"}, // a product beyond 64 bits
        {"10, 5, 0", "NULL"},
        {"NULL, 5, 10", "NULL"},
        {"10, NULL, 10", "NULL"},
        {"92233720368547758, 100, 1", "money_share: amounts beyond 64 bits of cents"},
        {"1e300, 1, 1", "money_share: amounts beyond 64 bits of cents"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(share(c.arguments), c.expected) << c.arguments;
}
