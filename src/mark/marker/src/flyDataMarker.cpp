#include "mark/marker/flyDataMarker.h"

#include "mark/marker/markerHost.h"

namespace {

constexpr double kEdgeX = 1000.0;     // mm: where a part enters in fly mode 2
constexpr float kStandingSpeed = 0.001f;  // mm/s: slower is standing still

}  // namespace

FlyMarkSettings FlyDataMarker::settings() const { return m_control->flySettings(); }

bool FlyDataMarker::isStaticMark() const {
    const FlyMarkSettings s = settings();
    return s.speedMode == 2 || (s.speedMode == 1 && s.speed < kStandingSpeed);
}

// The origin follows the part: its reference edge (the data's left edge on a forward line, the
// right edge otherwise) goes to the start point or the field edge.
SdkError FlyDataMarker::markDataStart() {
    const FlyMarkSettings s = settings();
    m_trig.setOnceTrigMarkNum(s.trig.onceTrigMarkNum);  // a new group size restarts the group
    FlyTrigData trig = s.trig;
    trig.onceTrigMarkNum = m_trig.data().onceTrigMarkNum;
    m_trig.setTrigData(trig);
    m_trig.setAbsStart(true);
    m_position->origin = PointF2d(0, 0);
    if (s.flyMode == 0 || (s.flyMode == 2 && isStaticMark())) return 0;
    const double reference = m_dataRect.x + (s.forward ? 0.0 : m_dataRect.width);
    const double startX = s.flyMode == 1 ? s.startPoint.x : (s.forward ? kEdgeX : -kEdgeX);
    const double y = s.flyMode == 1 ? s.startPoint.y - (m_dataRect.y + m_dataRect.height / 2) : 0.0;
    m_position->origin = PointF2d(float(startX - reference), float(y));
    return 0;
}

SdkError FlyDataMarker::markDataEnd() {
    if (isRedMark()) return 0;
    const IOParam& io = tolmParam().ioParam;
    m_control->sendOnceLeakMoState(false);
    m_control->sendGpoPulse(io.markEndGpo);
    m_control->sendGpoState(io.markLightGpo, false);
    if (m_trig.needCountOnce()) m_control->sendMarkCount();
    m_trig.countMark();
    return 0;
}

void FlyDataMarker::afterFirstMove() {
    if (isRedMark()) return;
    if (m_trig.isOnceTrigFirstMark() && settings().waitTrigger) sendTriggerWait();
    m_control->sendGpoState(tolmParam().ioParam.markLightGpo, true);
    m_control->sendOnceLeakMoState(true);
}


// Only the first move of a group (or of every mark, when each is independent) is absolute.
SdkError FlyDataMarker::doMoveToPoint(const PointF2d& p) {
    SdkError e = 0;
    if (!m_trig.needAbsStart()) {
        e = moveToAbsByRel(p);
    } else {
        e = moveToAbs(p);
        if (e == 0) afterFirstMove();
    }
    m_trig.setAbsStart(false);
    return e;
}

SdkError FlyDataMarker::doLineToPoint(const PointF2d& p, int duration, int delay) {
    const PointF2d& from = m_position->current;
    if (SdkError e = m_control->lineToRel(PointF2d(p.x - from.x, p.y - from.y), duration, delay)) return e;
    m_position->current = p;
    return 0;
}
