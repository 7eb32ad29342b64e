#pragma once

#include <QByteArray>

struct sqlite3;
struct stat;

namespace dbengine {

// Keeps the name of the database file `db` has open (DatabaseHandle::open does it for
// every connection), until the program ends: a file whose connections were closed since is
// still the user's database.
void rememberDatabase(sqlite3* db);

// What a file the user names for a print, an export or an install is to the databases.
enum class DatabaseFileUse {
    None,   // no file of a database
    Opened, // a database file this program has opened during its run, or a journal beside one
    Other,  // a database, a write-ahead log, a rollback journal or a log's index by what it holds,
            // or a journal's name beside a database
};

// What `path` is. The program's own database files are known by their status alone and
// never opened here: closing any descriptor of a file drops every lock the process holds on
// it, and the connections' locks are what tell other programs that the database is in use.
// They are compared as the file `path` names, whatever name reaches it (a hard link, another
// spelling), and by the folder (its device and inode: a bind mount, a link of the folder) and
// the name of a journal not made yet. `open`: the status of a file open under that name (a
// descriptor's), compared as well. Only a plain file that is none of them is opened, to read
// its first bytes; a journal's name ("-wal", "-shm", "-journal") is judged by the file it
// would be the journal of.
DatabaseFileUse databaseFileUse(const QByteArray& path, const struct stat* open = nullptr);

// Whether `path` is a file of a database this program has open, or a journal beside one, told
// by its status alone. Whatever reads a file that a user, a folder or a link names asks this
// first: reading opens the file, and the close would drop the connections' locks.
bool isOwnDatabaseFile(const QByteArray& path);

} // namespace dbengine
