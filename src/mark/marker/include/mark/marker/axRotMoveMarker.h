// The marker of rotary move marking (mark type 16): the scanner and one extension axis follow
// one planned path together. The scanner covers one direction of the design (X when
// nProjectType is 0), the axis the other. Line paths of the whole job become one way-point
// chain for the motion planner, sent after the walk as combined axis-and-scanner moves of the
// V7 command set; dot paths are marked at once, the axis stepping to each row of dots.
#pragma once

#include "mark/marker/staticDataMarker.h"

#include "param/axisParam.h"

#include <algorithm>
#include <vector>

class AxRotMoveMarker : public StaticDataMarker {
public:
    // Requested speed of the start way point when the first item has no unit path (mm/s).
    static constexpr double kStartSpeed = 20.0;

    AxRotMoveMarker() : StaticDataMarker(kMarkAxRotMove) {}

    // 0, or: 0x300019 (no mode record), 0x210001 (missing axis, a limit that is not positive
    // and finite, a pen without a positive speed), 0x300004 (the card lacks the V7 command
    // set), 0x250001 (more way points or moves than a plan holds), 3 (stopped while stepping
    // rows of dots), 0x300003 (a move the executor refused). Nothing is sent before the checks.
    SdkError markData() override;

private:
    SdkError checkJob(const AxRotMoveCtrlData& ctrl, const MarkDataList& list) const;
    SdkError markDotRows(const AxRotMoveCtrlData& ctrl, const UnitPath& unit, const MarkData& data);
    // One combined move: the axis by distance (mm, whole pulses sent, the fraction carried),
    // the scanner to the point (mm); an unchanged point without pulses sends nothing.
    SdkError sendMove(bool laserOn, bool changePower, const PointF2d& scanner, double distance, uint32_t timeUs,
                      float ratio);

    const AxRotMoveCtrlData* m_ctrl = nullptr;
    ExtAxisPar m_axis;
    float m_axisPos = 0;       // mm along the axis direction
    float m_pulseRest = 0;     // fraction of a pulse carried into the next move
    Point2dConcept<int> m_lastSent;
    float m_pulsesPerMm = 0;
};

// Stable sort by the element's bound: by y (ascending, or by y + height descending when
// reverse), else by x (ascending, or by x + width descending).
template <class T>
void doSortData(std::vector<T>& list, bool byY, bool reverse) {
    auto key = [&](const T& e) {
        const RectF2d& r = e.bound;
        if (byY) return reverse ? r.y + r.height : r.y;
        return reverse ? r.x + r.width : r.x;
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const T& a, const T& b) { return reverse ? key(a) > key(b) : key(a) < key(b); });
}
