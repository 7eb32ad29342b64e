/*
 * Money helpers over SQLite values: an amount in whole cents, and an exact integer quotient
 * rounded half away from zero.
 */
#include "dbengine/Cents.h"

#include <cmath>

namespace dbengine::cents {

bool of(sqlite3_value* value, long long& cents)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return !__builtin_mul_overflow(sqlite3_value_int64(value), 100LL, &cents);
    const double hundredths = sqlite3_value_double(value) * 100.0;
    if (!(std::fabs(hundredths) < 9.2e18))
        return false;
    // Rounding to the nearest cent absorbs the hair a floating amount lies off its cents.
    cents = std::llround(hundredths);
    return true;
}

__int128 roundedQuotient(__int128 a, __int128 b)
{
    __int128 q = a / b;
    const __int128 r = a % b;
    // Example: a = -7, b = 2 gives q = -3, r = -1 and twice = 2 >= 2, so q becomes -4.
    const __int128 twice = r < 0 ? -2 * r : 2 * r;
    if (twice >= b)
        q += a < 0 ? -1 : 1;
    return q;
}

} // namespace dbengine::cents
