#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that live as long as the program and take the report's background work
// (the detail lines made ready ahead of a long PDF): starting a thread for each piece of
// work costs more than the work on a virtual machine, where every new stack is mapped and
// unmapped across all processors.
namespace report {

class WorkerPool {
public:
    static WorkerPool& shared();

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned size() const { return unsigned(m_threads.size()); }

    template <typename F>
    auto submit(F work) -> std::future<decltype(work())>
    {
        using R = decltype(work());
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
        std::future<R> result = task->get_future();
        {
            std::lock_guard lock(m_mutex);
            m_work.emplace_back([task] { (*task)(); });
        }
        m_changed.notify_one();
        return result;
    }

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

} // namespace report
