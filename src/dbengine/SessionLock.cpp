#include "dbengine/SessionLock.h"

#include "dbengine/OpenedDatabases.h"
#include "dbengine/UntilExit.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace dbengine {

namespace {

// The lock of one database file in this process: one descriptor, unlocked when the last hold
// goes, and closed then only when it is the process's last descriptor of the file: its close
// would drop the locks that SQLite holds on the file through any other (a connection closed
// with statements still open keeps its file until they end).
struct Held {
    dev_t device;
    ino_t inode;
    int fd;
    int shared = 0;
    int alone = 0;
};

struct HeldFiles {
    std::mutex mutex;
    std::vector<Held> files;
};

HeldFiles* heldFiles()
{
    return UntilExit<HeldFiles>::get();
}

// Whether the file system of `fd` makes a lock of the whole file out of a record lock (NFS,
// SMB): there it would stand in the way of SQLite's own record locks in other programs, and
// every client but one would wait for ever to write.
bool emulatesFlock(int fd)
{
    constexpr long kNfs = 0x6969;
    constexpr long kSmb = 0x517b;
    constexpr long kCifs = 0xff534d42;
    constexpr long kSmb2 = 0xfe534d42;
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    const long type = long(fs.f_type);
    return type == kNfs || type == kSmb || type == kCifs || type == kSmb2;
}

Held* find(HeldFiles& held, const struct stat& st)
{
    for (Held& file : held.files) {
        if (file.device == st.st_dev && file.inode == st.st_ino)
            return &file;
    }
    return nullptr;
}

// Takes the lock of `file` for one more hold of `mode`, without waiting; false when another
// program holds it the other way.
bool hold(Held& file, SessionLock::Mode mode)
{
    if (mode == SessionLock::Mode::Shared) {
        if (file.shared == 0 && file.alone == 0 && ::flock(file.fd, LOCK_SH | LOCK_NB) != 0)
            return false;
        ++file.shared;
        return true;
    }
    if (file.alone == 0 && ::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
        // A lock that changes its kind is let go first: the shared one comes back.
        if (file.shared > 0)
            ::flock(file.fd, LOCK_SH);
        return false;
    }
    ++file.alone;
    return true;
}

// Whether this process has a descriptor of the file of `fd` other than `fd` through which it
// may hold a lock (one that only names the file, O_PATH, holds none).
bool openElsewhere(int fd)
{
    struct stat own {};
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir || ::fstat(fd, &own) != 0) {
        if (dir)
            ::closedir(dir);
        return true; // not known: kept open
    }
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long other = std::strtol(entry->d_name, &end, 10);
        struct stat st {};
        if (end != entry->d_name && *end == '\0' && other != fd && other != ::dirfd(dir)
            && ::fstat(int(other), &st) == 0 && st.st_dev == own.st_dev && st.st_ino == own.st_ino
            && (::fcntl(int(other), F_GETFL) & O_PATH) == 0)
            found = true;
    }
    ::closedir(dir);
    return found;
}

// Lets go of one hold of `held.files[index]`, and of the file with its last.
void letGo(HeldFiles& held, std::size_t index, SessionLock::Mode mode)
{
    Held& file = held.files[index];
    if (mode == SessionLock::Mode::Shared)
        --file.shared;
    else
        --file.alone;
    if (file.alone > 0)
        return;
    ::flock(file.fd, file.shared > 0 ? LOCK_SH : LOCK_UN);
    if (file.shared == 0 && !openElsewhere(file.fd)) {
        ::close(file.fd);
        held.files.erase(held.files.begin() + std::ptrdiff_t(index));
    }
}

} // namespace

std::unique_ptr<SessionLock> SessionLock::take(const QByteArray& path, Mode mode, int& error,
                                               const std::function<bool(int attempt)>& wait)
{
    HeldFiles* held = heldFiles();
    if (!held) {
        error = ESHUTDOWN;
        return nullptr;
    }
    for (int attempt = 0;; ++attempt) {
        // Looked at through a descriptor whose close drops no lock: the process may have the
        // file open already.
        const int named = openPathOnly(path);
        struct stat st {};
        if (named < 0 || ::fstat(named, &st) != 0) {
            error = errno;
            if (named >= 0)
                ::close(named);
            return nullptr;
        }
        if (!S_ISREG(st.st_mode)) {
            ::close(named);
            error = EINVAL;
            return nullptr;
        }
        if (emulatesFlock(named)) {
            ::close(named);
            error = EOPNOTSUPP;
            return nullptr;
        }
        bool taken = false;
        {
            const std::lock_guard lock(held->mutex);
            Held* file = find(*held, st);
            if (!file) {
                const int fd = reopenFile(named, O_RDONLY | O_NOCTTY | O_CLOEXEC);
                if (fd < 0) {
                    error = errno;
                    ::close(named);
                    return nullptr;
                }
                held->files.push_back({st.st_dev, st.st_ino, fd});
                file = &held->files.back();
            }
            taken = hold(*file, mode);
        }
        ::close(named);
        if (taken) {
            std::unique_ptr<SessionLock> lock(new SessionLock(st.st_dev, st.st_ino, mode));
            // The file may have been put out of its name's place before it was locked (by a
            // tool that held it alone); once locked, it stays there.
            struct stat now {};
            if (::stat(path.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
                return lock;
            continue;
        }
        if (!wait || !wait(attempt)) {
            error = EWOULDBLOCK;
            return nullptr;
        }
    }
}

SessionLock::~SessionLock()
{
    HeldFiles* held = heldFiles();
    if (!held)
        return; // the program is ending: its locks go with it
    const std::lock_guard lock(held->mutex);
    for (std::size_t i = 0; i < held->files.size(); ++i) {
        if (held->files[i].device == m_device && held->files[i].inode == m_inode) {
            letGo(*held, i, m_mode);
            return;
        }
    }
}

} // namespace dbengine
