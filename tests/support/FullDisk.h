#pragma once

#include "platform/file/Replacement.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <unistd.h>

// While it lives, the disk that every user's file is written to has room for `room` more
// bytes of new content: the write that reaches the end takes what fits, the next one fails
// with ENOSPC, as a real disk that fills up does.
class FullDisk {
public:
    explicit FullDisk(qint64 room = 0)
        : m_room(room)
    {
        userfile::setWriteSeam([this](int fd, const char* data, size_t size) -> ssize_t {
            const qint64 fits = std::min<qint64>(qint64(size), m_room.load());
            if (fits <= 0) {
                errno = ENOSPC;
                return -1;
            }
            m_room -= fits;
            return ::write(fd, data, size_t(fits));
        });
    }
    ~FullDisk() { userfile::setWriteSeam({}); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    std::atomic<qint64> m_room;
};
