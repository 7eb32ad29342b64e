#pragma once

#include <QtGlobal>

struct sqlite3;

namespace volume {

struct Negocio;

// Two origins with a weekly schedule and the files they sent, some scheduled days missing:
// the stores' transfer files (one per store, Monday, Wednesday and Friday) and the chain's
// statement (one for the chain, Monday to Friday), in every status of a processed file (and
// without one), the statements with discards of every kind, every column filled, and
// processing errors. Written from the business alone, without drawing from the generator's
// random sequence, so that everything else it writes stays as it was.
qint64 gravaArquivosPrevistos(sqlite3* db, const Negocio& negocio);

} // namespace volume
