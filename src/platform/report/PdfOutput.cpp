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

// `target`: the file the user asked for, which the messages name; `file` is being written
// beside it.
int writeFast(QFile& file, const QString& target, const QSizeF& page, const QString& title,
              const std::function<int(Canvas&)>& draw)
{
    int pages = 0;
    QString failed;
    std::exception_ptr failure;
    {
        PdfCanvas canvas(file, page.width(), page.height(), title);
        try {
            pages = draw(canvas);
            if (!canvas.finish())
                failed = canvas.failure();
        } catch (...) {
            failure = std::current_exception();
        }
    } // the canvas's writer thread is done with the file here
    if (failure)
        std::rethrow_exception(failure);
    if (!failed.isEmpty())
        throw outputError(target, failed);
    if (!file.flush())
        throw outputError(target, file.errorString());
    return pages;
}

int writeThroughQt(const QString& partial, const QString& target, const QSizeF& page, const QString& title,
                   const std::function<int(Canvas&)>& draw)
{
    // The engine does not say when its device fails: the file it writes into does.
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw outputError(target, file.errorString());
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quoven"));
    writer.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw outputError(target, QStringLiteral("o mecanismo de PDF não abriu o arquivo"));
    PainterCanvas canvas(painter, writer);
    const int pages = draw(canvas);
    painter.end();
    // Closing writes what is left; a write that fails there is the error the file keeps.
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw outputError(target, file.errorString());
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

PdfPart::PdfPart(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
                 bool unicode)
    : m_target(path)
    , m_partial(partialPath(path))
{
    removeAbandonedParts(QFileInfo(path).absolutePath());
    // The partial file of this target as earlier versions named it, left by a print that
    // was stopped: the file it would have become is replaced now anyway.
    QFile::remove(path + QStringLiteral(".part"));
    try {
        if (!unicode) {
            QFile file(m_partial);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw outputError(path, file.errorString());
            try {
                m_pages = writeFast(file, path, page, title, draw);
            } catch (const UnicodeText&) {
                unicode = true;
            }
        }
        if (unicode)
            m_pages = writeThroughQt(m_partial, path, page, title, draw);
    } catch (...) {
        QFile::remove(m_partial);
        throw;
    }
}

PdfPart::~PdfPart()
{
    if (!m_replaced)
        QFile::remove(m_partial);
}

void PdfPart::replaceTarget()
{
    // One rename puts the new file in the old one's place: whenever the program stops, the
    // target is the old file or the new one, whole.
    if (::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        throw outputError(m_target, QStringLiteral("não foi possível substituir o arquivo (%1)").arg(reason));
    }
    m_replaced = true;
}

int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw, bool unicode)
{
    PdfPart part(path, page, title, draw, unicode);
    part.replaceTarget();
    return part.pages();
}

} // namespace report
