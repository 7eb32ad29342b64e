#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <sys/types.h>

// While it lives, SQLite writes its files as ever, except for the writes `fails` picks: those
// fail with EIO and write nothing, as a disk that gives way does, and SQLite reports an I/O
// error. A write is told by the file written (its path), where it starts and its bytes.
class FailingWrites {
public:
    using Pick = std::function<bool(const QString& file, off_t offset, QByteArrayView bytes)>;

    explicit FailingWrites(Pick fails);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};
