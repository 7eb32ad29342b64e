#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that live as long as the program and take the report's background work
// (the detail lines made ready ahead of a long PDF, its pages compressed): starting a
// thread for each piece of work costs more than the work on a virtual machine, where every
// new stack is mapped and unmapped across all processors.
//
// Work is handed over as a Task: whoever comes to it first does it, a worker or the thread
// that wants its result. A thread that needs a result nobody has started does the work
// itself instead of waiting for a worker to be free, so a busy pool never stalls the
// report, and a task nobody started when its owner lets it go never runs.
namespace report {

template <typename T>
class Task;

class WorkerPool {
public:
    static WorkerPool& shared();

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned size() const { return unsigned(m_threads.size()); }

    // Offers `work` to the workers, after the work offered before it, or before it when
    // `first` (what everything else waits for: the next rows). It may run on any thread, or
    // not at all when the Task is let go before anyone took it: it must hold, or outlive,
    // what it reads.
    template <typename F>
    auto start(F work, bool first = false) -> Task<decltype(work())>;

private:
    void post(std::function<void()> work, bool first);
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

template <typename T>
class Task {
public:
    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& other) noexcept
    {
        release();
        m_state = std::move(other.m_state);
        m_done = std::move(other.m_done);
        return *this;
    }
    ~Task() { release(); }

    bool valid() const { return m_state != nullptr; }
    // Whether a worker has finished it: its result is there without waiting.
    bool ready() const { return m_done.valid() && m_done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

    // The result: worked out here when no worker has started it, else waited for. Throws
    // what the work threw.
    T take()
    {
        const std::shared_ptr<State> state = std::move(m_state);
        if (!state->claimed.exchange(true))
            return std::exchange(state->work, nullptr)();
        m_done.wait();
        if (state->failure)
            std::rethrow_exception(state->failure);
        return std::move(state->result);
    }

private:
    friend class WorkerPool;
    struct State {
        std::atomic<bool> claimed{false};
        std::function<T()> work;
        T result{};
        std::exception_ptr failure;
        std::promise<void> done;
    };

    // Claims a task nobody started, so that it never runs; waits for one a worker is doing.
    void release()
    {
        if (m_state && m_state->claimed.exchange(true))
            m_done.wait();
        m_state.reset();
    }

    std::shared_ptr<State> m_state;
    std::future<void> m_done;
};

template <typename F>
auto WorkerPool::start(F work, bool first) -> Task<decltype(work())>
{
    using R = decltype(work());
    Task<R> task;
    task.m_state = std::make_shared<typename Task<R>::State>();
    task.m_state->work = std::move(work);
    task.m_done = task.m_state->done.get_future();
    post([state = task.m_state] {
        if (state->claimed.exchange(true))
            return;
        try {
            state->result = std::exchange(state->work, nullptr)();
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->done.set_value();
    }, first);
    return task;
}

} // namespace report
