// The periodic task scheduler.
#include "utils/taskSchedule.h"

#include "utils/timeDate.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace utils {

namespace {

// The longest the thread sleeps before it reads the clock again (the system clock may jump).
constexpr int64_t kLongestWait = 60;

}  // namespace

// Runs stored functions when their time comes, once or periodically. The shared instance has its
// own thread, which alternates between runDue and a sleep until the earliest next time; without
// that thread, runDue has to be called from outside. m_mutex guards the task map and the stop
// flag, and a new task or the destructor wakes the sleeper.
TaskSchedule* TaskSchedule::instance() {
    static TaskSchedule schedule([] { return TimeDate().getTimestampSeconds(); }, true);
    return &schedule;
}

TaskSchedule::TaskSchedule(Clock clock, bool ownThread) : m_clock(std::move(clock)) {
    if (ownThread) m_thread = std::thread([this] { loop(); });
}

TaskSchedule::~TaskSchedule() {
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

int64_t TaskSchedule::addPeriodicTask(int64_t start, int64_t period, std::function<void()> task, int) {
    int64_t id = 0;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        id = ++m_lastId;
        m_tasks[id] = Task{start, period, std::make_shared<std::function<void()>>(std::move(task))};
    }
    m_wake.notify_all();
    return id;
}

void TaskSchedule::runDue() {
    const int64_t now = m_clock();
    // Tasks run after the lock is released, so they may add tasks themselves; the shared pointers
    // keep each function alive even when its entry is erased.
    std::vector<std::shared_ptr<std::function<void()>>> due;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (auto it = m_tasks.begin(); it != m_tasks.end();) {
            Task& task = it->second;
            if (task.next > now) {
                ++it;
                continue;
            }
            due.push_back(task.run);
            // A period of zero or less means a single run.
            if (task.period <= 0) {
                it = m_tasks.erase(it);
                continue;
            }
            // Missed runs are merged into one: with next 100, period 30 and now 165, next becomes
            // 190.
            task.next += ((now - task.next) / task.period + 1) * task.period;
            ++it;
        }
    }
    for (const auto& run : due)
        if (*run) (*run)();
}

void TaskSchedule::loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        lock.unlock();
        runDue();
        const int64_t now = m_clock();
        lock.lock();
        int64_t wait = kLongestWait;
        for (const auto& [id, task] : m_tasks) wait = std::min(wait, task.next - now);
        // m_stop is tested again because it may have been set while the lock was released.
        if (wait > 0 && !m_stop) m_wake.wait_for(lock, std::chrono::seconds(wait));
    }
}

}  // namespace utils
