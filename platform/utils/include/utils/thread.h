// A worker thread object: derive, override run(), poll shouldStop() there; start and stop from outside.
#pragma once

#include "utils/nonCopyable.h"

#include <atomic>
#include <thread>

namespace utils {

class Thread : NonCopyable {
public:
    Thread() = default;
    // Joins a thread still running. A derived class must call stopAndJoin() in its own destructor:
    // by the time this one runs, the derived part that run() uses is already gone.
    virtual ~Thread();

    // false when the thread is already running or cannot be created.
    bool start();
    // Asks run() to return; does not wait.
    void stop();
    // Asks run() to return and waits for it. Safe to call when not running; not from run() itself.
    void stopAndJoin();
    bool shouldStop() const { return m_stop.load(std::memory_order_acquire); }
    bool isRunning() const { return m_running.load(std::memory_order_acquire); }

    static void sleep(unsigned ms);

protected:
    virtual void run() {}

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
};

}  // namespace utils
