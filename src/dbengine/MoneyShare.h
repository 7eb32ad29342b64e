#pragma once

struct sqlite3;

namespace dbengine {

// money_share(amount, part, whole): the share of an amount that a part of a whole takes,
// amount x part / whole, to the cent. Each value is taken to the cent and the quotient is
// rounded half away from zero on its exact value, so that whole amounts (which SQLite keeps
// as integers, where `/` drops the remainder) and half-cent ties come out as on paper.
// Part and whole may be counts as well as amounts (money_share(total, 1, parcels) is one
// parcel's share). The result is a number rounded to cents, as money is kept; Null when a
// value is Null or the whole is zero (as SQL's division by zero). A result beyond 64 bits
// of cents is an error.
void registerMoneyShare(sqlite3* db);

} // namespace dbengine
