// The controller's time: a stopwatch for job durations and the sleeper through which every
// wait, poll interval and timeout of the marking library passes, so tests can shorten them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

using MarkSleeper = std::function<void(unsigned ms)>;

// Milliseconds since the last start (construction counts as a start).
class MarkTimer {
public:
    MarkTimer() { start(); }
    void start() { m_start = std::chrono::steady_clock::now(); }
    int64_t count() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};
