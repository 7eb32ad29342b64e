#include "platform/report/QueuedWriter.h"

#include "platform/file/Replacement.h"
#include "platform/report/Spares.h"

#include <QFileDevice>
#include <cerrno>

namespace report {

namespace {

// Pieces handed over and not yet written; each is a few hundred kilobytes.
constexpr std::size_t kMostWaiting = 4;

Spares<std::string>& written()
{
    static Spares<std::string> spares(kMostWaiting + 2);
    return spares;
}

} // namespace

QueuedWriter::QueuedWriter(QIODevice& out)
    : m_out(out)
{
}

QueuedWriter::~QueuedWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_waiting.clear();
    }
    stop();
}

void QueuedWriter::write(std::string& piece)
{
    if (piece.empty())
        return;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.size() < kMostWaiting; });
        m_waiting.push_back(std::move(piece));
    }
    m_changed.notify_all();
    if (!m_thread.joinable())
        m_thread = std::thread([this] { loop(); });
    piece = written().take();
    piece.clear();
}

QString QueuedWriter::finish()
{
    stop();
    return m_failure;
}

void QueuedWriter::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void QueuedWriter::loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closing; });
        if (m_waiting.empty())
            return;
        std::string piece = std::move(m_waiting.front());
        m_waiting.pop_front();
        lock.unlock();
        m_changed.notify_all();
        writeOne(piece);
        written().give(std::move(piece));
        lock.lock();
    }
}

void QueuedWriter::writeOne(const std::string& piece)
{
    if (!m_failure.isEmpty())
        return;
    errno = 0;
    if (m_out.write(piece.data(), qint64(piece.size())) == qint64(piece.size()))
        return;
    // Taken now: the device forgets its error at its next write, and a write that took part
    // of the bytes (the last room on a disk) leaves only errno to say why.
    const int error = errno;
    const auto* file = qobject_cast<const QFileDevice*>(&m_out);
    m_failure = file && file->error() != QFileDevice::NoError ? file->errorString()
                : error != 0                                   ? userfile::systemCause(error)
                                                               : m_out.errorString();
    if (m_failure.isEmpty())
        m_failure = userfile::systemCause(EIO);
}

} // namespace report
