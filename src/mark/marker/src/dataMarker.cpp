// The walk of a pass: items in order, each either a special item (delay, output, input wait,
// axis move), a picture or path data grouped by pen; pen switching; the frame of a red-light
// preview. The moves and lines themselves are in dataMarkerMotion.cpp.
#include "mark/marker/dataMarker.h"

#include "mark/levelPorts.h"
#include "mark/markErrors.h"
#include "mark/markMath.h"
#include "mark/marker/axisPulseTable.h"
#include "mark/marker/markerHost.h"
#include "markLog.h"


#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr const char* kLogSource = "dataMarker";

constexpr unsigned kInputPollMs = 10;
constexpr unsigned short kPowerSettleUs = 20;  // wait after a power change of a picture dot
constexpr float kDegreesPerTurn = 360.0f;

// A wait or delay of a negative length waits for nothing (as unsigned it would wait for hours).
unsigned nonNegative(int32_t us) { return us > 0 ? unsigned(us) : 0u; }

}  // namespace

DataMarker::DataMarker(int markType) : m_markType(markType) {}

DataMarker::~DataMarker() = default;

// The position pointer belongs to the controller and changes with it; a null controller clears
// both and is reported as kNoController.
SdkError DataMarker::setControl(MarkerHost* control) {
    m_control = control;
    m_position = control ? control->getMarkPosition() : nullptr;
    return getControl() ? 0 : markerr::kNoController;
}

// For the start of a job: the next move has to be a jump, and no pen counts as sent. Pen ids come
// in as uint8_t, so -1 matches none of them.
void DataMarker::markInit() {
    m_forceJump = true;
    m_curPenPar.penId = -1;
}

void DataMarker::resetCurPenPar() { m_curPenPar.penId = -1; }

// These accessors follow m_control and its pointers without a test, so setControl must have
// succeeded before they are used.
const MarkDataList& DataMarker::markDataList() const { return m_control->markDataList(); }
bool DataMarker::isRedMark() const { return m_control->isRedMark(); }
bool DataMarker::isSimulateMark() const { return m_control->isSimulateMark(); }
const TolmParam& DataMarker::tolmParam() const { return *m_control->getTolmParam(); }
const PenArray& DataMarker::penArray() const { return *m_control->getPenParam(); }
const MarkCtrlData& DataMarker::markCtrlData() const { return *m_control->getMarkCtrlData(); }

// ---- a pass ----

SdkError DataMarker::markData() {
    if (getControl() == nullptr) return markerr::kNoController;
    const MarkDataList& list = markDataList();
    m_dataRect = getMarkDataRect(list);
    if (SdkError e = markDataStart()) return e;
    // A preview that outlines the job traces only its frame.
    if (isRedMark() && tolmParam().redParam.outlineType == 0) return markRect(m_dataRect);
    for (const MarkData& data : list) {
        // A stop leaves the loop and not the method, so markDataEnd still switches the light
        // output off.
        if (!m_control->canMark()) break;
        if (SdkError e = markOneShapeData(data)) return e;
    }
    return markDataEnd();
}

// The trigger wait goes out first, so that the light and the laser state follow it. Preview and
// simulation leave the outputs alone.
SdkError DataMarker::markDataStart() {
    if (isSimulateMark() || isRedMark()) return 0;
    sendTriggerWait();
    m_control->sendGpoState(tolmParam().ioParam.markLightGpo, true);
    m_control->sendOnceLeakMoState(true);
    return 0;
}

// Undoes markDataStart, then adds the end pulse and the count. Preview and simulation return
// first, so they are not counted as marked parts.
SdkError DataMarker::markDataEnd() {
    if (isSimulateMark() || isRedMark()) return 0;
    const IOParam& io = tolmParam().ioParam;
    m_control->sendOnceLeakMoState(false);
    m_control->sendGpoPulse(io.markEndGpo);
    m_control->sendGpoState(io.markLightGpo, false);
    m_control->sendMarkCount();
    return 0;
}

// An object without a record has type 0 and is treated as plain path data.
int32_t DataMarker::getDataInfoType(const MarkData& data) const {
    const MarkDataInfo* info = data.dataInfo();
    return info ? info->type : 0;
}

SdkError DataMarker::markOneShapeData(const MarkData& data) {
    // kNotSpecialData is a signal and not a failure: the object is then marked as path data. Any
    // other result, success included, is final.
    const SdkError special = markSpecialData(data);
    if (special == markerr::kNotSpecialData) return markPathData(data);
    return special;
}

// Offsets below kNullOffset count as none, which saves copying the object. Otherwise a copy is
// moved, so the job's list stays as it is; only the points shift, the bound does not.
SdkError DataMarker::markOneShapeData(const MarkData& data, double dx, double dy) {
    if (std::fabs(dx) < kNullOffset) dx = 0;
    if (std::fabs(dy) < kNullOffset) dy = 0;
    if (data.units.empty() || (dx == 0 && dy == 0)) return markOneShapeData(data);
    MarkData moved = data;
    for (UnitPath& unit : moved.units)
        for (PathData& path : unit.paths)
            for (MPointF2d& p : path.points) {
                p.x += dx;
                p.y += dy;
            }
    return markOneShapeData(moved);
}

// ---- special items ----

SdkError DataMarker::markSpecialData(const MarkData& data) {
    const MarkDataInfo* info = data.dataInfo();
    // The unsigned comparison turns a negative type into a very large one, so it counts as special
    // and ends in the error below instead of being marked as a path.
    if (info == nullptr || uint32_t(info->type) < uint32_t(kInfoTimer)) return markerr::kNotSpecialData;
    // Preview and simulation skip delays, outputs, input waits and axis moves, and report success
    // so that the pass goes on.
    if (isRedMark() || isSimulateMark()) return 0;
    switch (info->type) {
        case kInfoTimer:
            // The type number and the class of the record must agree; if the cast fails, the item
            // falls through to the error below.
            if (auto timer = dynamic_cast<const MarkDataInfoTimer*>(info)) return markDelayTimer(*timer);
            break;
        case kInfoGpo:
            if (auto gpo = dynamic_cast<const MarkDataInfoGpo*>(info)) return markOutport(*gpo);
            break;
        case kInfoGpi:
            if (auto gpi = dynamic_cast<const MarkDataInfoGpi*>(info)) return markInport(*gpi);
            break;
        case kInfoAxis:
            if (auto axis = dynamic_cast<const MarkDataInfoAxis*>(info)) return markExtAxis(*axis);
            break;
        default:
            break;
    }
    MARK_LOG(utils::kLogError).printf("Unkown data type:%d", info->type);
    return markerr::kBadSpecialType;
}

SdkError DataMarker::markDelayTimer(const MarkDataInfoTimer& timer) {
    // Milliseconds to microseconds, in 64 bits so that the product cannot wrap: 5 gives 5000,
    // while 5000000 would give 5000000000 and is held at 4294967295.
    const uint64_t us = uint64_t(nonNegative(timer.delay)) * 1000;
    return m_control->sendDelayTime(unsigned(std::min<uint64_t>(us, UINT32_MAX)));
}

SdkError DataMarker::markOutport(const MarkDataInfoGpo& gpo) {
    const OutputParam& out = gpo.output;
    // The mask mode addresses its outputs by bits, so the index is checked only after it.
    if (out.mode == OutputParam::kModeMask) return m_control->sendGpoMaskValue(out.mask, out.value);
    if (out.index < 0) {
        MARK_LOG(utils::kLogError).printf("gpo index:%d is wrong", out.index);
        return err::kIllegalParam;
    }
    if (!out.pulse) return m_control->sendGpoValue(unsigned(out.index), out.level);
    GpoPar pulse;
    pulse.bEnable = true;
    pulse.index = out.index;
    pulse.bLevel = out.level;
    pulse.outTime = uint32_t(out.pulseTime);
    pulse.delayMode = 1;
    pulse.delayValue = 0;
    return m_control->sendGpoPulse(pulse);
}

// Offline, the wait goes into the stored job; online, the queued work runs first and the inputs
// are then watched here, with the waiting state shown meanwhile.
SdkError DataMarker::markInport(const MarkDataInfoGpi& gpi) {
    const std::vector<GpiPar>& inputs = gpi.input.inputs;
    if (inputs.empty()) return 0;
    if (m_control->isOfflineMark()) {
        uint32_t mask = 0, value = 0;
        uint16_t filter = 0;
        for (const GpiPar& in : inputs) {
            if (!markio::isLevelInput(in)) continue;
            // One bit per input: input 2 wanted high and input 5 wanted low give mask 36 and value
            // 4.
            mask |= 1u << in.index;
            if (in.bLevel) value |= 1u << in.index;
            // The stored wait has a single filter time, so the longest one asked for is used.
            filter = std::max(filter, uint16_t(in.fliterTime));
        }
        return m_control->sendInputWait(mask, value, filter);
    }
    // The work queued so far must be done before the inputs are watched, or the wait would overlap
    // marking that is still running.
    m_control->sendCmdlist();
    m_control->waitForFinish();
    for (const GpiPar& in : inputs) m_control->setGpiFilter(in);
    bool waiting = false;
    while (m_control->canMark()) {
        unsigned long long bits = 0;
        m_control->getGpiState(bits);
        const bool match = std::all_of(inputs.begin(), inputs.end(), [&](const GpiPar& in) {
            // Inputs that are not level inputs count as met, as they are left out of the offline
            // mask; a list of nothing else ends the wait at once.
            return !markio::isLevelInput(in) || (((bits >> in.index) & 1) != 0) == in.bLevel;
        });
        if (match) break;
        // The waiting state is set once, at the first look that does not match; inputs that
        // already fit show no message.
        if (!waiting) {
            waiting = true;
            m_control->setJobState(kMarkWaitInput, gpi.input.showMessage ? gpi.input.message.c_str() : nullptr);
        }
        m_control->pause(kInputPollMs);
        m_control->updateDevBaseState(true);
    }
    // After a stop the state is left alone, so a stopped job is not shown as marking again.
    if (m_control->canMark()) m_control->setJobState(kMarkMarking, nullptr);
    return 0;
}

// An absolute move goes by the difference to where the axis stands since its last homing.
SdkError DataMarker::markExtAxis(const MarkDataInfoAxis& item) {
    const AxisEntityParam& a = item.axis;
    const ExtAxisParArray& axes = tolmParam().axParArray;
    auto axis = std::find_if(axes.begin(), axes.end(), [&](const ExtAxisPar& p) { return p.setting.axisId == a.axisId; });
    if (axis == axes.end()) {
        MARK_LOG(utils::kLogError).printf("axis id:%d is wrong", a.axisId);
        return err::kIllegalParam;
    }
    AxisPulseTable& table = AxisPulseTable::instance();
    if (a.homing) {
        if (SdkError e = m_control->sendAxisZero(axis->setting, axis->runData)) return e;
    } else {
        const AxisSetting& s = axis->setting;
        // A distance in pulses is used as it stands. At 3200 pulses a turn, 5 mm on a screw pitch
        // of 10 mm make 1600 pulses and 90 degrees make 800.
        float pulses = a.distance;
        if (a.unit == AxisEntityParam::kUnitMillimetre) pulses = a.distance * float(s.pitchPulse) / s.screwPitch;
        else if (a.unit != AxisEntityParam::kUnitPulse) pulses = a.distance * float(s.pitchPulse) / kDegreesPerTurn;
        int32_t count = 0;
        if (!truncateToInt32(double(pulses), count)) {
            MARK_LOG(utils::kLogError).printf("axis id:%d: no pulse count for %g (screw pitch %g)", a.axisId,
                                              double(a.distance), double(s.screwPitch));
            return err::kIllegalParam;
        }
        int64_t move = count;
        // With a target of 1500 and the axis at 1000 the move is 500. The difference can leave the
        // 32-bit range although both values fit, hence the 64-bit sum and the range test after it.
        if (!a.relative) move -= table.position(m_control, a.axisId);
        if (move < INT32_MIN || move > INT32_MAX) {
            MARK_LOG(utils::kLogError).printf("axis id:%d: move of %lld pulses", a.axisId, (long long)move);
            return err::kIllegalParam;
        }
        if (SdkError e = m_control->sendAxisMovePulse(axis->setting, axis->runData, int(move))) return e;
        // Booked only once the move was accepted, so a refused one does not shift the next
        // absolute move.
        table.add(m_control, a.axisId, move);
    }
    m_control->sendDelayTime(1);
    m_control->sendCmdlist();
    m_control->waitForFinish();
    // Home is recorded after the wait, when the queued homing has run.
    if (a.homing) table.setHome(m_control, a.axisId);
    return 0;
}

// Grey dots: each at the power the map gives its grey level (not in red light or simulation),
// at the dot time or at the pitch of the dots at marking speed.
SdkError DataMarker::markImageData(const MarkData& data) {
    const auto* image = dynamic_cast<const MarkDataInfoImage*>(data.info.get());
    if (image == nullptr) return markerr::kNoImageRecord;
    // A grey map applies in dot mode only with a segment method up to 1; without it each dot gets
    // the pen's power.
    const bool mapPower = !isRedMark() && !isSimulateMark() && image->powerMapEnable &&
                          (!image->dotMode || image->segmentMethod <= 1);
    for (const UnitPath& unit : data.units) {
        if (!m_control->canMark()) break;
        if (SdkError e = sendPenParam(unit.pen)) return e;
        int dotTime = image->dotTime;
        // Outside dot mode a dot lasts as long as the beam needs for one pitch: 0.1 mm at 500 mm/s
        // is 200 microseconds. The first path with two points sets it for the whole unit; without
        // such a path or a usable speed the picture's own dot time stays.
        if (!image->dotMode && m_curPenPar.runSpeed > 0 && std::isfinite(m_curPenPar.runSpeed)) {
            auto pitch = std::find_if(unit.paths.begin(), unit.paths.end(),
                                      [](const PathData& p) { return p.points.size() >= 2; });
            if (pitch != unit.paths.end()) {
                const MPointF2d& a = pitch->points[0];
                const MPointF2d& b = pitch->points[1];
                int32_t t = 0;
                if (!truncateToInt32(std::hypot(b.x - a.x, b.y - a.y) / m_curPenPar.runSpeed * 1000000.0, t)) {
                    MARK_LOG(utils::kLogError).printf("picture dot pitch has no time at speed %g",
                                                      double(m_curPenPar.runSpeed));
                    return err::kIllegalParam;
                }
                dotTime = t;
            }
        }
        const int repeats = isRedMark() ? 1 : m_curPenPar.markCount;
        for (int r = 0; r < repeats && m_curPenPar.bEnable; ++r) {
            for (const PathData& path : unit.paths) {
                if (!m_control->canMark()) break;
                int level = m_curPenPar.laserPower;
                for (const MPointF2d& p : path.points) {
                    if (!m_control->canMark()) break;
                    if (mapPower) {
                        // The map is read backwards: grey 0 takes entry 255 and grey 255 entry 0.
                        // A pen power of 80 and an entry of 50 give 40.
                        const int power =
                            int(float(m_curPenPar.laserPower) * image->powerMap[size_t(255 - (p.gray & 0xFF))] / 100.0f);
                        // Power is sent only when it changes, so equal neighbours cost no command
                        // and no settling time.
                        if (int16_t(power) != int16_t(level))
                            m_control->sendDotPower(m_curPenPar, short(power), kPowerSettleUs);
                        level = power;
                    }
                    // A dot without power is left out altogether, the jump to it included.
                    if (level <= 0) continue;
                    if (SdkError e = markPoint(PointF2d(p.x, p.y), dotTime)) return e;
                }
            }
        }
    }
    m_control->sendDelayTime(nonNegative(m_curPenPar.endDelay));
    return 0;
}

// ---- paths ----

std::vector<std::pair<size_t, size_t>> DataMarker::penRuns(const MarkData& data) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < data.units.size(); ++i) {
        // Only neighbours are joined, so the marking order is kept: pens 1, 1, 2, 1 give the runs
        // 0 to 2, 2 to 3 and 3 to 4, each end exclusive.
        if (runs.empty() || data.units[i].pen != data.units[runs.back().first].pen) runs.emplace_back(i, i);
        runs.back().second = i + 1;
    }
    return runs;
}

std::vector<ShapePath> DataMarker::separateDataByPen(const MarkData& data) const {
    std::vector<ShapePath> out;
    for (const auto& run : penRuns(data)) {
        ShapePath part;
        part.units.assign(data.units.begin() + ptrdiff_t(run.first), data.units.begin() + ptrdiff_t(run.second));
        out.push_back(std::move(part));
    }
    return out;
}

SdkError DataMarker::markPathData(const MarkData& data) {
    if (getDataInfoType(data) == kInfoImage) return markImageData(data);
    for (const auto& run : penRuns(data)) {
        if (SdkError e = sendPenParam(data.units[run.first].pen)) return e;
        // The repeats cover the whole run: two units with a markCount of 2 are marked as first,
        // second, first, second. A preview goes round once here.
        const int repeats = isRedMark() ? 1 : m_curPenPar.markCount;
        for (int r = 0; r < repeats && m_curPenPar.bEnable && m_control->canMark(); ++r) {
            for (size_t u = run.first; u < run.second && m_control->canMark(); ++u) {
                if (SdkError e = markUnitPath(data.units[u])) return e;
            }
        }
    }
    // Sent once per object, with the delay of the pen that was current last.
    m_control->sendDelayTime(nonNegative(m_curPenPar.endDelay));
    return 0;
}

SdkError DataMarker::markUnitPath(const UnitPath& unit) {
    // Does nothing after markPathData, which has set the pen already; it is needed for direct
    // calls such as the one from markRect.
    if (SdkError e = sendPenParam(unit.pen)) return e;
    if (!m_curPenPar.bEnable) return 0;
    for (const PathData& path : unit.paths) {
        if (!m_control->canMark()) break;
        if (SdkError e = markOncePath(path)) return e;
    }
    return 0;
}

SdkError DataMarker::markOncePath(const PathData& path) {
    if (path.pathType == kPolylinePath) return markLines(path);
    if (path.pathType == kDotPath) return markPoints(path, m_curPenPar.pointTime);
    if (path.pathType == kHiddenOutlinePath) return 0;  // every filled piece has one: no news
    // An unknown type is logged and passed over, so one odd path does not end the job.
    MARK_LOG(utils::kLogError).printf("Invalid path type:%hhu", path.pathType);
    return 0;
}

SdkError DataMarker::markPoints(const PathData& path, int dotTime) {
    for (const MPointF2d& p : path.points) {
        if (!m_control->canMark()) break;
        if (SdkError e = markPoint(PointF2d(p.x, p.y), dotTime)) return e;
    }
    return 0;
}

SdkError DataMarker::markPoint(const PointF2d& p, int dotTime) {
    if (SdkError e = doMoveToPoint(p)) return e;
    return laserPoint(dotTime);
}

// Holds the beam on one spot through line commands of zero length, none longer than kDwellPiece:
// two and a half pieces become three commands. The leak state is switched back even when one of
// them fails.
SdkError DataMarker::laserPoint(int dotTime) {
    if (dotTime <= 0) return 0;
    m_control->sendStrictLeakMoState(true);
    SdkError e = 0;
    for (int left = dotTime; left > 0 && e == 0; left -= kDwellPiece)
        e = m_control->lineToRel(PointF2d(0, 0), 0, std::min(left, kDwellPiece));
    m_control->sendStrictLeakMoState(false);
    return e;
}

// ---- frames ----

void DataMarker::generatePathFromRect(const RectF2d& rect, UnitPath& out) const {
    out.paths.clear();
    out.bound = rect;
    // Frames use pen 0, so it has to be in the pen array or markRect fails with kPenNotFound.
    out.pen = 0;
    if (rect.isEmpty()) return;
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    PathData frame;
    frame.pathType = kPolylinePath;
    // A closed outline, so the first corner comes again at the end: 20 by 10 at the origin gives
    // (0,10), (20,10), (20,0), (0,0), (0,10).
    frame.points = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}, {x, y + h}};
    out.paths.push_back(std::move(frame));
}

SdkError DataMarker::markRect(const RectF2d& rect) {
    UnitPath frame;
    generatePathFromRect(rect, frame);
    return markUnitPath(frame);
}

SdkError DataMarker::markRect(const MarkDataList& list) {
    // An empty list is an error here, whereas an empty rectangle passed directly is marked as
    // nothing.
    if (list.empty()) return markerr::kNothingToMark;
    return markRect(getMarkDataRect(list));
}

RectF2d DataMarker::getMarkDataRect(const MarkDataList& list) const {
    RectF2d rect;
    for (const MarkData& data : list) rect = uniteMarkBound(rect, data.bound);
    return rect;
}

// ---- pens ----

SdkError DataMarker::getPenParam(uint8_t penId, PenParam& out) const {
    const PenArray& pens = penArray();
    auto pen = std::find_if(pens.begin(), pens.end(), [&](const PenParam& p) { return p.penId == int32_t(penId); });
    // On failure out keeps its old content, so callers have to test the result before they use the
    // pen.
    if (pen == pens.end()) {
        MARK_LOG(utils::kLogError).printf("pen id %d not found in penArray", int(penId));
        return markerr::kPenNotFound;
    }
    out = *pen;
    return 0;
}

SdkError DataMarker::sendPenParam(uint8_t penId) {
    // Tested before the lookup, because units come here one by one and mostly with the current
    // pen.
    if (int32_t(penId) == m_curPenPar.penId) return 0;
    PenParam pen;
    if (SdkError e = getPenParam(penId, pen)) return e;
    return sendPenParam(pen);
}

SdkError DataMarker::sendPenParam(const PenParam& pen) {
    if (pen.penId == m_curPenPar.penId) return 0;
    // A disabled pen is never marked with, so its speeds may be unusable.
    if (pen.bEnable) {
        if (SdkError e = checkPenSpeeds(pen)) return e;
    }
    if (SdkError e = m_control->askPenSwitch(m_curPenPar, pen)) return e;
    // Recorded only after the controller agreed to the switch. A disabled pen becomes current as
    // well, though it is not sent: callers read bEnable from here to skip its paths.
    m_curPenPar = pen;
    if (!pen.bEnable) return 0;
    return m_control->sendPenParam(pen);
}

SdkError DataMarker::sendTriggerWait() {
    const GpiPar& trigger = tolmParam().ioParam.triggerMarkGpi;
    // Without a level input set as trigger there is nothing to wait for, and the pass starts at
    // once.
    if (!markio::isLevelInput(trigger)) return 0;
    return m_control->sendTriggerWait(unsigned(trigger.index), trigger.bLevel);
}

SdkError DataMarker::pulseDotTime(const PenParam& pen, int& dotTime) {
    int32_t perPulse = 0;
    // The pulses' duration is cut to a whole number before it is taken tenfold: 7 pulses at 30 kHz
    // give 233.3, then 233, then 2330. Either step fails if its value does not fit 32 bits.
    if (!truncateToInt32(double(float(pen.pulsePoint.pulsePerPoint) * 1000.0f / pen.laserFreq), perPulse) ||
        !truncateToInt32(10.0 * perPulse, dotTime)) {
        MARK_LOG(utils::kLogError).printf("pen %d: no dot time for %u pulses at %g kHz", pen.penId,
                                          pen.pulsePoint.pulsePerPoint, double(pen.laserFreq));
        return err::kIllegalParam;
    }
    return 0;
}
