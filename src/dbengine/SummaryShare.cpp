#include "dbengine/SummaryShare.h"

#include "dbengine/Cents.h"

#include <sqlite3.h>

namespace dbengine {

namespace {

// Sums of one kind of weight, in cents: before the group, in it, and in all. (SQLite aligns
// an aggregate's state to 8 bytes only: the products are taken in 128 bits at the end.)
struct Sums {
    long long before = 0;
    long long own = 0;
    long long all = 0;

    // False when a sum leaves 64 bits.
    bool add(long long weight, int position)
    {
        long long& part = position < 0 ? before : own;
        return !__builtin_add_overflow(all, weight, &all) && (position > 0 || !__builtin_add_overflow(part, weight, &part));
    }
};

struct Share {
    bool started = false;
    bool hasValue = false;
    bool overflow = false;
    long long cents = 0;
    Sums positive; // weights of the parcels above zero
    Sums negative; // the same below zero, as positive numbers
    Sums count;    // each parcel weighing one
};

void step(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* share = static_cast<Share*>(sqlite3_aggregate_context(ctx, sizeof(Share)));
    if (!share)
        return sqlite3_result_error_nomem(ctx);
    share->started = true;
    bool fits = true;
    if (!share->hasValue && sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        share->hasValue = true;
        fits = cents::of(argv[0], share->cents);
    }
    long long weight = 0;
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
        fits = cents::of(argv[1], weight) && fits;
    const sqlite3_int64 position = sqlite3_value_int64(argv[2]);
    const int where = position < 0 ? -1 : position > 0 ? 1 : 0;
    fits = fits && share->positive.add(weight > 0 ? weight : 0, where) && share->negative.add(weight < 0 ? -weight : 0, where)
           && share->count.add(1, where);
    share->overflow = share->overflow || !fits;
}

void final(sqlite3_context* ctx)
{
    auto* share = static_cast<Share*>(sqlite3_aggregate_context(ctx, 0));
    if (!share || !share->started || !share->hasValue)
        return sqlite3_result_null(ctx);
    if (share->overflow)
        return sqlite3_result_error(ctx, "summary_share: amounts beyond 64 bits of cents", -1);
    const Sums& weighed = share->cents < 0 ? share->negative : share->positive;
    const Sums& sums = weighed.all > 0 ? weighed : share->count;
    const __int128 amount = share->cents;
    const __int128 part = cents::roundedQuotient(amount * (__int128(sums.before) + sums.own), sums.all) - cents::roundedQuotient(amount * sums.before, sums.all);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(part));
}

} // namespace

void registerSummaryShare(sqlite3* db)
{
    sqlite3_create_function_v2(db, "summary_share", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, nullptr, step,
                               final, nullptr);
}

} // namespace dbengine
