// An axis move that blocks its worker until it is stopped (or blocking is switched off),
// recording what it was asked; while it lives it replaces the move, the stop and the device
// check of every axis dialog.
#pragma once

#include "axismark/AxisMoveTask.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace axismark_test {

// Installs three lambdas in the static hooks of AxisMoveTask and coordinates them with the test
// through one mutex and one condition variable. The move lambda records its arguments, announces
// its entry and sleeps until a stop or setBlocking(false) wakes it, while the accessors read the
// same state under the lock. Two of the lambdas hold this object's address, so it has to outlive
// any worker still inside a move.
class BlockingMove {
public:
    BlockingMove()
    {
        AxisMoveTask::setDeviceCheck([] { return true; });
        AxisMoveTask::setMoveFunction([this](const ExtAxisPar& axis, int pulses) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_pulses.push_back(pulses);
            m_axisId = axis.setting.axisId;
            m_mvMode = axis.mvMode;
            m_entered = true;
            m_changed.notify_all();
            // The wait releases the mutex, so the stop function and the accessors can get in
            // meanwhile. The stop flag is never cleared: a later move on the same object returns
            // at once.
            m_changed.wait(lock, [this] { return m_stopped || !m_blocking; });
            m_returned = true;
            return 0;
        });
        AxisMoveTask::setStopFunction([this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_stops;
            m_stopped = true;
            m_changed.notify_all();
        });
    }
    ~BlockingMove()
    {
        AxisMoveTask::setMoveFunction({});
        AxisMoveTask::setStopFunction({});
        AxisMoveTask::setDeviceCheck({});
    }
    void setBlocking(bool blocking)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_blocking = blocking;
        m_changed.notify_all();
    }
    bool waitEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // An entry before this call still counts, since the flag stays set; false means 30 seconds
        // passed without a move.
        return m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_entered; });
    }
    std::vector<int> pulses()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pulses;
    }
    int stops()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stops;
    }
    int mvMode()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_mvMode;
    }
    bool returned()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_returned;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_pulses;
    int m_axisId = -1;
    int m_mvMode = -1;
    int m_stops = 0;
    bool m_entered = false;
    bool m_stopped = false;
    bool m_blocking = true;
    bool m_returned = false;
};

}  // namespace axismark_test
