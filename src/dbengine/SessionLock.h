#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <sys/types.h>

// The lock a program holds on a database file for as long as one of its connections has it
// open, beside SQLite's own: a lock of the whole file (flock) on a descriptor of the program's
// that is kept for it alone, closed only where no other descriptor of the file is left in the
// process. SQLite's locks belong to the process and go
// with the close of any descriptor of the file the process makes, through whatever name;
// this one belongs to its own open file description, which no other close reaches. The
// program's connections share it with every other client's; `quoven-db init --replace` and
// `upgrade` take it alone, and refuse a database that anyone holds.
namespace dbengine {

class SessionLock {
public:
    enum class Mode { Shared, Alone };

    // Takes the lock of the file `path` names, then makes sure the name still leads to the
    // file locked (a database replaced meanwhile is taken again under its name). Another
    // connection of this process that holds it already, either way, shares its lock. While
    // another program holds it the other way, `wait` is asked with the number of the attempt
    // whether to try again (a nap is its own); without it, or when it says no, the answer is
    // nullptr with `error` EWOULDBLOCK. nullptr with the system's error as well when the file
    // cannot be opened, with EINVAL when it is no plain file (a database cannot be one), and
    // with EOPNOTSUPP on a network file system, where the lock would be one of SQLite's kind
    // over the whole file and keep other programs from writing: SQLite's locks alone tell there.
    static std::unique_ptr<SessionLock> take(const QByteArray& path, Mode mode, int& error,
                                             const std::function<bool(int attempt)>& wait = {});
    // Lets go of this hold; the lock goes with the last hold of the process.
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    dev_t device() const { return m_device; }
    ino_t inode() const { return m_inode; }

private:
    SessionLock(dev_t device, ino_t inode, Mode mode) : m_device(device), m_inode(inode), m_mode(mode) {}

    dev_t m_device;
    ino_t m_inode;
    Mode m_mode;
};

} // namespace dbengine
