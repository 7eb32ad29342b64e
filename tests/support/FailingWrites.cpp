/*
 * Swaps the write system calls of SQLite's default VFS for wrappers that ask one shared predicate
 * whether each write should fail; the FailingWrites constructor sets that predicate and its
 * destructor clears it. A write is identified by resolving its descriptor to a path through
 * /proc/self/fd. A picked write returns -1 with errno EIO and never reaches the disk.
 */
#include "support/FailingWrites.h"

#include <QFile>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// A function-local static shared by every wrapper, so a newer FailingWrites replaces the pick of
// an older one.
FailingWrites::Pick& picked()
{
    static FailingWrites::Pick pick;
    return pick;
}

bool fails(int fd, off_t offset, const void* data, size_t size)
{
    const QString file = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (!picked()(file, offset, QByteArrayView(static_cast<const char*>(data), qsizetype(size))))
        return false;
    errno = EIO;
    return true;
}

ssize_t pwriteOrFail(int fd, const void* data, size_t size, off_t offset)
{
    return fails(fd, offset, data, size) ? -1 : ::pwrite(fd, data, size, offset);
}

ssize_t pwrite64OrFail(int fd, const void* data, size_t size, off64_t offset)
{
    return fails(fd, offset, data, size) ? -1 : ::pwrite64(fd, data, size, offset);
}

ssize_t writeOrFail(int fd, const void* data, size_t size)
{
    // write has no offset of its own, so the descriptor's current position stands for where it
    // starts.
    return fails(fd, ::lseek(fd, 0, SEEK_CUR), data, size) ? -1 : ::write(fd, data, size);
}

// The system calls through which SQLite's own files are written, whichever its build uses.
const struct {
    const char* name;
    sqlite3_syscall_ptr call;
} kWrites[] = {
    {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(pwriteOrFail)},
    {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(pwrite64OrFail)},
    {"write", reinterpret_cast<sqlite3_syscall_ptr>(writeOrFail)},
};

} // namespace

FailingWrites::FailingWrites(Pick fails)
{
    picked() = std::move(fails);
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    // Every name in kWrites is set, so the build's own choice among pwrite, pwrite64 and write is
    // covered.
    for (const auto& write : kWrites)
        vfs->xSetSystemCall(vfs, write.name, write.call);
}

FailingWrites::~FailingWrites()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    for (const auto& write : kWrites)
        vfs->xSetSystemCall(vfs, write.name, nullptr);
    // Emptied only after the default calls are back, so no wrapper remains that would call an
    // empty function.
    picked() = {};
}
