#include "platform/report/PdfOutput.h"

#include "platform/report/Errors.h"
#include "platform/report/PainterCanvas.h"
#include "platform/report/PdfCanvas.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <exception>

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

} // namespace

int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw, bool unicode)
{
    const QString partial = path + QStringLiteral(".part");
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
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw outputError(path, QStringLiteral("não foi possível substituir o arquivo"));
    }
    return pages;
}

} // namespace report
