#pragma once

#include <QByteArray>

struct sqlite3;
struct stat;

namespace dbengine {

// Keeps the name of the database file `db` has open (DatabaseHandle::open does it for
// every connection), until the program ends: a file whose connections were closed since is
// still the user's database.
void rememberDatabase(sqlite3* db);

// Whether a file is one of the database files this program has opened during its run, or a
// journal beside one ("-wal", "-shm", "-journal"): a file the user names for a print or an
// export must never be one of them. The file `path` names is compared as that file,
// whatever name reaches it (a hard link, another spelling), and, when it does not exist yet
// (a journal not made), by its name, its folder's links followed. `open`: the status of a
// file open under that name (a descriptor's), compared as well.
bool isDatabaseFile(const QByteArray& path, const struct stat* open = nullptr);

} // namespace dbengine
