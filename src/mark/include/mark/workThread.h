// A worker thread that runs one stored function once per start; the controller keeps three
// (heartbeat, mark job, IO monitor). The function polls shouldStop() of its own thread.
#pragma once

#include "utils/thread.h"

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

template <class Result>
class WorkThread : public utils::Thread {
public:
    using Function = std::function<Result()>;

    explicit WorkThread(Function function = Function()) : m_function(std::move(function)) {}
    ~WorkThread() override { stopAndJoin(); }

    // Whether the caller is this thread's running function.
    bool isCurrent() const { return isRunning() && m_runId.load() == std::this_thread::get_id(); }

protected:
    void run() override {
        m_runId.store(std::this_thread::get_id());
        if (m_function) m_function();
    }

private:
    Function m_function;
    std::atomic<std::thread::id> m_runId{};
};
