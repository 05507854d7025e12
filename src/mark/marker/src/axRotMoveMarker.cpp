// Rotary move marking: the walk of the job into way points (dot rows marked on the way), the
// motion plan, and the combined moves it is sent as.
#include "mark/marker/axRotMoveMarker.h"

#include "mark/markErrors.h"
#include "mark/markMath.h"
#include "mark/marker/markerHost.h"
#include "mark/marker/motionPlanner.h"
#include "mark/marker/rotaryAxis.h"
#include "markLog.h"

#include "executor/calibFunc.h"
#include "param/calcUtil.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr const char* kLogSource = "axRotMoveMarker";

constexpr double kRowStepTime = 0.02;  // s: a step between dot rows runs at the speed reached in this time
constexpr double kMinSpeedStep = 1.0;  // mm/s
// Paths of these types are marked by markDotRows during the walk; the others become way points of
// the plan.
constexpr uint8_t kDotRowPaths[] = {2, 16, 17};

using NodeChain = std::unique_ptr<source_node_t, void (*)(source_node_t*)>;
using MoveChain = std::unique_ptr<motion_control_t, void (*)(motion_control_t*)>;

bool isDotRows(const PathData& path) {
    return std::find(std::begin(kDotRowPaths), std::end(kDotRowPaths), path.pathType) != std::end(kDotRowPaths);
}

// The speed hangs on the node as an optional value. A second request overwrites the first without
// a new allocation, so the last request for a node counts.
void requestSpeed(source_node_t* node, double speed) {
    if (node->speed != nullptr) *node->speed = speed;
    else node->speed = new double(speed);
}

// Every path of every unit as a unit of its own, with the unit's pen.
std::vector<UnitPath> pathsOf(const MarkData& data) {
    std::vector<UnitPath> out;
    for (const UnitPath& unit : data.units)
        for (const PathData& path : unit.paths) {
            UnitPath one;
            one.pen = unit.pen;
            CalcUtil::convertPath(path, one);
            out.push_back(std::move(one));
        }
    return out;
}

}  // namespace

// Refuses a job before anything is sent: limits that are not positive, filters that are not
// finite, pens that are missing or have no usable speed, and too many way points.
SdkError AxRotMoveMarker::checkJob(const AxRotMoveCtrlData& c, const MarkDataList& list) const {
    const bool limits = positiveFinite(c.fAccSpeed) && positiveFinite(c.fAccSpeedMotor) &&
                        positiveFinite(c.fAccSpeedScan) && positiveFinite(c.fSpeedMotor) && positiveFinite(c.fSpeedScan);
    const bool filters = std::isfinite(c.fSamePosFilter) && std::isfinite(c.fSharpArcFilter) && std::isfinite(c.fSpeedStep);
    if (!limits || !filters) {
        MARK_LOG(utils::kLogError).printf(
            "rotary move: accelerations %g, %g, %g and speeds %g, %g must be positive, filters %g, %g, %g finite",
            double(c.fAccSpeed), double(c.fAccSpeedMotor), double(c.fAccSpeedScan), double(c.fSpeedMotor),
            double(c.fSpeedScan), double(c.fSamePosFilter), double(c.fSharpArcFilter), double(c.fSpeedStep));
        return err::kIllegalParam;
    }
    size_t wayPoints = 2;  // the start, and the way back to the origin
    for (const MarkData& data : list)
        for (const UnitPath& unit : data.units) {
            PenParam pen;
            if (SdkError e = getPenParam(unit.pen, pen)) return e;
            // The run speed is requested for the plan's nodes and later divides the planned speed
            // to give the power ratio, so zero is refused.
            if (!positiveFinite(pen.runSpeed)) {
                MARK_LOG(utils::kLogError).printf("pen %d: speed %g must be positive", pen.penId, double(pen.runSpeed));
                return err::kIllegalParam;
            }
            // Rows of dots are marked during the walk and take no room in the plan.
            for (const PathData& path : unit.paths)
                if (!isDotRows(path)) wayPoints += path.points.size();
        }
    if (wayPoints > motionplan::kMaxRecords) {
        MARK_LOG(utils::kLogError).printf("rotary move: %zu way points, more than a plan holds", wayPoints);
        return err::kTooManyItems;
    }
    if (!isSimulateMark() && !m_control->isV7()) {
        MARK_LOG(utils::kLogError).printf("rotary move marking needs a card of the V7 command set");
        return markerr::kNeedsV7;
    }
    return 0;
}

// Runs in two stages. The walk marks dot rows at once and collects the other paths as way points;
// then decompose plans the motion through these points and the loop sends it move by move. Dot
// rows are therefore marked before the planned lines, wherever they stand in the job.
SdkError AxRotMoveMarker::markData() {
    m_ctrl = jobModeRecord<AxRotMoveCtrlData>(markCtrlData());
    if (m_ctrl == nullptr) return markerr::kBadExtParam;
    const AxRotMoveCtrlData& c = *m_ctrl;
    if (SdkError e = RotaryAxis::find(tolmParam(), c.axisId, m_axis)) return e;
    // A copy, because doSortData reorders it and the job's own list must keep its order.
    MarkDataList list = markDataList();
    if (SdkError e = checkJob(c, list)) return e;
    m_dataRect = getMarkDataRect(list);
    if (SdkError e = markDataStart()) return e;
    resetCurPenPar();
    if (SdkError e = moveToAbs(PointF2d(0, 0))) return e;

    const bool scannerOnX = c.nProjectType == 0;
    // Axis positions count from where the axis stands at the start of the job, and no fraction of
    // a pulse is carried over from an earlier one.
    m_axisPos = 0;
    m_pulseRest = 0;
    const int32_t half = tolmParam().galvoParam.nHalfRange;
    // Mid-range on both mirrors, so sendMove drops a first move that stays there and needs no
    // pulses.
    m_lastSent = Point2dConcept<int>(half, half);
    m_pulsesPerMm = float(m_axis.setting.pitchPulse) / m_axis.setting.screwPitch;

    motion_config_t config{};
    const axis_config_t scan{0, double(c.fAccSpeedScan), double(c.fSpeedScan)};
    const axis_config_t motor{0, double(c.fAccSpeedMotor), double(c.fSpeedMotor)};
    // Index 0 carries the limits of x and index 1 those of y; the scanner's limits go to whichever
    // direction it works in.
    config.axis[0] = scannerOnX ? scan : motor;
    config.axis[1] = scannerOnX ? motor : scan;
    config.acc = c.fAccSpeed;
    config.same_pos_filter = c.fSamePosFilter;
    config.sharp_arc_filter = c.fSharpArcFilter;
    // checkJob only asks for a finite step, so zero, negative and small values are raised here:
    // 0.2 becomes 1, while 5 stays 5.
    config.speed_step = std::max(kMinSpeedStep, double(c.fSpeedStep));

    MARK_LOG(utils::kLogDebug).printf("prepare nodes...");
    doSortData(list, scannerOnX, c.bSortRevt);
    // The owner of the chain by its head; start and last only point into it, so an early return
    // needs no clean-up of its own.
    NodeChain nodes(create_source_node(nullptr), free_source_node_t);
    source_node_t* start = nodes.get();
    start->pen = motionplan::kStartPen;
    double startSpeed = kStartSpeed;
    // A job without units keeps kStartSpeed; otherwise the start takes the speed of the first
    // unit's pen.
    if (!list.empty() && !list.front().units.empty()) {
        PenParam pen;
        if (SdkError e = getPenParam(list.front().units.front().pen, pen)) return e;
        startSpeed = pen.runSpeed;
    }
    requestSpeed(start, startSpeed);

    source_node_t* last = start;
    for (const MarkData& data : list) {
        if (!m_control->canMark()) break;
        std::vector<UnitPath> paths = pathsOf(data);
        doSortData(paths, scannerOnX, c.bSortRevt);
        for (const UnitPath& unit : paths) {
            PenParam pen;
            if (SdkError e = getPenParam(unit.pen, pen)) return e;
            // The jump into the path and the path itself run at the pen's speed.
            requestSpeed(last, pen.runSpeed);
            const PathData& path = unit.paths.front();
            if (isDotRows(path)) {
                if (SdkError e = markDotRows(c, unit, data)) return e;
            } else {
                last = sourceNode(last, path, unit.pen);
            }
        }
    }
    if (c.bToZero) last = create_source_node(last);
    // Set only after the walk, because dot rows may have moved both the scanner and the axis since
    // the start node was made. The plan has to begin where they stand now.
    start->x = scannerOnX ? m_position->current.x : double(m_axisPos);
    start->y = scannerOnX ? double(m_axisPos) : m_position->current.y;

    MARK_LOG(utils::kLogDebug).printf("start decompose...");
    SdkError planned = 0;
    MoveChain moves(decompose(nodes.get(), config, planned), free_motion_control_t);
    if (!moves) return planned != 0 ? planned : err::kFailed;
    MARK_LOG(utils::kLogDebug).printf("decompose finish.");

    // A record holds the type, pen, speed and time of the move that ends at the next record's
    // position. The last record is thus only a target, and the loop stops before it.
    for (const motion_control_t* k = moves.get(); k->next != nullptr && m_control->canMark(); k = k->next) {
        const motion_control_t* m = k->next;
        const PointF2d scanner = scannerOnX ? PointF2d(m->x, 0) : PointF2d(0, m->y);
        const double target = scannerOnX ? m->y : m->x;
        const bool laserOn = k->type == 1 && !isRedMark();
        // The pen is sent only for moves with the laser on, and only when it changes.
        if (laserOn && int32_t(k->pen) != m_curPenPar.penId) {
            if (SdkError e = sendPenParam(uint8_t(k->pen))) return e;
        }
        // The share of the pen's speed that this move reaches: 250 mm/s with a pen of 500 gives
        // 0.5. Without bChangePower the ratio is 0.
        const float ratio = c.bChangePower ? float(k->speed / double(m_curPenPar.runSpeed)) : 0.0f;
        m_control->addMarkTime(k->time_us);
        if (SdkError e = sendMove(laserOn, c.bChangePower, scanner, target - double(m_axisPos), uint32_t(k->time_us), ratio))
            return e;
        m_axisPos = float(target);
    }
    MARK_LOG(utils::kLogDebug).printf("cmd send finish.");
    finishPass(true);
    return 0;
}

// The dots of a path by rows along the axis, nearest row first: the axis steps to a row with
// the scanner standing, then the scanner marks the row.
SdkError AxRotMoveMarker::markDotRows(const AxRotMoveCtrlData& c, const UnitPath& unit, const MarkData& data) {
    const bool scannerOnX = c.nProjectType == 0;
    const PathData& path = unit.paths.front();
    // Dots share a row only when their axis coordinate is the same in single precision: 5.0 and
    // 5.001 make two rows. The map hands the rows out by rising coordinate.
    std::map<float, PathData> rows;
    for (const MPointF2d& p : path.points) {
        const float row = float(scannerOnX ? p.y : p.x);
        PathData& r = rows[row];
        r.pathType = path.pathType;
        // The coordinate along the axis becomes 0, because the axis brings the row under the
        // scanner.
        r.points.emplace_back(scannerOnX ? p.x : 0.0, scannerOnX ? 0.0 : p.y, p.gray);
    }
    for (auto& [row, dots] : rows) {
        if (!m_control->canMark()) return err::kUserCancel;
        int32_t t = 0;
        // Microseconds for the step: 2 mm at 1000 mm/s2 runs at 1000 * 0.02 = 20 mm/s and takes
        // 100000. A time that does not fit 32 bits is refused.
        if (!truncateToInt32(std::fabs(double(row - m_axisPos)) / (double(c.fAccSpeedMotor) * kRowStepTime) * 1000000.0, t)) {
            MARK_LOG(utils::kLogError).printf("a step of %g mm to a row of dots has no time", double(row - m_axisPos));
            return err::kIllegalParam;
        }
        m_control->addMarkTime(t);
        if (SdkError e = sendMove(false, false, m_position->current, double(row - m_axisPos), uint32_t(t), 0)) return e;
        m_axisPos = row;
        if (dots.points.empty()) continue;
        MarkData rowData;
        UnitPath rowUnit;
        rowUnit.pen = unit.pen;
        rowUnit.paths.push_back(std::move(dots));
        rowData.units.push_back(std::move(rowUnit));
        rowData.info = data.info;
        markPathData(rowData);  // a row that cannot be marked does not stop the job
    }
    return 0;
}

// Turns a distance into whole pulses and keeps the fraction for the next move, so short moves do
// not add up to an error. At 10 pulses per mm two moves of 0.25 mm send 2 pulses with 0.5 kept,
// then 3 with 0 kept.
SdkError AxRotMoveMarker::sendMove(bool laserOn, bool changePower, const PointF2d& scanner, double distance,
                                   uint32_t timeUs, float ratio) {
    const double c = distance * double(m_pulsesPerMm) + double(m_pulseRest);
    int32_t pulses = 0;
    if (!truncateToInt32(c, pulses)) {
        MARK_LOG(utils::kLogError).printf("axis %d: no pulse count for %g mm", m_axis.setting.axisId, distance);
        return err::kIllegalParam;
    }
    m_pulseRest = float(c - pulses);
    Point2dConcept<int> galvo;
    if (!CalibFunc::LP2DPEX(kMarkAxRotMove, scanner, galvo, tolmParam().galvoParam, tolmParam().redParam, isRedMark(),
                            nullptr))
        return markerr::kExecutorFailed;
    // Nothing would move, so nothing is sent; the fraction of a pulse is already stored and counts
    // in the next move.
    if (galvo == m_lastSent && pulses == 0) return 0;
    // A negative count flips the direction set for the axis: with bRevRot set, -5 pulses go out as
    // 5 not reversed.
    const bool reverse = m_axis.setting.bRevRot != (pulses < 0);
    // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart in 32 bits.
    const uint32_t count = pulses < 0 ? uint32_t(-int64_t(pulses)) : uint32_t(pulses);
    if (SdkError e = m_control->sendAxisFollow(m_axis.setting.axisId, count, reverse, m_ctrl->nProjectType == 0,
                                               laserOn, galvo, timeUs, changePower, ratio, m_curPenPar))
        return e;
    m_lastSent = galvo;
    return 0;
}
