#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <initializer_list>
#include <sys/types.h>
#include <vector>

struct stat;

// A user's file written anew (a PDF, an export): the new content takes the old one's place
// only whole, and the file stays what the user made of it.
//
// The new content goes into a hidden file beside the one it replaces
// (".<name>.quoven-<pid>@<host>.<n>.tmp"), which takes its place with one rename once it is
// whole and on the disk. That file gets the mode, the owner and the group of the old one
// first; a symbolic link is followed, so that its destination gets the new content and
// the link stays a link. Two files cannot be replaced that way: one in a folder where no
// file may be created, and one whose owner or group this process cannot give to a new
// file (another user's file that this one may write). Those are written over in place, as
// a plain write would, but only once the new content is whole: it is kept until then in an
// unnamed file of the system's temporary folder, and the room it needs is taken on the
// disk before the first byte of the old file changes; only a program killed while it copies
// leaves such a file part old, part new.
//
// A name that is no plain file is written as a stream, once the content is whole (kept
// until then in an unnamed file of the system's temporary folder): a FIFO, a device or a
// socket is opened without waiting for its other end, so that one nobody reads is refused
// at once (ENXIO, "No such device or address"), and one with a reader gets the whole
// content at commit(), which waits for that reader to take it; a name of a descriptor
// (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) the program was started with, still
// on the file it held then, is written to that descriptor where it stands, as it was opened:
// appended to a file the shell opened with ">>", through a pipe. A reader of a pipe that
// goes away fails the write (EPIPE). The name of a descriptor the program opened itself
// (its database, a spool) is refused (EBADF, "Bad file descriptor").
//
// A database file the program has opened, or a journal beside one, made or not, is refused
// whatever name reaches it (EBUSY, "é um arquivo da base de dados em uso"), and so is any
// other database, write-ahead log, rollback journal or log index, by what it holds, and a
// journal's name beside a database (EBUSY, "é um arquivo de uma base de dados"): at once,
// and again at commit(), nothing written. The program's own database files are never opened
// for it (dbengine::databaseFileUse): a close would drop the locks its connections hold. The
// file judged is the file written: it is opened from the descriptor it was judged by, so a
// name that another program makes lead elsewhere in between changes nothing.
//
// A write that is cancelled or fails leaves the old file as it was and nothing beside
// it. The hidden file of a program that was killed stays behind: the next replacement
// in that folder on that machine removes every such file whose process has ended. A
// program stopped by a signal given to removeTemporariesOnSignals removes its own.
namespace userfile {

// The cause of a failed call of the system, in the system's words ("No space left on
// device"): the one way every file the program writes names it.
QString systemCause(int error);

// Why a file was not replaced. The old file is as it was, except after a failure of an
// in-place write (stage Write, the new content being copied over the old one).
class Failure : public std::exception {
public:
    enum class Stage {
        Open,    // the file named refuses to be written (a folder, a FIFO nobody reads, a database)
        Create,  // the new file cannot be made (a missing folder, one closed to new files)
        Write,   // the new content did not reach the disk
        Replace, // the new file could not take the old one's place
    };
    // `cause`: the words of a refusal of the program's own, else the system's for `error`.
    Failure(Stage stage, int error, const QString& cause = {});

    Stage stage() const { return m_stage; }
    int error() const { return m_error; }
    const QString& cause() const { return m_cause; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    Stage m_stage;
    int m_error;
    QString m_cause;
    QByteArray m_what;
};

// The new content of one file, open for writing from the start. Writes are buffered; the
// first one that fails makes every later one fail too, and error() keeps its cause.
class Replacement : public QIODevice {
public:
    // `created`: the mode of a file that does not exist yet (the umask applies). Throws
    // Failure (Open, Create).
    explicit Replacement(const QString& path, mode_t created = 0666);
    // Drops the new content unless it took the old one's place.
    ~Replacement() override;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // The error of the write that failed (errno), 0 while none did.
    int error() const { return m_error; }
    // Writes what is gathered and puts it on the disk, so that commit() has only the
    // replacement left (a writer on a thread of its own ends with it). Throws Failure (Write).
    void finish();
    // Drops the content written so far: the next write begins it anew, the file named kept
    // open as it is (the reader of a FIFO still waits for it). Throws Failure (Write).
    void restart();
    // Puts the new content in the old file's place. Throws Failure (Open, Write, Replace).
    void commit();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    enum class Way { Beside, InPlace, Stream };

    void refuseDatabase(int open) const;
    void openFile();
    void release();
    void forgetTemporary();
    int createBeside(const struct stat* old);
    bool keepsOwner(const struct stat& old);
    void spool();
    void fail(int error);
    bool flushBuffer();
    void startWriteback();
    void syncFolder();
    void copyOver();
    void stream();

    Way m_way = Way::Beside;
    mode_t m_created;
    QByteArray m_destination; // the file written: the one named, its links followed
    QByteArray m_temporary;   // the file beside it, while it exists
    int m_held = -1;          // its place among the files a stop by a signal removes
    int m_named = -1;         // the file named as it was judged (O_PATH), while it is needed
    int m_target = -1;        // the old file (or the stream), open for writing, from m_named
    int m_fd = -1;            // where the new content goes
    QByteArray m_buffer;
    int m_error = 0;
    bool m_finished = false;
    bool m_committed = false;
};

// Refuses, as a Replacement of `path` does (Failure, stage Open, EBUSY), a file of a database,
// told without opening a file of the program's own: what a dialog asks before it lets a file
// be named. `descriptor`: see dbengine::databaseFileUse.
void refuseDatabaseFile(const QByteArray& path, int descriptor = -1);

// Writes `content` as the whole new content of `path`, a file of the program's own that
// holds a secret (its aliases' passwords, a first password): readable and writable by its
// owner only, an existing one narrowed to that first. Throws Failure.
void replacePrivate(const QString& path, const QByteArray& content);

// Removes from `folder` the hidden files of replacements written on this machine by a
// process that has ended (the program's start does it for its batch output folder).
void removeAbandoned(const QString& folder);

// Tests put a full disk behind the new content: while set, every write of it goes through
// `write` (as ::write: the bytes taken, or -1 with errno).
void setWriteSeam(std::function<ssize_t(int fd, const char* data, size_t size)> write);

// Tests stand for a file system's reservation of room (fallocate(2)): while set, it goes
// through `reserve`, which returns 0 or the error (EOPNOTSUPP: a file system without one).
void setReserveSeam(std::function<int(int fd, off_t offset, off_t length)> reserve);

// A program stopped by one of these signals (SIGINT, SIGTERM, SIGHUP) first removes the
// hidden files of its replacements still being written, then stops as the signal would
// have stopped it. A signal the program ignores stays ignored.
void removeTemporariesOnSignals(std::initializer_list<int> stops);

// Files that a program makes on its way and must not leave behind (a database built beside
// the one it replaces, with its journals): while this lives, a stop by one of the signals
// given to removeTemporariesOnSignals removes them too, made or not.
class RemovedOnStop {
public:
    explicit RemovedOnStop(const QStringList& paths);
    ~RemovedOnStop();
    RemovedOnStop(const RemovedOnStop&) = delete;
    RemovedOnStop& operator=(const RemovedOnStop&) = delete;

private:
    std::vector<int> m_held;
};

} // namespace userfile
