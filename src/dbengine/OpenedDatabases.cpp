#include "dbengine/OpenedDatabases.h"

#include "dbengine/UntilExit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dbengine {

namespace {

constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

struct Opened {
    int file = -1;    // the database file (O_PATH): its inode is not given to another file meanwhile
    dev_t device = 0; // its own
    ino_t inode = 0;
    QByteArray name; // the file's name in its folder
    int folder = -1; // its folder (O_PATH), wherever it is renamed or moved to
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
};

struct OpenedFiles {
    std::mutex mutex;
    std::vector<Opened> databases;
};

OpenedFiles* openedFiles()
{
    return UntilExit<OpenedFiles>::get();
}

// Forgets the databases whose file was removed since (a test's, a replaced one): no name
// leads to them any more.
void forgetRemoved(std::vector<Opened>& databases)
{
    std::erase_if(databases, [](const Opened& database) {
        struct stat st {};
        if (::fstat(database.file, &st) == 0 && st.st_nlink > 0)
            return false;
        ::close(database.file);
        if (database.folder >= 0)
            ::close(database.folder);
        return true;
    });
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `st` is one of the opened databases, or, with `journals`, a journal beside one:
// the journals are looked for in the database's folder as it is now.
bool isOpenedFile(const std::vector<Opened>& databases, const struct stat& st, bool journals)
{
    for (const Opened& database : databases) {
        if (database.device == st.st_dev && database.inode == st.st_ino)
            return true;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            struct stat file {};
            if ((journals || !*suffix) && database.folder >= 0
                && ::fstatat(database.folder, (database.name + suffix).constData(), &file, 0) == 0 && sameFile(file, st))
                return true;
        }
    }
    return false;
}

// Whether the file named `name` in the folder of status `folder` is one of the opened
// databases' or its journals' names, made or not.
bool isOpenedName(const std::vector<Opened>& databases, const struct stat& folder, const QByteArray& name)
{
    for (const Opened& database : databases) {
        if (database.folder < 0 || database.folderDevice != folder.st_dev || database.folderInode != folder.st_ino)
            continue;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            if (name == database.name + suffix)
                return true;
        }
    }
    return false;
}

// A descriptor of the file `path` names that closes without dropping a lock, with its status.
class PathOnly {
public:
    explicit PathOnly(const QByteArray& path) : m_fd(openPathOnly(path))
    {
        if (m_fd >= 0 && ::fstat(m_fd, &m_status) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PathOnly()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PathOnly(const PathOnly&) = delete;
    PathOnly& operator=(const PathOnly&) = delete;

    int fd() const { return m_fd; }
    bool exists() const { return m_fd >= 0; }
    const struct stat& status() const { return m_status; }

private:
    int m_fd;
    struct stat m_status {};
};

enum class Kind { None, Database, Log, Journal, LogIndex };

// What SQLite wrote at the start of a file: the database's header, the write-ahead log's
// magic number (big-endian, either byte order of its checksums), the rollback journal's,
// or the log's index, whose header (its version first, in the machine's byte order) stands
// twice, one copy after the other.
Kind kindOf(const QByteArray& head)
{
    static constexpr char kDatabase[] = "SQLite format 3";
    static constexpr unsigned char kJournal[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    constexpr quint32 kLogIndexVersion = 3007000;
    constexpr qsizetype kLogIndexHeader = 48;
    if (head.size() >= qsizetype(sizeof kDatabase) && std::memcmp(head.constData(), kDatabase, sizeof kDatabase) == 0)
        return Kind::Database;
    if (head.size() >= qsizetype(sizeof kJournal) && std::memcmp(head.constData(), kJournal, sizeof kJournal) == 0)
        return Kind::Journal;
    if (head.size() >= 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
        const quint32 magic = quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
        if (magic == 0x377f0682 || magic == 0x377f0683)
            return Kind::Log;
    }
    if (head.size() >= 2 * kLogIndexHeader) {
        quint32 version = 0;
        std::memcpy(&version, head.constData(), sizeof version);
        if (version == kLogIndexVersion && std::memcmp(head.constData(), head.constData() + kLogIndexHeader, kLogIndexHeader) == 0)
            return Kind::LogIndex;
    }
    return Kind::None;
}

// What the plain file `file` (a descriptor) holds, read through a descriptor opened from it;
// None when it cannot be read. Never called for a file of the program's own databases.
Kind kindOfFile(int file)
{
    const int fd = reopenFile(file, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Kind::None;
    QByteArray head(96, '\0');
    qsizetype read = 0;
    while (read < head.size()) {
        const ssize_t n = ::pread(fd, head.data() + read, std::size_t(head.size() - read), read);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        read += n;
    }
    ::close(fd);
    head.truncate(read);
    return kindOf(head);
}

} // namespace

int openPathOnly(const QByteArray& path)
{
    return ::open(path.constData(), O_PATH | O_CLOEXEC);
}

int reopenFile(int pathOnly, int flags)
{
    // The descriptor's own name in /proc leads to the file it holds, not to a name.
    char name[48];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", pathOnly);
    return ::open(name, flags);
}

int openUnlessOwnDatabase(const QByteArray& path, int flags)
{
    const PathOnly named(path);
    if (!named.exists())
        return -1;
    if (OpenedFiles* opened = openedFiles()) {
        const std::lock_guard lock(opened->mutex);
        forgetRemoved(opened->databases);
        if (isOpenedFile(opened->databases, named.status(), true)) {
            errno = EBUSY;
            return -1;
        }
    }
    return reopenFile(named.fd(), flags);
}

void rememberDatabase(sqlite3* db, const struct stat& file)
{
    const char* path = sqlite3_db_filename(db, "main");
    OpenedFiles* opened = openedFiles();
    if (!path || !*path || !opened) // a database in memory has no file
        return;
    const std::lock_guard lock(opened->mutex);
    forgetRemoved(opened->databases);
    for (const Opened& known : opened->databases) {
        if (known.device == file.st_dev && known.inode == file.st_ino)
            return;
    }
    Opened database;
    // The file as it is known, looked at once more: the one under that name may be another.
    database.file = openPathOnly(path);
    struct stat held {};
    if (database.file < 0 || ::fstat(database.file, &held) != 0 || held.st_dev != file.st_dev || held.st_ino != file.st_ino) {
        if (database.file >= 0)
            ::close(database.file);
        return;
    }
    database.device = file.st_dev;
    database.inode = file.st_ino;
    database.name = nameOf(path);
    database.folder = ::open(folderOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat folder {};
    if (database.folder >= 0 && ::fstat(database.folder, &folder) == 0) {
        database.folderDevice = folder.st_dev;
        database.folderInode = folder.st_ino;
    }
    opened->databases.push_back(database);
}

DatabaseFileUse databaseFileUse(const QByteArray& path, int descriptor)
{
    const PathOnly named(path);
    const QByteArray folderPath = folderOf(path);
    const QByteArray name = nameOf(path);
    const PathOnly folder(folderPath);
    struct stat given {};
    const bool isGiven = descriptor >= 0 && ::fstat(descriptor, &given) == 0;
    // The file a journal's name would belong to, when it is one.
    QByteArray ownerPath;
    for (const char* suffix : kJournals) {
        const qsizetype length = qsizetype(std::strlen(suffix));
        if (name.size() > length && name.endsWith(suffix))
            ownerPath = (folderPath.endsWith('/') ? folderPath : folderPath + '/') + name.chopped(length);
    }
    const PathOnly owner(ownerPath); // none for an empty name
    bool ownerExists = owner.exists();
    if (OpenedFiles* opened = openedFiles()) {
        const std::lock_guard lock(opened->mutex);
        forgetRemoved(opened->databases);
        if ((folder.exists() && isOpenedName(opened->databases, folder.status(), name))
            || (named.exists() && isOpenedFile(opened->databases, named.status(), true))
            || (isGiven && isOpenedFile(opened->databases, given, true))
            || (ownerExists && isOpenedFile(opened->databases, owner.status(), false)))
            return DatabaseFileUse::Opened;
        // A journal's name beside one of the program's own journals ("-shm-wal") names no
        // file of a database, and that journal is not opened to tell.
        ownerExists = ownerExists && !isOpenedFile(opened->databases, owner.status(), true);
    }
    if (ownerExists && S_ISREG(owner.status().st_mode) && kindOfFile(owner.fd()) == Kind::Database)
        return DatabaseFileUse::Other;
    const struct stat* status = isGiven ? &given : named.exists() ? &named.status() : nullptr;
    if (status && S_ISREG(status->st_mode) && kindOfFile(isGiven ? descriptor : named.fd()) != Kind::None)
        return DatabaseFileUse::Other;
    return DatabaseFileUse::None;
}

} // namespace dbengine
