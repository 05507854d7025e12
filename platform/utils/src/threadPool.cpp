/*
 * Runs posted tasks on a fixed set of worker threads. post() queues a task and wakes one worker;
 * work() takes tasks from the front and runs them with the mutex released, so tasks may themselves
 * post. The mutex guards the queue, the running count and the closing flag. The destructor lets
 * the workers empty the queue before it joins them.
 */
#include "utils/threadPool.h"

#include <algorithm>

namespace utils {

ThreadPool::ThreadPool(size_t threads) {
    const size_t n = std::max<size_t>(threads, 1);
    m_threads.reserve(n);
    for (size_t i = 0; i < n; ++i) m_threads.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_closing = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void ThreadPool::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void ThreadPool::waitForDone() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue is not enough: a task already taken may still be running.
    m_idle.wait(lock, [this] { return m_tasks.empty() && m_running == 0; });
}

size_t ThreadPool::hardwareConcurrency() { return std::max(1u, std::thread::hardware_concurrency()); }

void ThreadPool::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_closing || !m_tasks.empty(); });
        if (m_tasks.empty()) return;  // closing with nothing left
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        ++m_running;
        lock.unlock();
        task();
        lock.lock();
        --m_running;
        if (m_tasks.empty() && m_running == 0) m_idle.notify_all();
    }
}

}  // namespace utils
