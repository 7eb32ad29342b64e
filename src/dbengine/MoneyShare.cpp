/*
 * Registers the three-argument SQL function money_share. It converts each argument with cents::of,
 * multiplies the first two in 128-bit arithmetic and divides by the third through
 * cents::roundedQuotient. The result is returned as a double of cents over 100, or Null for a Null
 * argument or a zero whole.
 */
#include "dbengine/MoneyShare.h"

#include "dbengine/Cents.h"

#include <limits>
#include <sqlite3.h>

namespace dbengine {

namespace {

void moneyShare(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    long long amount = 0;
    long long part = 0;
    long long whole = 0;
    if (!cents::of(argv[0], amount) || !cents::of(argv[1], part) || !cents::of(argv[2], whole))
        return sqlite3_result_error(ctx, "money_share: amounts beyond 64 bits of cents", -1);
    if (whole == 0)
        return sqlite3_result_null(ctx);
    // In cents: amount x part / whole, the hundredths of part and whole cancelling out.
    __int128 product = __int128(amount) * part;
    // Moving the sign onto the product keeps the divisor positive for roundedQuotient: whole -4
    // with product 100 becomes 4 and -100.
    if (whole < 0)
        product = -product, whole = -whole;
    const __int128 share = cents::roundedQuotient(product, whole);
    if (share > std::numeric_limits<long long>::max() || share < std::numeric_limits<long long>::min())
        return sqlite3_result_error(ctx, "money_share: amounts beyond 64 bits of cents", -1);
    // A share of 1234 cents is returned as 12.34.
    sqlite3_result_double(ctx, double(static_cast<long long>(share)) / 100.0);
}

} // namespace

void registerMoneyShare(sqlite3* db)
{
    sqlite3_create_function_v2(db, "money_share", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, moneyShare,
                               nullptr, nullptr, nullptr);
}

} // namespace dbengine
