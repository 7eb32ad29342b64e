#pragma once

#include <QIODevice>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// Writes the pieces of a file on a thread of its own, in the order they are given, so that
// the thread that makes them never waits on the disk: a write that blocks (a busy disk,
// the writing back of a file that goes to the disk whole) costs the report nothing as long
// as the pieces come slower than the disk takes them. A few pieces wait at most; past that
// the giver waits for the writer.
namespace report {

class QueuedWriter {
public:
    explicit QueuedWriter(QIODevice& out);
    // Drops the pieces not yet written: the file is not to be finished.
    ~QueuedWriter();
    QueuedWriter(const QueuedWriter&) = delete;
    QueuedWriter& operator=(const QueuedWriter&) = delete;

    // Hands `piece` over to be written and gives back an empty buffer in its place (one
    // written before, its room kept, from this file or an earlier one).
    void write(std::string& piece);
    // Waits until every piece is written. Returns the system's text for the first write
    // that failed ("No space left on device"), empty when none did; the pieces after a
    // failure are dropped.
    QString finish();

private:
    void loop();
    void writeOne(const std::string& piece);
    void stop();

    QIODevice& m_out;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_waiting;
    bool m_closing = false;
    QString m_failure; // the writer's thread alone writes it until the thread ends
    std::thread m_thread;
};

} // namespace report
