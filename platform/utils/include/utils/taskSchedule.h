// Periodic tasks run on the scheduler's own thread: first at a start time, then once every
// period. Times are whole seconds since the epoch, read from the scheduler's clock.
#pragma once

#include "utils/nonCopyable.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace utils {

class TaskSchedule : NonCopyable {
public:
    using Clock = std::function<int64_t()>;

    // The process-wide scheduler on the system clock, running its tasks on its own thread.
    static TaskSchedule* instance();

    // A scheduler on clock. Without a thread of its own, tasks run only when runDue is called.
    TaskSchedule(Clock clock, bool ownThread);
    // Stops the thread, waiting for a task that is running.
    ~TaskSchedule();

    // Runs task first at start, then every period seconds (a period of 0 or less: once).
    // flags is reserved and must be 0. Returns the task's id, above 0.
    int64_t addPeriodicTask(int64_t start, int64_t period, std::function<void()> task, int flags);

    // Runs, in the order added, each task whose time has come, once, with no lock held; a
    // task whose time passed several periods ago runs once and is next due at its first
    // time after now.
    void runDue();

private:
    struct Task {
        int64_t next;
        int64_t period;
        std::shared_ptr<std::function<void()>> run;
    };

    void loop();

    Clock m_clock;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<int64_t, Task> m_tasks;
    int64_t m_lastId = 0;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace utils
