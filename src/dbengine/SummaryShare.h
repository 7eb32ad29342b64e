#pragma once

struct sqlite3;

namespace dbengine {

// summary_share(amount, weight, store, administrator, number, date, payment day, movement
// day, due day, instalment, instalments, product, parcels): the part of an administrator's
// summary's amount that one group of its parcels takes, in cents, so that the groups' parts
// add up to the amount exactly. The summary is named by its store, administrator, number,
// date and payment day, the group by its movement day, due day, instalment, number of
// instalments and product, and `parcels` is the group's count of parcels. The summary's
// parcels are the rows of VW_RESUMO_PARCELAS with that summary (those with their sale,
// Conc_Id, in the shares), and `weight` says which of their values weighs: 'gross'
// (valor_bruto) or 'net' (valor_liquido). A group with as many parcels as its summary takes
// the amount as it is. Otherwise the amount is cut at the running weight of the groups in a
// fixed order (the group's key, a missing value before any other, the product as QV_CI
// compares it), and the group takes the rounded cut at its end less the rounded cut before
// it. Only weights in the direction of the amount count (a parcel of the other sign weighs
// nothing); where nothing weighs, every parcel weighs alike. Amounts are taken to the cent
// and the arithmetic is exact; a sum beyond 64 bits of cents is an error. Null without an
// amount or when the summary has no parcels.
//
// A statement reads each summary's parcels once, however many of its groups it shows (and
// only counts them for a group that holds them all): the groups' sums are kept for the rest
// of the statement, up to a bound on the groups kept (a summary with more groups than that
// is read again for each of its groups).
void registerSummaryShare(sqlite3* db);

} // namespace dbengine
