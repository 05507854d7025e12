// Where each extension axis stands, per controller and axis id.
#include "mark/marker/axisPulseTable.h"

// Never destroyed: controllers forget their axes when they go, and the last of them may go
// after static destruction has begun (the input supervision's stop relay lets go of clients on a
// thread of its own while the program ends).
AxisPulseTable& AxisPulseTable::instance() {
    static AxisPulseTable* const table = new AxisPulseTable;
    return *table;
}

int64_t AxisPulseTable::position(const MarkerHost* control, int32_t axisId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_pulses.find(Key(control, axisId));
    return it == m_pulses.end() ? 0 : it->second;
}

void AxisPulseTable::add(const MarkerHost* control, int32_t axisId, int64_t pulses) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pulses[Key(control, axisId)] += pulses;
}

void AxisPulseTable::setHome(const MarkerHost* control, int32_t axisId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pulses[Key(control, axisId)] = 0;
}

void AxisPulseTable::forget(const MarkerHost* control) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pulses.erase(m_pulses.lower_bound(Key(control, INT32_MIN)), m_pulses.upper_bound(Key(control, INT32_MAX)));
}
