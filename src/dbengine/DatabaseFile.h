#pragma once

#include <QString>
#include <functional>

// The file of a database made anew, put in the place of an older one.
namespace dbengine {

class DatabaseHandle;

// Makes the database just built on `handle` (its transaction committed, in the rollback
// journal's mode, which needs no room beyond the file and the pages a statement changes)
// whole in its own file: checked, and switched to the write-ahead log that the engine works
// with, which stays empty and goes with the last connection. Each step's result counts: a
// full disk makes it throw InitError with SQLite's cause.
void finishNewDatabase(DatabaseHandle& handle);

// Puts the database file `made` (closed, nothing left beside it) in the place of
// `databaseFile` with one rename, so that the old database stays whole until the new one
// is there. An old database's journals (-wal, -shm, -journal) are first folded into it
// through SQLite and removed, its journal mode kept: left beside the new file, its
// write-ahead log would be read as the new file's own (SQLite does not tell which file a log
// was written for) and its pages would overwrite the new ones. A database that another
// program has open, or whose journal cannot be removed, is refused with the cause and stays
// as it was. `beforeInstalling`, when given, is the last step before the rename (another
// file that stands or falls with the new database): when it throws, nothing is renamed.
// Throws InitError, or what `beforeInstalling` throws.
void replaceDatabaseFile(const QString& made, const QString& databaseFile,
                         const std::function<void()>& beforeInstalling = {});

} // namespace dbengine
