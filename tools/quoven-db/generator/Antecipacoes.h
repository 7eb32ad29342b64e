#pragma once

#include <QtGlobal>

struct sqlite3;

namespace volume {

// The anticipations the administrators performed: one in seventeen of the forecasts of a
// single payment or first instalment was paid 5 to 24 days before it fell due, less the
// administrator's fee and an anticipation discount of 0,06% a day. Returns the rows written.
qint64 gravaAntecipacoes(sqlite3* db);

} // namespace volume
