#pragma once

#include <QByteArray>

struct sqlite3;
struct stat;

namespace dbengine {

// Keeps what the database file `db` has open is (`file`: its status, taken from a descriptor
// of the very file the connection opened) and the folder it is in, by the folder's own
// descriptor, until the program ends or the file is removed (DatabaseHandle::open does it for
// every connection): a file whose connections were closed since is still the user's database. Neither is known
// again by its name: the folder may be renamed or moved while the program runs, and a name
// may come to lead elsewhere.
void rememberDatabase(sqlite3* db, const struct stat& file);

// What a file the user names for a print, an export or an install is to the databases.
enum class DatabaseFileUse {
    None,   // no file of a database
    Opened, // a database file this program has opened during its run, or a journal beside one
    Other,  // a database, a write-ahead log, a rollback journal or a log's index by what it holds,
            // or a journal's name beside a database
};

// What `path` is. The program's own database files are known by their identity (device and
// inode) and never opened here: closing any descriptor of a file drops every lock the process
// holds on it, and the connections' locks are what tell other programs that the database is
// in use. The file is looked at through a descriptor that holds no lock and whose close drops
// none (O_PATH), and read, when it is no file of the program's own databases, only through a
// descriptor opened from that one: a name that comes to lead elsewhere between the look and
// the read changes nothing. Journals are known by the database's folder and their names, made
// or not. `descriptor`: the descriptor the write will use (a name of one, or the file as the
// caller looked at it, see openPathOnly), looked at instead of the name's file. A journal's
// name ("-wal", "-shm", "-journal") is judged by the file it would be the journal of.
DatabaseFileUse databaseFileUse(const QByteArray& path, int descriptor = -1);

// A descriptor of the file `path` names, its links followed, that neither reads nor writes it
// (O_PATH): its close drops no lock of the process. -1 with errno when there is none.
int openPathOnly(const QByteArray& path);

// The file `pathOnly` (see openPathOnly) holds, opened with `flags` as its name would be:
// the very file looked at, whatever its name leads to by now. -1 with errno.
int reopenFile(int pathOnly, int flags);

// `path` opened with `flags`, unless it is a file of a database this program has open, or a
// journal beside one (-1, errno EBUSY): whatever reads a file that a user, a folder or a link
// names opens it through this, since the close would drop the connections' locks. Its
// identity is told on the descriptor it is then opened from. -1 with errno otherwise.
int openUnlessOwnDatabase(const QByteArray& path, int flags);

} // namespace dbengine
