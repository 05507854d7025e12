// Where each extension axis stands, in pulses sent since its last homing: the reference of the
// absolute moves of axis items. It outlives the markers of a job (each job makes a new marker)
// and every controller (it is never destroyed), and is keyed by controller and axis id, so two
// cards with an axis of the same id keep their own references. Its lock guards the table; one
// controller's entries are only used by that controller's job thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

class MarkerHost;

class AxisPulseTable {
public:
    static AxisPulseTable& instance();

    // Pulses sent to the axis since its last homing (0 when none were).
    int64_t position(const MarkerHost* control, int32_t axisId) const;
    void add(const MarkerHost* control, int32_t axisId, int64_t pulses);
    void setHome(const MarkerHost* control, int32_t axisId);
    // Drops every axis of a controller that goes away.
    void forget(const MarkerHost* control);

private:
    using Key = std::pair<const MarkerHost*, int32_t>;
    mutable std::mutex m_mutex;
    std::map<Key, int64_t> m_pulses;
};
