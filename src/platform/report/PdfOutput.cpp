#include "platform/report/PdfOutput.h"

#include "platform/report/Errors.h"
#include "platform/report/PainterCanvas.h"
#include "platform/report/PdfCanvas.h"
#include "platform/ui/Ui.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace report {

namespace {

RunTimeError outputError(const QString& path, const QString& reason)
{
    return reportError(kErrOutput, QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
}

// `target`: the file the user asked for, which the messages name.
int writeFast(userfile::Replacement& file, const QString& target, const QSizeF& page, const QString& title,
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
        throw outputError(target, file.error() != 0 ? userfile::systemCause(file.error()) : failed);
    return pages;
}

int writeThroughQt(userfile::Replacement& file, const QString& target, const QSizeF& page, const QString& title,
                   const std::function<int(Canvas&)>& draw)
{
    // The engine does not say when its device fails: the file keeps the error for the end.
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
    return pages;
}

} // namespace

void refuseDatabaseTarget(const QString& path)
{
    try {
        userfile::refuseDatabaseFile(QFile::encodeName(path));
    } catch (const userfile::Failure& e) {
        throw outputError(path, e.cause());
    }
}

PdfPart::PdfPart(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
                 bool unicode)
    : m_target(path)
{
    try {
        m_file.emplace(m_target);
    } catch (const userfile::Failure& e) {
        throw outputError(m_target, e.cause());
    }
    if (!unicode) {
        try {
            m_pages = writeFast(*m_file, path, page, title, draw);
        } catch (const UnicodeText&) {
            unicode = true;
        }
    }
    try {
        if (unicode) {
            // What the fast writer began is dropped, the target kept open: the reader of a
            // FIFO, which sees its end once its one writer lets go, waits for the engine's.
            m_file->restart();
            m_pages = writeThroughQt(*m_file, path, page, title, draw);
        }
        // The file whole on the disk here, on the writer's thread: what is left is the
        // replacement, quick, and a cancel until then leaves the old file.
        m_file->finish();
    } catch (const userfile::Failure& e) {
        throw outputError(m_target, e.cause());
    }
}

PdfPart::~PdfPart() = default;

void PdfPart::replaceTarget()
{
    try {
        m_file->commit();
    } catch (const userfile::Failure& e) {
        if (e.stage() == userfile::Failure::Stage::Replace)
            throw outputError(m_target, QStringLiteral("não foi possível substituir o arquivo (%1)").arg(e.cause()));
        throw outputError(m_target, e.cause());
    }
}

int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw, bool unicode)
{
    PdfPart part(path, page, title, draw, unicode);
    part.replaceTarget();
    return part.pages();
}

int writePdfFile(const QString& path, const QSizeF& page, const QString& title, const std::function<int(Canvas&)>& draw,
                 bool unicode, ui::LongTask* task, const std::function<void()>& stop)
{
    if (!task) {
        const ui::BusyPointer busy;
        return writePdfFile(path, page, title, draw, unicode);
    }
    std::optional<PdfPart> part;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread writer([&] {
        try {
            part.emplace(path, page, title, draw, unicode);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_all();
    });
    // The window is kept painted every few milliseconds; the end of the writing is taken
    // as it comes, not at the next of those steps.
    bool cancelled = false;
    std::unique_lock lock(mutex);
    while (!done) {
        lock.unlock();
        if (!cancelled && !task->step()) {
            cancelled = true;
            stop();
        }
        lock.lock();
        ended.wait_for(lock, std::chrono::milliseconds(5), [&] { return done; });
    }
    lock.unlock();
    writer.join();
    if (cancelled)
        throw reportError(kErrCancelled, QStringLiteral("Impressão cancelada."));
    if (failure)
        std::rethrow_exception(failure);
    part->replaceTarget();
    return part->pages();
}

} // namespace report
