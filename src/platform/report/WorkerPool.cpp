#include "platform/report/WorkerPool.h"

#include <algorithm>

#include <sched.h>

namespace report {

namespace {

// The processors of the machine this process may use (a container's or a pinned share).
unsigned usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

} // namespace

WorkerPool& WorkerPool::shared()
{
    // One thread fewer than the processors the program may run on (the layout keeps one
    // busy), at least one, at most seven: the lines and the compression of a long PDF keep
    // that many busy while the layout draws, and a busy machine costs nothing more, since
    // the layout does itself whatever no worker has started. More workers than processors
    // would only take turns with the layout, which every page waits for.
    static WorkerPool pool(std::clamp(usableProcessors(), 2u, 8u) - 1);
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
