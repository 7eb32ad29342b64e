/*
 * Checks that QueuedWriter hands every piece to its device whole and in order, takes over the
 * caller's string, and reports the first write error from finish(). SlowDevice is a QBuffer whose
 * every write sleeps, so pieces pile up behind the device, and which can refuse writes past a byte
 * budget. piece() gives each index its own length and letter, so a lost, repeated or reordered
 * piece changes the bytes compared at the end.
 */
#include "platform/report/QueuedWriter.h"

#include <QBuffer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace report;

namespace {

// A device that takes a while for each write and, when told, takes no more after a number
// of bytes, as a full disk.
class SlowDevice : public QBuffer {
public:
    explicit SlowDevice(qint64 room = -1) : m_room(room) { open(QIODevice::WriteOnly); }
    int writes = 0;

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++writes;
        // With room 5000, pieces of 1000, 1001, 1002 and 1003 bytes fit (4006 in all), and the
        // fifth, of 1004, would make 5010, so it is refused and the buffer keeps only the first
        // four.
        if (m_room >= 0 && buffer().size() + size > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, size);
    }

private:
    qint64 m_room;
};

std::string piece(int index)
{
    return std::string(std::size_t(1000 + index), char('a' + index % 26));
}

} // namespace

TEST(QueuedWriter, WritesEveryPieceWholeInItsOrder)
{
    SlowDevice device;
    std::string expected;
    {
        QueuedWriter writer(device);
        for (int i = 0; i < 40; ++i) {
            std::string p = piece(i);
            expected += p;
            writer.write(p);
            EXPECT_TRUE(p.empty()); // a buffer to fill again
        }
        EXPECT_EQ(writer.finish(), QString());
    }
    EXPECT_EQ(device.buffer().toStdString(), expected);
}

TEST(QueuedWriter, SaysTheFirstFailureAndWritesNothingAfterIt)
{
    SlowDevice device(5000);
    QueuedWriter writer(device);
    for (int i = 0; i < 10; ++i) {
        std::string p = piece(i);
        writer.write(p);
    }
    EXPECT_EQ(writer.finish(), QStringLiteral("No space left on device"));
    EXPECT_EQ(device.buffer().size(), 1000 + 1001 + 1002 + 1003);
    // Five writes reach the device: the four that landed and the one refused; no piece after the
    // failure is tried.
    EXPECT_EQ(device.writes, 5);
}
