/*
 * Opens a user's file read-only after the database engine's check, refuses folders, and hands the
 * descriptor to a QFile that then closes it.
 */
#include "platform/file/ReadFile.h"

#include "dbengine/OpenedDatabases.h"
#include "platform/file/Replacement.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace userfile {

bool openToRead(QFile& file, const QString& path, QString* cause)
{
    // O_NOCTTY keeps a terminal from becoming the controlling one; O_CLOEXEC keeps the descriptor
    // from started programs.
    const int fd = dbengine::openUnlessOwnDatabase(QFile::encodeName(path), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (cause)
            *cause = errno == EBUSY ? QStringLiteral("é um arquivo da base de dados em uso") : systemCause(errno);
        return false;
    }
    // A folder opens for reading, but holds nothing to read.
    if (struct stat st {}; ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (cause)
            *cause = systemCause(EISDIR);
        return false;
    }
    file.setFileName(path);
    // On success the QFile owns the descriptor (AutoCloseHandle); on failure it is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (cause)
            *cause = file.errorString();
        return false;
    }
    return true;
}

} // namespace userfile
