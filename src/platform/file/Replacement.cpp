#include "platform/file/Replacement.h"

#include "dbengine/OpenedDatabases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <utility>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <pthread.h>
#include <signal.h>
#include <system_error>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace userfile {

namespace {

// The last descriptor of a replaced file of this size or more is closed on a thread of its
// own: the system frees the file's blocks then, which for a file of megabytes costs
// milliseconds nobody waits for. A smaller one is let go at once.
constexpr off_t kFreedAside = 1024 * 1024;

void closeOldFile(int descriptor)
{
    try {
        std::thread([descriptor] { ::close(descriptor); }).detach();
    } catch (const std::system_error&) {
        ::close(descriptor);
    }
}

// What is gathered before it goes to the disk, and what goes at once when it comes whole.
constexpr qsizetype kBlock = 256 * 1024;
constexpr int kMostLinks = 40;
constexpr qsizetype kLongestName = NAME_MAX;

std::function<ssize_t(int, const char*, size_t)>& writeSeam()
{
    static std::function<ssize_t(int, const char*, size_t)> seam;
    return seam;
}

std::function<int(int, off_t, off_t)>& reserveSeam()
{
    static std::function<int(int, off_t, off_t)> seam;
    return seam;
}

// The hidden files of this process, for a stop by a signal: a handler may read these
// slots and call unlink(), nothing else.
struct HeldTemporary {
    enum : int { Free, Busy, Held };
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
constexpr int kHeldTemporaries = 32;
HeldTemporary heldTemporaries[kHeldTemporaries];

// The slot that now holds `path`, or -1 when none is free (the file is then left to the
// next replacement in its folder).
int hold(const QByteArray& path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < kHeldTemporaries; ++i) {
        int free = HeldTemporary::Free;
        if (heldTemporaries[i].state.compare_exchange_strong(free, HeldTemporary::Busy)) {
            std::memcpy(heldTemporaries[i].path, path.constData(), std::size_t(path.size()) + 1);
            heldTemporaries[i].state = HeldTemporary::Held;
            return i;
        }
    }
    return -1;
}

void letGo(int slot)
{
    if (slot >= 0)
        heldTemporaries[slot].state = HeldTemporary::Free;
}

extern "C" void removeHeldAndStop(int signal)
{
    const int saved = errno;
    for (HeldTemporary& held : heldTemporaries) {
        if (held.state.load() == HeldTemporary::Held)
            ::unlink(held.path);
    }
    errno = saved;
    // The handler ran once (SA_RESETHAND): the signal, raised again, stops the program as it
    // would have without it, once the handler returns.
    ::raise(signal);
}

// Writes every byte; 0, or the error of the write that failed.
int put(int fd, const char* data, qint64 size)
{
    const auto& seam = writeSeam();
    while (size > 0) {
        const ssize_t n = seam ? seam(fd, data, size_t(size)) : ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
    }
    return 0;
}

// While it lives, a reader of a pipe that goes away makes this thread's writes fail with
// EPIPE instead of stopping the program with SIGPIPE.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
    }
    ~PipeSignalHeld()
    {
        if (!m_wasPending) {
            const timespec now{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_before;
    bool m_wasPending = false;
};

// Copies `size` bytes of `from`, from its start, to `to` where it stands; 0, or the error.
int copyAll(int from, int to, off_t size)
{
    if (::lseek(from, 0, SEEK_SET) != 0)
        return errno;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (off_t done = 0; done < size;) {
        const ssize_t n = ::read(from, block.data(), std::size_t(block.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        if (const int error = put(to, block.constData(), n))
            return error;
        done += n;
    }
    return 0;
}

// Takes the room of bytes `from` to `size` of the file on the disk without changing a byte
// before `from`; 0, or the error. glibc's posix_fallocate, on a file system that cannot
// reserve (ext2, NFS v3), reads the file through the descriptor, which is write-only here:
// the room is then taken by writing zeros past the old end.
int reserve(int fd, off_t from, off_t size)
{
    const auto& seam = reserveSeam();
    int error = 0;
    if (seam)
        error = seam(fd, from, size - from);
    else if (::fallocate(fd, 0, from, size - from) != 0)
        error = errno;
    if (error != EOPNOTSUPP && error != ENOSYS && error != EINVAL)
        return error;
    if (::lseek(fd, from, SEEK_SET) != from)
        return errno;
    const QByteArray zeros(kBlock, '\0');
    for (off_t at = from; at < size; at += kBlock) {
        if (const int failed = put(fd, zeros.constData(), std::min<off_t>(kBlock, size - at)))
            return failed;
    }
    return 0;
}

// A descriptor the program was started with and the file it held then.
struct StartDescriptor {
    int fd;
    dev_t device;
    ino_t inode;
};

std::vector<StartDescriptor> openDescriptors()
{
    std::vector<StartDescriptor> open;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return open;
    while (const dirent* entry = ::readdir(dir)) {
        bool isNumber = false;
        const int fd = QByteArray(entry->d_name).toInt(&isNumber);
        struct stat st {};
        if (isNumber && fd != ::dirfd(dir) && ::fstat(fd, &st) == 0)
            open.push_back({fd, st.st_dev, st.st_ino});
    }
    ::closedir(dir);
    return open;
}

const std::vector<StartDescriptor>& startDescriptors()
{
    static const std::vector<StartDescriptor> atStart = openDescriptors();
    return atStart;
}

// Taken before main, before the program opens a file of its own.
[[maybe_unused]] const std::vector<StartDescriptor>& takenAtStart = startDescriptors();

// Whether `fd` is one of the descriptors the program was started with (the standard
// streams, one its caller handed in), still on the file it held then: only those are the
// caller's to name. Any other is the program's own (its database, a spool of its pages).
bool givenAtStart(int fd)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    for (const StartDescriptor& given : startDescriptors()) {
        if (given.fd == fd)
            return given.device == now.st_dev && given.inode == now.st_ino;
    }
    return false;
}

// The descriptor of this process that `path` names (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N), or -1: such a name is a way to reach what the descriptor holds open
// (a pipe, a file the shell opened to append to), not a link to a file of that name.
int descriptorNamed(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray number = path.mid(slash + 1);
    bool isNumber = !number.isEmpty() && number.size() < 10;
    for (const char c : number)
        isNumber = isNumber && c >= '0' && c <= '9';
    if (!isNumber)
        return -1;
    char folder[PATH_MAX];
    if (!::realpath(slash < 0 ? "." : slash == 0 ? "/" : path.left(slash).constData(), folder))
        return -1;
    static const QRegularExpression ownFolder(
        QStringLiteral("^/proc/%1(/task/\\d+)?/fd$").arg(qint64(::getpid())));
    return ownFolder.match(QString::fromLatin1(folder)).hasMatch() ? number.toInt() : -1;
}

// The machine in the names of the hidden files, so that a later replacement can tell an
// abandoned one (its writer gone) from one another program writes now, also in a folder
// that several machines share.
const QByteArray& hostTag()
{
    static const QByteArray host = [] {
        QString h = QSysInfo::machineHostName();
        static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]"));
        h.replace(unsafe, QStringLiteral("_"));
        return h.toLatin1();
    }();
    return host;
}

QByteArray folderOf(const QByteArray& path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

// The file a path names, its symbolic links followed: also one that leads nowhere yet,
// which is then created where the link leads. `descriptor`: the descriptor of this process
// where the links lead to one, else -1.
QByteArray followLinks(const QByteArray& path, int& error, int& descriptor)
{
    QByteArray at = path;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        descriptor = descriptorNamed(at);
        if (descriptor >= 0)
            return at;
        struct stat st {};
        if (::lstat(at.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        QByteArray to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.constData(), to.data(), std::size_t(to.size()));
        if (n < 0 || n >= to.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return at;
        }
        to.truncate(n);
        at = to.startsWith('/') ? to : folderOf(at) + to;
    }
    error = ELOOP;
    return at;
}

// A name of its own beside the file, hidden, that no other replacement takes; a long
// name is cut at the start of a character so that the hidden one fits the folder's limit.
QByteArray temporaryName(const QByteArray& destination)
{
    static std::atomic<unsigned> count{0};
    const QByteArray tail = ".quoven-" + QByteArray::number(qint64(::getpid())) + '@' + hostTag() + '.'
                            + QByteArray::number(++count) + ".tmp";
    QByteArray name = destination.mid(destination.lastIndexOf('/') + 1);
    qsizetype room = std::max<qsizetype>(0, kLongestName - 1 - tail.size());
    if (name.size() > room) {
        while (room > 0 && (uchar(name[room]) & 0xC0) == 0x80)
            --room;
        name.truncate(room);
    }
    return folderOf(destination) + '.' + name + tail;
}

bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// `folder` ends with "/", or is empty for the current folder.
void removeAbandonedIn(const QByteArray& folder)
{
    // The hidden files of replacements, and the partial files of prints as earlier versions
    // named them; each names its writer's process and machine.
    static const QRegularExpression names[] = {
        QRegularExpression(QStringLiteral("^\\..*\\.quoven-(\\d+)@([A-Za-z0-9._-]*)\\.\\d+\\.tmp$"),
                           QRegularExpression::DotMatchesEverythingOption),
        QRegularExpression(QStringLiteral("^.+\\.quoven-(\\d+)@([A-Za-z0-9._-]*)\\.part$"),
                           QRegularExpression::DotMatchesEverythingOption),
    };
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return;
    std::vector<QByteArray> abandoned;
    while (const dirent* entry = ::readdir(dir)) {
        // Byte for byte: a name that is no valid text in the locale still matches.
        const QString name = QString::fromLatin1(entry->d_name);
        for (const QRegularExpression& pattern : names) {
            const QRegularExpressionMatch m = pattern.match(name);
            // Another machine's files are that machine's to judge; this program's own may be
            // written now.
            if (!m.hasMatch() || m.captured(2).toLatin1() != hostTag())
                continue;
            const qint64 pid = m.captured(1).toLongLong();
            if (pid != qint64(::getpid()) && !processRuns(pid))
                abandoned.push_back(folder + entry->d_name);
            break;
        }
    }
    ::closedir(dir);
    for (const QByteArray& path : abandoned) {
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

} // namespace

QString systemCause(int error)
{
    char text[256];
    return QString::fromLocal8Bit(::strerror_r(error, text, sizeof text));
}

Failure::Failure(Stage stage, int error, const QString& cause)
    : m_stage(stage)
    , m_error(error)
    , m_cause(cause.isEmpty() ? systemCause(error) : cause)
    , m_what(m_cause.toLocal8Bit())
{
}

void replacePrivate(const QString& path, const QByteArray& content)
{
    // The new content takes the old file's mode.
    const QByteArray name = QFile::encodeName(path);
    struct stat old {};
    if (::stat(name.constData(), &old) == 0 && S_ISREG(old.st_mode) && (old.st_mode & 07777) != 0600)
        ::chmod(name.constData(), 0600);
    Replacement file(path, 0600);
    file.write(content);
    file.commit();
}

void removeAbandoned(const QString& folder)
{
    if (folder.isEmpty())
        return;
    QByteArray path = QFile::encodeName(folder);
    if (!path.endsWith('/'))
        path += '/';
    removeAbandonedIn(path);
}

void setWriteSeam(std::function<ssize_t(int, const char*, size_t)> write)
{
    writeSeam() = std::move(write);
}

void setReserveSeam(std::function<int(int fd, off_t offset, off_t length)> reserve)
{
    reserveSeam() = std::move(reserve);
}

void removeTemporariesOnSignals(std::initializer_list<int> stops)
{
    for (const int signal : stops) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue; // a signal the program was told to ignore (nohup) stays ignored
        struct sigaction action {};
        action.sa_handler = removeHeldAndStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

RemovedOnStop::RemovedOnStop(const QStringList& paths)
{
    for (const QString& path : paths)
        m_held.push_back(hold(QFile::encodeName(path)));
}

RemovedOnStop::~RemovedOnStop()
{
    for (const int slot : m_held)
        letGo(slot);
}

void refuseDatabaseFile(const QByteArray& path, int descriptor)
{
    switch (dbengine::databaseFileUse(path, descriptor)) {
    case dbengine::DatabaseFileUse::Opened:
        throw Failure(Failure::Stage::Open, EBUSY, QStringLiteral("é um arquivo da base de dados em uso"));
    case dbengine::DatabaseFileUse::Other:
        // Nothing tells whether another program has it open: it is one of a database either way.
        throw Failure(Failure::Stage::Open, EBUSY, QStringLiteral("é um arquivo de uma base de dados"));
    case dbengine::DatabaseFileUse::None:
        break;
    }
}

Replacement::Replacement(const QString& path, mode_t created)
    : m_created(created)
{
    try {
        int error = 0;
        int descriptor = -1;
        m_destination = followLinks(QFile::encodeName(path), error, descriptor);
        if (error != 0)
            throw Failure(Failure::Stage::Open, error);
        if (descriptor >= 0 && !givenAtStart(descriptor))
            throw Failure(Failure::Stage::Open, EBADF);
        if (descriptor < 0)
            m_named = dbengine::openPathOnly(m_destination);
        refuseDatabase(descriptor >= 0 ? descriptor : m_named);
        if (descriptor >= 0) {
            // Written where the descriptor stands, as it was opened (appended to a file the
            // shell opened with >>).
            m_way = Way::Stream;
            m_target = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
            if (m_target < 0)
                throw Failure(Failure::Stage::Open, errno);
            spool();
        } else {
            openFile();
        }
    } catch (...) {
        release();
        throw;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

Replacement::~Replacement()
{
    release();
}

void Replacement::refuseDatabase(int open) const
{
    refuseDatabaseFile(m_destination, open);
}

void Replacement::openFile()
{
    removeAbandonedIn(folderOf(m_destination));
    // The file written is the one judged, opened from the descriptor it was judged by: a name
    // that leads elsewhere by now changes nothing.
    struct stat old {};
    const bool existed = m_named >= 0 && ::fstat(m_named, &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) {
        // Never waits for the other end: a FIFO nobody reads is refused at once (ENXIO).
        m_way = Way::Stream;
        m_target = dbengine::reopenFile(m_named, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_target < 0)
            throw Failure(Failure::Stage::Open, errno);
        const int flags = ::fcntl(m_target, F_GETFL);
        if (flags < 0 || ::fcntl(m_target, F_SETFL, flags & ~O_NONBLOCK) != 0)
            throw Failure(Failure::Stage::Open, errno);
        spool();
    } else {
        if (existed) {
            // The file it replaces must be one the user may write, as when it was written
            // over; it stays open for a write in place.
            m_target = dbengine::reopenFile(m_named, O_WRONLY | O_CLOEXEC);
            if (m_target < 0 || ::fstat(m_target, &old) != 0)
                throw Failure(Failure::Stage::Open, errno);
        }
        const int error = createBeside(existed ? &old : nullptr);
        if (error != 0 && !existed)
            throw Failure(Failure::Stage::Create, error);
        if (error != 0 || m_fd < 0) {
            m_way = Way::InPlace;
            spool();
        }
    }
}

void Replacement::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_target >= 0)
        ::close(m_target);
    if (m_named >= 0)
        ::close(m_named);
    m_fd = m_target = m_named = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    forgetTemporary();
}

void Replacement::forgetTemporary()
{
    m_temporary.clear();
    letGo(std::exchange(m_held, -1));
}

int Replacement::createBeside(const struct stat* old)
{
    do {
        letGo(std::exchange(m_held, -1));
        m_temporary = temporaryName(m_destination);
        // Held before it is made: a signal that stops the program between the two would
        // leave it behind.
        m_held = hold(m_temporary);
        // Closed to others until it has the old file's mode: it holds that file's new content.
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : m_created);
    } while (m_fd < 0 && errno == EEXIST);
    if (m_fd < 0) {
        const int error = errno;
        forgetTemporary();
        return error;
    }
    if (!old)
        return 0;
    if (!keepsOwner(*old)) {
        // Renamed over the old file, it would take that file from its owner or its group.
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_temporary.constData());
        forgetTemporary();
        return 0;
    }
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(m_fd, old->st_mode & 07777);
    return 0;
}

bool Replacement::keepsOwner(const struct stat& old)
{
    struct stat made {};
    if (::fstat(m_fd, &made) != 0)
        return false;
    return (made.st_uid == old.st_uid && made.st_gid == old.st_gid) || ::fchown(m_fd, old.st_uid, old.st_gid) == 0;
}

void Replacement::spool()
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // A file system without unnamed files: a named one, unnamed at once.
        QByteArray name = folder + "/quoven-XXXXXX";
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd >= 0)
            ::unlink(name.constData());
    }
    if (m_fd < 0)
        throw Failure(Failure::Stage::Create, errno);
}

qint64 Replacement::readData(char*, qint64)
{
    return -1;
}

qint64 Replacement::writeData(const char* data, qint64 size)
{
    m_finished = false;
    if (m_error == 0) {
        if (m_buffer.isEmpty() && size >= kBlock) {
            if (const int error = put(m_fd, data, size))
                fail(error);
            else
                startWriteback();
        } else {
            m_buffer.append(data, size);
            if (m_buffer.size() >= kBlock)
                flushBuffer();
        }
    }
    if (m_error == 0)
        return size;
    // The caller may look at errno, as after a write of the system.
    errno = m_error;
    return -1;
}

void Replacement::fail(int error)
{
    if (m_error == 0) {
        m_error = error;
        setErrorString(systemCause(error));
    }
    m_buffer.clear();
    m_buffer.squeeze();
}

bool Replacement::flushBuffer()
{
    if (m_error == 0 && !m_buffer.isEmpty()) {
        if (const int error = put(m_fd, m_buffer.constData(), m_buffer.size()))
            fail(error);
        else
            startWriteback();
        m_buffer.clear();
    }
    return m_error == 0;
}

void Replacement::startWriteback()
{
    // The disk takes what is written while the rest comes, so that finish() waits for the
    // last of it alone; a file system that cannot start it early is no failure.
    if (m_way == Way::Beside)
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void Replacement::finish()
{
    if (m_finished)
        return;
    if (!flushBuffer())
        throw Failure(Failure::Stage::Write, m_error);
    // On the disk before it takes the old file's place: a crash after the rename must not
    // find an empty file there.
    if (m_way == Way::Beside && ::fsync(m_fd) != 0) {
        fail(errno);
        throw Failure(Failure::Stage::Write, m_error);
    }
    m_finished = true;
}

void Replacement::restart()
{
    m_buffer.clear();
    m_error = 0;
    m_finished = false;
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) {
        fail(errno);
        throw Failure(Failure::Stage::Write, m_error);
    }
}

void Replacement::commit()
{
    if (m_committed)
        return;
    finish();
    // Again at the end: a database opened while the content was made is refused as well.
    refuseDatabase(m_target);
    switch (m_way) {
    case Way::Stream:
        stream();
        break;
    case Way::Beside:
        if (::rename(m_temporary.constData(), m_destination.constData()) != 0)
            throw Failure(Failure::Stage::Replace, errno);
        forgetTemporary();
        syncFolder();
        if (struct stat old {}; m_target >= 0 && ::fstat(m_target, &old) == 0 && old.st_size >= kFreedAside)
            closeOldFile(std::exchange(m_target, -1));
        break;
    case Way::InPlace:
        copyOver();
        break;
    }
    m_committed = true;
    QIODevice::close();
    release();
}

void Replacement::syncFolder()
{
    const QByteArray folder = folderOf(m_destination);
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename on the disk as well; a folder that cannot say so is no failure
    ::close(fd);
}

void Replacement::copyOver()
{
    struct stat old {};
    const off_t size = ::lseek(m_fd, 0, SEEK_END);
    if (size < 0 || ::fstat(m_target, &old) != 0)
        throw Failure(Failure::Stage::Write, errno);
    // The room first: a disk too full for the new content fails here, the old one untouched.
    if (size > old.st_size) {
        if (const int error = reserve(m_target, old.st_size, size)) {
            // Undone where it can be: the old content is whole either way.
            while (::ftruncate(m_target, old.st_size) != 0 && errno == EINTR) {
            }
            throw Failure(Failure::Stage::Write, error);
        }
    }
    if (::lseek(m_target, 0, SEEK_SET) != 0)
        throw Failure(Failure::Stage::Write, errno);
    if (const int error = copyAll(m_fd, m_target, size))
        throw Failure(Failure::Stage::Write, error);
    if (::ftruncate(m_target, size) != 0 || ::fsync(m_target) != 0)
        throw Failure(Failure::Stage::Write, errno);
}

void Replacement::stream()
{
    const off_t size = ::lseek(m_fd, 0, SEEK_END);
    if (size < 0)
        throw Failure(Failure::Stage::Write, errno);
    const PipeSignalHeld pipeSignal;
    if (const int error = copyAll(m_fd, m_target, size))
        throw Failure(Failure::Stage::Write, error);
    // A device that fails only when it is closed (a full one) says so here.
    if (::close(std::exchange(m_target, -1)) != 0 && errno != EINTR)
        throw Failure(Failure::Stage::Write, errno);
}

} // namespace userfile
