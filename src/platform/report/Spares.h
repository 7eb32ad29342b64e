#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

// Buffers that the long outputs of the reports hand on from one print to the next. On a
// virtual machine every page of fresh memory costs a fault that takes longer than filling
// it, and a PDF of thousands of pages goes through megabytes of buffers; kept, they cost
// their room alone. At most `most` are kept, for the life of the program. Any thread.
namespace report {

template <typename T>
class Spares {
public:
    explicit Spares(std::size_t most) : m_most(most) {}

    // A kept buffer (the caller empties it), or a new one.
    T take()
    {
        std::lock_guard lock(m_mutex);
        if (m_kept.empty())
            return T{};
        T out = std::move(m_kept.back());
        m_kept.pop_back();
        return out;
    }

    void give(T buffer)
    {
        std::lock_guard lock(m_mutex);
        if (m_kept.size() < m_most)
            m_kept.push_back(std::move(buffer));
    }

private:
    const std::size_t m_most;
    std::mutex m_mutex;
    std::vector<T> m_kept;
};

} // namespace report
