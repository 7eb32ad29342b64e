#pragma once

#include "dbengine/BlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace dbengine {

// An array of plain values that grows by whole chunks and never moves what it holds: a
// result of many rows is appended to without the copies that a growing vector makes. Its
// first values stay inside the array itself, so a result of a row or a few allocates
// nothing for them; past those the first chunk starts small and grows to full size; full
// chunks are pool blocks.
template <typename T>
class ChunkedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::size_t kChunk = BlockPool::kBytes / sizeof(T);
    static constexpr std::size_t kInline = 32 / sizeof(T);

    ChunkedArray() = default;
    ChunkedArray(const ChunkedArray& other) { *this = other; }
    ChunkedArray& operator=(const ChunkedArray& other)
    {
        if (this != &other) {
            clear();
            for (std::size_t i = 0; i < other.m_size; ++i)
                push_back(other[i]);
        }
        return *this;
    }
    ChunkedArray(ChunkedArray&& other) noexcept { swap(other); }
    ChunkedArray& operator=(ChunkedArray&& other) noexcept
    {
        swap(other);
        return *this;
    }
    ~ChunkedArray() { clear(); }

    std::size_t size() const { return m_size; }
    T& operator[](std::size_t i) { return m_chunks.empty() ? m_inline[i] : m_chunks[i / kChunk][i % kChunk]; }
    const T& operator[](std::size_t i) const { return m_chunks.empty() ? m_inline[i] : m_chunks[i / kChunk][i % kChunk]; }

    void push_back(T value)
    {
        if (m_chunks.empty()) {
            if (m_size < kInline) {
                m_inline[m_size++] = value;
                return;
            }
            growFirstChunk();
        } else if (m_size < kChunk) {
            if (m_size == m_firstCapacity)
                growFirstChunk();
        } else if (m_size % kChunk == 0) {
            m_chunks.push_back(static_cast<T*>(BlockPool::acquire()));
        }
        m_chunks[m_size / kChunk][m_size % kChunk] = value;
        ++m_size;
    }

    void clear()
    {
        for (std::size_t i = 0; i < m_chunks.size(); ++i) {
            if (i == 0 && m_firstCapacity < kChunk)
                std::free(m_chunks[i]);
            else
                BlockPool::release(m_chunks[i]);
        }
        m_chunks.clear();
        m_size = 0;
        m_firstCapacity = 0;
    }

    std::size_t memoryUsage() const
    {
        return (m_chunks.empty() ? 0 : m_firstCapacity + (m_chunks.size() - 1) * kChunk) * sizeof(T)
            + m_chunks.capacity() * sizeof(T*);
    }

private:
    void swap(ChunkedArray& other) noexcept
    {
        // Only the values held inline go across: the rest of either array holds none.
        const std::size_t mine = m_chunks.empty() ? m_size : 0;
        const std::size_t theirs = other.m_chunks.empty() ? other.m_size : 0;
        T values[kInline];
        std::copy_n(m_inline, mine, values);
        std::copy_n(other.m_inline, theirs, m_inline);
        std::copy_n(values, mine, other.m_inline);
        std::swap(m_chunks, other.m_chunks);
        std::swap(m_size, other.m_size);
        std::swap(m_firstCapacity, other.m_firstCapacity);
    }

    void growFirstChunk()
    {
        const std::size_t capacity = std::min(kChunk, std::max({std::size_t(16), 2 * kInline, m_firstCapacity * 2}));
        T* chunk = static_cast<T*>(capacity == kChunk ? BlockPool::acquire() : std::malloc(capacity * sizeof(T)));
        if (!chunk)
            throw std::bad_alloc();
        if (m_chunks.empty()) {
            std::memcpy(chunk, m_inline, m_size * sizeof(T));
            m_chunks.push_back(chunk);
        } else {
            std::memcpy(chunk, m_chunks.front(), m_size * sizeof(T));
            std::free(m_chunks.front());
            m_chunks.front() = chunk;
        }
        m_firstCapacity = capacity;
    }

    std::vector<T*> m_chunks;
    std::size_t m_size = 0;
    std::size_t m_firstCapacity = 0; // the first chunk grows up to kChunk
    // The first values, while there is no chunk; those past m_size are never read, and are
    // left as they come (a result of many columns makes three arrays per column).
    T m_inline[kInline];
};

} // namespace dbengine
