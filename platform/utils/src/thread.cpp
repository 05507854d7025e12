// Worker thread base on std::thread.
#include "utils/thread.h"

#include <chrono>
#include <system_error>

namespace utils {

Thread::~Thread() { stopAndJoin(); }

// Returns false while a run is still active. A std::thread must be joined before it is assigned
// again, or the program is terminated.
bool Thread::start() {
    if (m_thread.joinable()) {
        if (m_running.load(std::memory_order_acquire)) return false;
        m_thread.join();  // a finished run that nobody joined yet
    }
    m_stop.store(false, std::memory_order_release);
    // Set before the thread exists, so that a very short run cannot clear the flag first and then
    // have it set again.
    m_running.store(true, std::memory_order_release);
    try {
        m_thread = std::thread([this] {
            run();
            m_running.store(false, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        m_running.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

void Thread::stop() { m_stop.store(true, std::memory_order_release); }

void Thread::stopAndJoin() {
    stop();
    // A thread cannot join itself, so a call from within run() only requests the stop.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

void Thread::sleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace utils
