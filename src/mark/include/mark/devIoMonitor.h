// IO monitors: hooks on the card's inputs (ports 0..4095) or its laser alarm state (port 4096)
// that the controller's IO-monitor thread walks every 10 ms. No part of the system installs
// one; the thread then only keeps the input state current.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class MarkControl;

class DevIoMonitorBase {
public:
    static constexpr uint32_t kLastInputPort = 4095;
    static constexpr uint32_t kLaserStatePort = 4096;

    virtual ~DevIoMonitorBase() = default;
    // Called with the masked old and new values; true asks for execute().
    virtual bool checkState(MarkControl* control, uint64_t oldValue, uint64_t newValue) = 0;
    // Called only when the masked values differ.
    virtual bool checkChange(MarkControl* control, uint64_t oldValue, uint64_t newValue) = 0;
    virtual void execute(MarkControl* control) = 0;

    uint64_t mask = 0;  // 0: the monitor is skipped
    uint32_t port = 0;
};

struct DevIoMonitorMgr {
    std::vector<std::shared_ptr<DevIoMonitorBase>> monitors;
    std::atomic<bool> enabled{true};
    std::atomic<bool> busy{false};  // set while the IO thread walks the list
};
