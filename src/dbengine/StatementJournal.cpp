#include "dbengine/StatementJournal.h"

#include <algorithm>
#include <mutex>
#include <sqlite3.h>

namespace dbengine {

namespace {

// SQLite's unix files cut the length of one write to 17 bits (128 KiB - 1), which its own
// pages never reach. A journal kept in memory, though, goes to its file in chunks as large
// as the limit it was kept under: past 128 KiB the cut write took nothing of the chunk's
// rest, which SQLite reports as "database or disk is full". The temporary journals are
// written in pieces that every file takes whole.
constexpr int kPiece = 64 << 10;

sqlite3_vfs* systemVfs = nullptr;

// A temporary journal: SQLite's own file, kept right after this header.
struct PiecewiseFile {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<PiecewiseFile*>(file)->real();
}

int writeInPieces(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset)
{
    sqlite3_file* real = realOf(file);
    const auto* bytes = static_cast<const char*>(data);
    for (int done = 0; done < size;) {
        const int piece = std::min(kPiece, size - done);
        if (const int rc = real->pMethods->xWrite(real, bytes + done, piece, offset + done); rc != SQLITE_OK)
            return rc;
        done += piece;
    }
    return SQLITE_OK;
}

// A temporary journal is never shared nor mapped: the first version of the methods.
const sqlite3_io_methods kPiecewiseMethods = {
    1,
    [](sqlite3_file* f) { sqlite3_file* r = realOf(f); return r->pMethods->xClose(r); },
    [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) { sqlite3_file* r = realOf(f); return r->pMethods->xRead(r, data, size, offset); },
    writeInPieces,
    [](sqlite3_file* f, sqlite3_int64 size) { sqlite3_file* r = realOf(f); return r->pMethods->xTruncate(r, size); },
    [](sqlite3_file* f, int flags) { sqlite3_file* r = realOf(f); return r->pMethods->xSync(r, flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { sqlite3_file* r = realOf(f); return r->pMethods->xFileSize(r, size); },
    [](sqlite3_file* f, int lock) { sqlite3_file* r = realOf(f); return r->pMethods->xLock(r, lock); },
    [](sqlite3_file* f, int lock) { sqlite3_file* r = realOf(f); return r->pMethods->xUnlock(r, lock); },
    [](sqlite3_file* f, int* held) { sqlite3_file* r = realOf(f); return r->pMethods->xCheckReservedLock(r, held); },
    [](sqlite3_file* f, int op, void* arg) { sqlite3_file* r = realOf(f); return r->pMethods->xFileControl(r, op, arg); },
    [](sqlite3_file* f) { sqlite3_file* r = realOf(f); return r->pMethods->xSectorSize(r); },
    [](sqlite3_file* f) { sqlite3_file* r = realOf(f); return r->pMethods->xDeviceCharacteristics(r); },
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// The journals that SQLite keeps in memory up to the limit: a statement's, and a temporary
// database's. Every other file is SQLite's own, untouched.
int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    if (!(flags & (SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_TEMP_JOURNAL)))
        return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
    sqlite3_file* real = realOf(file);
    real->pMethods = nullptr;
    const int rc = systemVfs->xOpen(systemVfs, name, real, flags, outFlags);
    // SQLite closes a file whose methods are set, whether its opening failed or not.
    file->pMethods = real->pMethods ? &kPiecewiseMethods : nullptr;
    return rc;
}

// The system's files with the temporary journals written in pieces; everything else goes to
// the system's own routines with the system's own VFS, as theirs.
sqlite3_vfs piecewiseVfs()
{
    sqlite3_vfs vfs{};
    vfs.iVersion = 3;
    vfs.szOsFile = int(sizeof(PiecewiseFile)) + systemVfs->szOsFile;
    vfs.mxPathname = systemVfs->mxPathname;
    vfs.zName = "quoven";
    vfs.xOpen = openFile;
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return systemVfs->xDelete(systemVfs, name, sync); };
    vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) { return systemVfs->xAccess(systemVfs, name, flags, out); };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return systemVfs->xFullPathname(systemVfs, name, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs*, const char* name) { return systemVfs->xDlOpen(systemVfs, name); };
    vfs.xDlError = [](sqlite3_vfs*, int size, char* out) { systemVfs->xDlError(systemVfs, size, out); };
    vfs.xDlSym = [](sqlite3_vfs*, void* library, const char* symbol) { return systemVfs->xDlSym(systemVfs, library, symbol); };
    vfs.xDlClose = [](sqlite3_vfs*, void* library) { systemVfs->xDlClose(systemVfs, library); };
    vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) { return systemVfs->xRandomness(systemVfs, size, out); };
    vfs.xSleep = [](sqlite3_vfs*, int microseconds) { return systemVfs->xSleep(systemVfs, microseconds); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* now) { return systemVfs->xCurrentTime(systemVfs, now); };
    vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) { return systemVfs->xGetLastError(systemVfs, size, out); };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) { return systemVfs->xCurrentTimeInt64(systemVfs, now); };
    // Tests put failing writes behind the system calls of the files.
    vfs.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
        return systemVfs->xSetSystemCall(systemVfs, name, call);
    };
    vfs.xGetSystemCall = [](sqlite3_vfs*, const char* name) { return systemVfs->xGetSystemCall(systemVfs, name); };
    vfs.xNextSystemCall = [](sqlite3_vfs*, const char* name) { return systemVfs->xNextSystemCall(systemVfs, name); };
    return vfs;
}

} // namespace

void setUpStatementJournals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Before anything starts SQLite: a process that started it already keeps its own
        // limit (64 KiB), bounded too.
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, int(kStatementJournalInMemory));
        systemVfs = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = piecewiseVfs();
        sqlite3_vfs_register(&vfs, 1);
    });
}

} // namespace dbengine
