#pragma once

// A bounded, thread-safe cache keyed by dialect and text: the client sends the same few
// texts over and over, and each should be read only once.

#include "dbengine/Session.h"

#include <QCache>
#include <QMutex>
#include <optional>

namespace dbengine::dialect {

template <typename T>
class TextCache {
public:
    // maxCost: the total cost of the entries kept (least recently used go first).
    explicit TextCache(qsizetype maxCost) : m_cache(maxCost) {}

    std::optional<T> find(Dialect dialect, const QString& text)
    {
        const QString k = key(dialect, text);
        QMutexLocker lock(&m_mutex);
        if (const T* hit = m_cache.object(k))
            return *hit;
        return std::nullopt;
    }

    void add(Dialect dialect, const QString& text, const T& value, qsizetype cost = 1)
    {
        QString k = key(dialect, text);
        QMutexLocker lock(&m_mutex);
        m_cache.insert(std::move(k), new T(value), cost);
    }

private:
    static QString key(Dialect dialect, const QString& text)
    {
        return (dialect == Dialect::Oracle ? QLatin1Char('O') : QLatin1Char('S')) + text;
    }

    QMutex m_mutex;
    QCache<QString, T> m_cache;
};

} // namespace dbengine::dialect
