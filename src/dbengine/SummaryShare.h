#pragma once

struct sqlite3;

namespace dbengine {

// summary_share(value, weight, position): the aggregate that shares an amount out among
// groups to the cent, so that the groups' parts add up to the amount exactly. Its rows are
// the parcels of the amount: `value` is the amount (the same on every row), `weight` the
// parcel's own amount, `position` where the parcel's group lies against the group asked
// for (negative before it, 0 in it, positive after it). The result is the group's part in
// cents: the amount cut at the running weight at the group's end, rounded, less the same
// cut before the group. Only weights in the direction of the amount count (a parcel of the
// other sign weighs nothing); where nothing weighs, every parcel weighs alike. Amounts are
// taken to the cent and the arithmetic is exact; a sum beyond 64 bits of cents is an error.
// Null without rows or without an amount.
void registerSummaryShare(sqlite3* db);

} // namespace dbengine
