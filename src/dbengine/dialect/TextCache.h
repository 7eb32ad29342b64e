#pragma once

// A bounded, thread-safe cache keyed by dialect and text: the client sends the same few
// texts over and over, and each should be read only once.

#include "dbengine/Session.h"

#include <QCache>
#include <QMutex>
#include <optional>

namespace dbengine::dialect {

// A text of a dialect: the key shares the text, so looking one up copies nothing.
struct TextKey {
    Dialect dialect;
    QString text;

    bool operator==(const TextKey& other) const { return dialect == other.dialect && text == other.text; }
};

inline size_t qHash(const TextKey& key, size_t seed = 0)
{
    return qHash(key.text, seed) ^ size_t(key.dialect);
}

template <typename T>
class TextCache {
public:
    // maxCost: the total cost of the entries kept (least recently used go first).
    explicit TextCache(qsizetype maxCost) : m_cache(maxCost) {}

    std::optional<T> find(Dialect dialect, const QString& text)
    {
        const TextKey key{dialect, text};
        QMutexLocker lock(&m_mutex);
        if (const T* hit = m_cache.object(key))
            return *hit;
        return std::nullopt;
    }

    void add(Dialect dialect, const QString& text, const T& value, qsizetype cost = 1)
    {
        QMutexLocker lock(&m_mutex);
        m_cache.insert(TextKey{dialect, text}, new T(value), cost);
    }

private:
    QMutex m_mutex;
    QCache<TextKey, T> m_cache;
};

} // namespace dbengine::dialect
