// A fixed set of worker threads running posted tasks in the order posted.
#pragma once

#include "utils/nonCopyable.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace utils {

class ThreadPool : NonCopyable {
public:
    // At least one thread, whatever threads says.
    explicit ThreadPool(size_t threads);
    // Runs every task still queued, then joins the threads.
    ~ThreadPool();

    void post(std::function<void()> task);
    // Returns when no task is queued or running.
    void waitForDone();

    // The number of hardware threads, at least 1.
    static size_t hardwareConcurrency();

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;  // a task was posted, or the pool is closing
    std::condition_variable m_idle;  // the last task ended
    std::deque<std::function<void()>> m_tasks;
    size_t m_running = 0;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

}  // namespace utils
