#include "platform/report/WorkerPool.h"

#include <algorithm>

namespace report {

WorkerPool& WorkerPool::shared()
{
    // One thread fewer than the processors (the layout keeps one busy), at least one, at
    // most seven: the lines and the compression of a long PDF keep that many busy while the
    // layout draws, and a busy machine costs nothing more, since the layout does itself
    // whatever no worker has started.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 8u) - 1);
    return pool;
}

WorkerPool::WorkerPool(unsigned threads)
{
    for (unsigned i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { loop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void WorkerPool::post(std::function<void()> work, bool first)
{
    {
        std::lock_guard lock(m_mutex);
        if (first)
            m_work.push_front(std::move(work));
        else
            m_work.push_back(std::move(work));
    }
    m_changed.notify_one();
}

void WorkerPool::loop()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_work.empty() || m_closing; });
            if (m_work.empty())
                return;
            work = std::move(m_work.front());
            m_work.pop_front();
        }
        work();
    }
}

} // namespace report
