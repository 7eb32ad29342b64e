#pragma once

#include <sqlite3.h>

namespace dbengine::cents {

// An amount of a SQL value in whole cents (money is kept rounded to cents, so a floating
// value lies within a hair of its cents); false when it does not fit 64 bits.
bool of(sqlite3_value* value, long long& cents);

// a / b rounded half away from zero, b > 0: the rounding of the exact quotient, never of
// a floating one (98,465 is a tie however its operands are written).
__int128 roundedQuotient(__int128 a, __int128 b);

} // namespace dbengine::cents
