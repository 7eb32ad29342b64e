#include "dbengine/OpenedDatabases.h"

#include "dbengine/UntilExit.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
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
    QByteArray path; // full, its folder's links followed
    QByteArray name; // the file's name alone
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    bool folderKnown = false;
};

struct OpenedFiles {
    std::mutex mutex;
    std::vector<Opened> databases;
};

OpenedFiles* openedFiles()
{
    return UntilExit<OpenedFiles>::get();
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

// Whether `st` is one of the opened databases, or, with `journals`, a journal beside one.
bool isOpenedFile(const std::vector<Opened>& databases, const struct stat& st, bool journals)
{
    for (const Opened& database : databases) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            struct stat file {};
            if ((journals || !*suffix) && ::stat((database.path + suffix).constData(), &file) == 0 && sameFile(file, st))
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
        if (!database.folderKnown || database.folderDevice != folder.st_dev || database.folderInode != folder.st_ino)
            continue;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            if (name == database.name + suffix)
                return true;
        }
    }
    return false;
}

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

// What the plain file `path` holds, read through a descriptor of its own; None when it
// cannot be read. Never called for a file of the program's own databases.
Kind kindOfFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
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

void rememberDatabase(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    OpenedFiles* opened = openedFiles();
    if (!file || !*file || !opened) // a database in memory has no file
        return;
    const QByteArray path(file);
    char real[PATH_MAX];
    if (!::realpath(folderOf(path).constData(), real))
        return;
    Opened database;
    const QByteArray folder(real);
    database.name = nameOf(path);
    database.path = (folder.endsWith('/') ? folder : folder + '/') + database.name;
    struct stat st {};
    database.folderKnown = ::stat(real, &st) == 0;
    database.folderDevice = st.st_dev;
    database.folderInode = st.st_ino;
    const std::lock_guard lock(opened->mutex);
    for (const Opened& known : opened->databases) {
        if (known.path == database.path)
            return;
    }
    opened->databases.push_back(database);
}

bool isOwnDatabaseFile(const QByteArray& path)
{
    struct stat named {};
    OpenedFiles* opened = openedFiles();
    if (!opened || ::stat(path.constData(), &named) != 0)
        return false;
    const std::lock_guard lock(opened->mutex);
    return isOpenedFile(opened->databases, named, true);
}

DatabaseFileUse databaseFileUse(const QByteArray& path, const struct stat* open)
{
    struct stat named {};
    const bool exists = ::stat(path.constData(), &named) == 0;
    const QByteArray folderPath = folderOf(path);
    const QByteArray name = nameOf(path);
    struct stat folder {};
    const bool folderKnown = ::stat(folderPath.constData(), &folder) == 0;
    // The file a journal's name would belong to, when it is one.
    QByteArray owner;
    for (const char* suffix : kJournals) {
        const qsizetype length = qsizetype(std::strlen(suffix));
        if (name.size() > length && name.endsWith(suffix))
            owner = (folderPath.endsWith('/') ? folderPath : folderPath + '/') + name.chopped(length);
    }
    struct stat ownerStatus {};
    bool ownerExists = !owner.isEmpty() && ::stat(owner.constData(), &ownerStatus) == 0;
    if (OpenedFiles* opened = openedFiles()) {
        const std::lock_guard lock(opened->mutex);
        if ((folderKnown && isOpenedName(opened->databases, folder, name))
            || (exists && isOpenedFile(opened->databases, named, true))
            || (open && isOpenedFile(opened->databases, *open, true))
            || (ownerExists && isOpenedFile(opened->databases, ownerStatus, false)))
            return DatabaseFileUse::Opened;
        // A journal's name beside one of the program's own journals ("-shm-wal") names no
        // file of a database, and that journal is not opened to tell.
        ownerExists = ownerExists && !isOpenedFile(opened->databases, ownerStatus, true);
    }
    if (ownerExists && S_ISREG(ownerStatus.st_mode) && kindOfFile(owner) == Kind::Database)
        return DatabaseFileUse::Other;
    const struct stat* status = open ? open : exists ? &named : nullptr;
    if (status && S_ISREG(status->st_mode) && kindOfFile(path) != Kind::None)
        return DatabaseFileUse::Other;
    return DatabaseFileUse::None;
}

} // namespace dbengine
