// The marker of ruler marking (mark type 15): scales whose ticks are spread along an extension
// axis. The design is split into ticks minSpace apart; at each tick the scanner marks the
// objects that belong to it, then the axis advances by one spacing. rType 1 drives a linear
// axis (spacing in mm), rType 2 and 3 a rotary one (spacing in degrees).
#pragma once

#include "mark/marker/staticDataMarker.h"

#include <vector>

class AxSupRulerMarker : public StaticDataMarker {
public:
    static constexpr int32_t kLinear = 1;
    static constexpr int32_t kRotary = 2;
    static constexpr int32_t kRotaryAcross = 3;  // rotary; mainDir also picks the centring direction

    AxSupRulerMarker() : StaticDataMarker(kMarkAxSupRuler) {}

    SdkError markData() override;
    // Appends to out the objects of list that belong to the tick and are not yet taken, and
    // marks them taken. 0x300019 for a null record.
    SdkError getTickMarkData(const AxSupRulerCtrlData* ctrl, const MarkDataList& list, int32_t tick,
                             MarkDataList& out);
    // Every object of the list, in order, moved by (dx, dy); the first failure ends it.
    virtual SdkError markShapesData(const MarkDataList& list, double dx, double dy);
    // Sizes the taken flags to an object count, none taken.
    void resetTaken(size_t objects) { m_taken.assign(objects, false); }

private:
    std::vector<bool> m_taken;  // per object of the job: already given to a tick
};
