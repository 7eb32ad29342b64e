#include "platform/report/PdfOutput.h"

#include "platform/report/Errors.h"
#include "platform/report/PainterCanvas.h"
#include "platform/report/PdfCanvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSysInfo>
#include <exception>
#include <limits>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <signal.h>

namespace report {

namespace {

RunTimeError outputError(const QString& path, const QString& reason)
{
    return reportError(kErrOutput, QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
}

int writeFast(QFile& file, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw)
{
    int pages = 0;
    bool written = false;
    std::exception_ptr failure;
    {
        PdfCanvas canvas(file, page.width(), page.height(), title);
        try {
            pages = draw(canvas);
            written = canvas.finish();
        } catch (...) {
            failure = std::current_exception();
        }
    } // the canvas's writer thread is done with the file here
    if (failure)
        std::rethrow_exception(failure);
    if (!written || !file.flush())
        throw outputError(file.fileName(), file.errorString());
    return pages;
}

int writeThroughQt(const QString& partial, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw)
{
    QPdfWriter writer(partial);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quoven"));
    writer.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw outputError(partial, QStringLiteral("o mecanismo de PDF não abriu o arquivo"));
    PainterCanvas canvas(painter, writer);
    const int pages = draw(canvas);
    painter.end();
    return pages;
}

// The partial file of a print names the process that writes it and its machine
// ("<target>.quoven-<pid>@<host>.part"), so that a later print can tell an abandoned one
// (its writer gone) from one another program is writing now, also in a folder that several
// machines share.
QString hostTag()
{
    static const QString host = [] {
        QString h = QSysInfo::machineHostName();
        static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]"));
        h.replace(unsafe, QStringLiteral("_"));
        return h;
    }();
    return host;
}

QString partialPath(const QString& path)
{
    return path + QStringLiteral(".quoven-") + QString::number(QCoreApplication::applicationPid()) + u'@' + hostTag()
           + QStringLiteral(".part");
}

bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

void removeAbandonedParts(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^.+\\.quoven-(\\d+)@(.*)\\.part$"));
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    for (const QString& file : dir.entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = name.match(file);
        // Another machine's prints are that machine's to judge.
        if (!m.hasMatch() || m.captured(2) != hostTag())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        // This program's own partial files may be prints running in it now.
        if (pid == QCoreApplication::applicationPid() || processRuns(pid))
            continue;
        QFile::remove(dir.filePath(file));
    }
}

int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw, bool unicode)
{
    const QString partial = partialPath(path);
    removeAbandonedParts(QFileInfo(path).absolutePath());
    // The partial file of this target as earlier versions named it, left by a print that
    // was stopped: the file it would have become is replaced now anyway.
    QFile::remove(path + QStringLiteral(".part"));
    int pages = 0;
    try {
        if (!unicode) {
            QFile file(partial);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw outputError(path, file.errorString());
            try {
                pages = writeFast(file, page, title, draw);
            } catch (const UnicodeText&) {
                unicode = true;
            }
        }
        if (unicode)
            pages = writeThroughQt(partial, page, title, draw);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // One rename puts the new file in the old one's place: whenever the program stops, the
    // target is the old file or the new one, whole.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        throw outputError(path, QStringLiteral("não foi possível substituir o arquivo (%1)").arg(reason));
    }
    return pages;
}

} // namespace report
