#include "mark/marker/axisPulseTable.h"

AxisPulseTable& AxisPulseTable::instance() {
    static AxisPulseTable table;
    return table;
}

int64_t AxisPulseTable::position(const MarkControl* control, int32_t axisId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_pulses.find(Key(control, axisId));
    return it == m_pulses.end() ? 0 : it->second;
}

void AxisPulseTable::add(const MarkControl* control, int32_t axisId, int64_t pulses) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pulses[Key(control, axisId)] += pulses;
}

void AxisPulseTable::setHome(const MarkControl* control, int32_t axisId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pulses[Key(control, axisId)] = 0;
}

void AxisPulseTable::forget(const MarkControl* control) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pulses.erase(m_pulses.lower_bound(Key(control, INT32_MIN)), m_pulses.upper_bound(Key(control, INT32_MAX)));
}
