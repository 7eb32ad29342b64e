#include "dbengine/SummaryShare.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The parts of an amount that summary_share gives each group of the weights, in cents,
// all read by one statement; "error" when it fails. Group g holds the parcels of movement
// day 2024-01-(10 + g); a parcel's gross and net are its weight.
std::vector<long long> parts(double amount, const std::vector<std::vector<double>>& groups, const char* weight = "gross")
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    dbengine::registerSummaryShare(db);
    sqlite3_exec(db,
                 "CREATE TABLE VW_RESUMO_PARCELAS (Loj_Numero_Loja, Adm_Codigo_Admin, CDet_Numero_RV, Data_RV, Data_Pag_RV, "
                 "Conc_Id, data_transacao, data_pagamento, Numero_Parcela, Numero_Parcelas, Prod_Codigo, valor_bruto, "
                 "valor_liquido)",
                 nullptr, nullptr, nullptr);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (double w : groups[g]) {
            const std::string sql = "INSERT INTO VW_RESUMO_PARCELAS VALUES (7, '01', 'RV1', '2024-01-05', '2024-02-05', 1, '2024-01-"
                + std::to_string(10 + g) + "', '2024-02-05', 0, 0, 'CC', " + std::to_string(w) + ", " + std::to_string(w) + ")";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string("SELECT summary_share(?1, '") + weight
        + "', 7, '01', 'RV1', '2024-01-05', '2024-02-05', d, '2024-02-05', 0, 0, 'cc', n) FROM (SELECT data_transacao AS d, "
          "COUNT(*) AS n FROM VW_RESUMO_PARCELAS GROUP BY d) ORDER BY d";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_double(stmt, 1, amount);
    std::vector<long long> result;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        result.push_back(sqlite3_column_int64(stmt, 0));
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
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
        {"one group takes the amount as it is", 123.45, {{3, 4, 5}}, {12345}},
        {"amounts whose products pass 2^53", 98765432.11, {{33333333.33}, {33333333.33}, {33333333.34}},
         {3292181070, 3292181070, 3292181071}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parts(c.amount, c.groups), c.expected) << c.what;
        EXPECT_EQ(parts(c.amount, c.groups, "net"), c.expected) << c.what;
    }
}

// A summary with more groups than a statement keeps is read again for each of its groups,
// which take the same parts: here 70,001 groups of a cent each share 700,01 a cent apiece.
TEST(SummaryShareTest, ASummaryOfMoreGroupsThanAreKeptTakesTheSameParts)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    dbengine::registerSummaryShare(db);
    sqlite3_exec(db,
                 "CREATE TABLE VW_RESUMO_PARCELAS (Loj_Numero_Loja, Adm_Codigo_Admin, CDet_Numero_RV, Data_RV, Data_Pag_RV, "
                 "Conc_Id, data_transacao, data_pagamento, Numero_Parcela, Numero_Parcelas, Prod_Codigo, valor_bruto, "
                 "valor_liquido);"
                 "INSERT INTO VW_RESUMO_PARCELAS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 70000)"
                 " SELECT 7, '01', 'RV1', 'd', 'p', 1, i, NULL, 0, 0, 'CC', 0.01, 0.01 FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT group_concat(summary_share(700.01, 'net', 7, '01', 'RV1', 'd', 'p', g, NULL, 0, 0, 'CC', 1), ' ')"
                       " FROM (SELECT 0 AS g UNION ALL SELECT 35000 UNION ALL SELECT 70000)",
                       -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << sqlite3_errmsg(db);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "1 1 1");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
