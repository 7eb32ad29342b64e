#pragma once

#include <QString>

// The file of a database made anew, put in the place of an older one.
namespace dbengine {

// Puts the database file `made` (closed, its journal folded into it) in the place of
// `databaseFile` with one rename, so that the old database stays whole until the new one
// is there. An old database's journals (-wal, -shm, -journal) are first folded into it and
// removed by SQLite itself: left beside the new file, its write-ahead log would be read as
// the new file's own (SQLite does not tell which file a log was written for) and its pages
// would overwrite the new ones. A database that another program has open is refused, and
// stays as it was. Throws InitError.
void replaceDatabaseFile(const QString& made, const QString& databaseFile);

} // namespace dbengine
