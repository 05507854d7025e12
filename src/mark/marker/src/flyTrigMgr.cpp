/*
 * Counts down the marks of one trigger group and refills the count after the last.
 */
#include "mark/marker/flyTrigMgr.h"

void FlyTrigMgr::reset() {
    m_data = FlyTrigData();
    m_remaining = 1;
    m_absStart = false;
}

int32_t FlyTrigMgr::setOnceTrigMarkNum(int32_t marks) {
    if (marks < 2) marks = 1;
    if (marks != m_data.onceTrigMarkNum) {
        m_data.onceTrigMarkNum = marks;
        m_remaining = marks;
    }
    return marks;
}

// Leaves m_remaining alone, so a changed group size must go through setOnceTrigMarkNum first.
void FlyTrigMgr::setTrigData(const FlyTrigData& data) { m_data = data; }

int32_t FlyTrigMgr::countMark() {
    const int32_t left = m_remaining;
    // With a group of 3, calls return 3, 2, 1, then 3 again.
    if (left <= 1) m_remaining = m_data.onceTrigMarkNum;
    else --m_remaining;
    return left;
}
