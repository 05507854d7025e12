// Trigger bookkeeping of fly marking: how many marks one trigger of the line starts, where the
// current group stands, and what each mark of a group does (start absolutely, open or close the
// fly compensation, count the piece).
#pragma once

#include <cstdint>

struct FlyTrigData {
    int32_t onceTrigMarkNum = 1;       // marks per trigger
    bool eachMarkIndependent = false;  // every mark of a group starts absolutely
    bool countOnce = false;            // the card counts a whole group once
};

class FlyTrigMgr {
public:
    FlyTrigMgr() { reset(); }
    void reset();

    // Values below 2 mean one mark per trigger; a new group size restarts the group.
    int32_t setOnceTrigMarkNum(int32_t marks);
    // Copies the settings; the position in the group stays.
    void setTrigData(const FlyTrigData& data);
    // The marks left in the group, counting this one (a group of 3 counts 3, 2, 1, 3, ...);
    // the group starts over after its last mark.
    int32_t countMark();

    bool trigMultiMarkIsValid() const { return m_data.onceTrigMarkNum > 1; }
    bool isOnceTrigFirstMark() const { return m_remaining == m_data.onceTrigMarkNum; }
    bool isOnceTrigLastMark() const { return m_remaining < 2; }
    bool isMultiMarkCountOnce() const { return m_data.countOnce && m_data.onceTrigMarkNum >= 2; }
    bool needCountOnce() const { return !m_data.countOnce || m_remaining < 2; }
    bool needAbsStart() const { return m_absStart && (m_data.eachMarkIndependent || isOnceTrigFirstMark()); }
    bool needOpenFlyCompen() const { return needAbsStart(); }
    bool needCloseFlyCompen() const { return m_data.eachMarkIndependent || m_remaining < 2; }

    const FlyTrigData& data() const { return m_data; }
    int32_t remaining() const { return m_remaining; }
    bool absStart() const { return m_absStart; }
    void setAbsStart(bool on) { m_absStart = on; }

private:
    FlyTrigData m_data;
    int32_t m_remaining = 1;
    bool m_absStart = false;
};
