#include "dbengine/OpenedDatabases.h"

#include "dbengine/UntilExit.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>

namespace dbengine {

namespace {

struct OpenedFiles {
    std::mutex mutex;
    std::set<QByteArray> names; // full, their folders' links followed
};

OpenedFiles* openedFiles()
{
    return UntilExit<OpenedFiles>::get();
}

// `path` with the links of its folder followed; empty when that folder cannot be reached.
QByteArray canonicalName(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    char real[PATH_MAX];
    if (!::realpath(folder.constData(), real))
        return {};
    const QByteArray resolved(real);
    return (resolved.endsWith('/') ? resolved : resolved + '/') + path.mid(slash + 1);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

void rememberDatabase(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    OpenedFiles* opened = openedFiles();
    if (!file || !*file || !opened) // a database in memory has no file
        return;
    const QByteArray name = canonicalName(file);
    if (name.isEmpty())
        return;
    const std::lock_guard lock(opened->mutex);
    opened->names.insert(name);
}

bool isDatabaseFile(const QByteArray& path, const struct stat* open)
{
    OpenedFiles* opened = openedFiles();
    if (!opened)
        return false;
    struct stat named {};
    const bool exists = ::stat(path.constData(), &named) == 0;
    const QByteArray name = exists ? QByteArray() : canonicalName(path);
    const std::lock_guard lock(opened->mutex);
    for (const QByteArray& database : opened->names) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const QByteArray file = database + suffix;
            if (!name.isEmpty() && file == name)
                return true;
            struct stat st {};
            if ((exists || open) && ::stat(file.constData(), &st) == 0
                && ((exists && sameFile(st, named)) || (open && sameFile(st, *open))))
                return true;
        }
    }
    return false;
}

} // namespace dbengine
