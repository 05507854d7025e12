// The command layer: every request checked and mapped onto one or more executor operations.
// Strict operations turn a refusal of the executor into 0x300003; lenient (queued) ones
// cannot fail here, their errors surface when the command list is sent. The four moves are the
// exception: the executor refuses a point it cannot map at once, and they say so.
#include "mark/markCtrlBase.h"

#include "mark/markErrors.h"
#include "mark/markMath.h"
#include "markLog.h"

#include "executor/executor.h"
#include "executor/executor7.h"
#include "utils/thread.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr const char* kLogSource = "markCtrlBase";

// runState records these in m_job.devBosSta. kBosReady is the value that steers control flow: the
// wait methods and updateDevBaseState start the job only from it, so once kBosRunning is stored
// they do not start it a second time.
constexpr int32_t kBosNone = 0;
constexpr int32_t kBosStopped = 1;
constexpr int32_t kBosReady = 2;
constexpr int32_t kBosRunning = 3;

// Highest valid index, not a count, because portInRange accepts the limit itself.
constexpr unsigned kLevelPorts = MarkCtrlBase::kLastLevelPort;
constexpr unsigned kPulsePorts = 7;   // pulse outputs 0..7
constexpr int64_t kStartBufferMargin = 20000;  // bytes of the card's cache kept out of the start rule
// Per-axis bound below which a simulated relative line with no time is taken as no movement.
constexpr double kNullStep = 1e-4;

SdkError strict(bool ok) { return ok ? 0 : markerr::kExecutorFailed; }

// Controller time held within the range of the count.
int32_t clampedTime(int64_t us) { return int32_t(std::clamp<int64_t>(us, INT32_MIN, INT32_MAX)); }

// The limit is inclusive: with kPulsePorts, 7 passes while 8 and -1 do not.
bool portInRange(int32_t index, unsigned last) { return index >= 0 && unsigned(index) <= last; }

MPointF2d toMark(const PointF2d& p) { return MPointF2d(p.x, p.y, 0); }

// A pulse of time on one output, at once after the command.
GpoPar pulseOutput(unsigned port, bool level, unsigned time) {
    GpoPar gpo;
    // Must be set, because the GpoPar overloads of setGpoPulse and sendGpoPulse skip a disabled
    // output and still return 0.
    gpo.bEnable = true;
    gpo.index = int32_t(port);
    gpo.bLevel = level;
    gpo.outTime = time;
    gpo.delayMode = 1;
    gpo.delayValue = 0;
    return gpo;
}

// The relative point made absolute against the last recorded point.
PointF2d simulatedAbsolute(const UnitPath& path, const PointF2d& p) {
    // With nothing recorded yet the step counts from the origin, so it is already absolute. Both
    // tests come before back(), which is undefined on an empty container.
    if (path.paths.empty() || path.paths.back().points.empty()) return p;
    const MPointF2d& last = path.paths.back().points.back();
    return PointF2d(last.x + p.x, last.y + p.y);
}

}  // namespace

// Consecutive jumps gather in one path; a new one opens only at the start or after a path of
// another type. The jump path holds destinations only, so the point it leaves from is the last
// point of the path before it.
void simulateMoveToAbs(UnitPath& path, const PointF2d& p) {
    if (path.paths.empty() || path.paths.back().pathType != kSimJumpPath) {
        PathData jump;
        jump.pathType = kSimJumpPath;
        jump.points.push_back(toMark(p));
        path.paths.push_back(std::move(jump));
        return;
    }
    path.paths.back().points.push_back(toMark(p));
}

// A line needs its starting point in its own path, so the last jump target is moved over. With a
// jump path A, B, a line to C leaves the jump with A and opens a line path B, C; a further line to
// D is appended to that path. As the very first element, a line records just its target.
void simulateLineToAbs(UnitPath& path, const PointF2d& p) {
    if (path.paths.empty()) {
        PathData line;
        line.pathType = kSimLinePath;
        line.points.push_back(toMark(p));
        path.paths.push_back(std::move(line));
        return;
    }
    PathData& last = path.paths.back();
    if (last.pathType != kSimJumpPath) {
        // Whatever type the path had, as long as it was not a jump, it goes on as a line path.
        last.pathType = kSimLinePath;
        last.points.push_back(toMark(p));
        return;
    }
    // Taken by value, because pop_back destroys the element a reference would point to.
    const MPointF2d start = last.points.back();
    last.points.pop_back();
    // A jump that held only the line's start is removed, so no path is left without points; back()
    // on the points above relies on that. After the removal the reference last is invalid and must
    // not be used further down.
    if (last.points.empty()) path.paths.pop_back();
    PathData line;
    line.pathType = kSimLinePath;
    line.points = {start, toMark(p)};
    path.paths.push_back(std::move(line));
}

// Sets the defaults of a real, online job with one repetition. The flags are published at the end
// because the isRedMark, isOfflineMark and isSimulateMark queries read m_job, not m_ctrlData.
MarkCtrlBase::MarkCtrlBase() : m_penArray(32), m_pieceTime(std::make_unique<PieceTimeRecord>()) {
    m_ctrlData.markType = 1;
    m_ctrlData.bAsyn = true;
    m_ctrlData.bOnline = true;
    m_ctrlData.markCount = 1;
    m_ctrlData.pointTime = 100;
    publishJobFlags();
}

MarkCtrlBase::~MarkCtrlBase() = default;

void MarkCtrlBase::pause(unsigned ms) const {
    // A sleeper that has been set replaces the real sleep entirely, so every wait in this class
    // has to go through pause to be covered by it.
    if (m_sleeper) m_sleeper(ms);
    else utils::Thread::sleep(ms);
}

// Decided from the executor's actual type at each call. A dynamic_cast of a null pointer yields
// null, so having no executor simply counts as not V7.
bool MarkCtrlBase::isV7() const { return dynamic_cast<Executor7*>(m_executor.load()) != nullptr; }

// Because isEnabled is false during simulation, an operation that should succeed in a simulated
// job has to test isSimulateMark before calling this. Those without that test, such as pauseMark
// or clearCache, return kNotEnabled there.
SdkError MarkCtrlBase::checkEnabled() const { return isEnabled() ? 0 : markerr::kNotEnabled; }

// The order decides the code: with no usable card the caller gets kNotEnabled, and kNeedsV7 is
// kept for a working card of another kind. Passing this check is also what permits the static_cast
// to Executor7 in the callers.
SdkError MarkCtrlBase::checkEnabledV7() const {
    if (!isEnabled()) return markerr::kNotEnabled;
    return isV7() ? 0 : markerr::kNeedsV7;
}

// The executor call has already run as the argument ok. The state is stored only on success, so a
// refused start leaves the job at kBosReady, and the next wait or state update tries again.
SdkError MarkCtrlBase::runState(bool ok, int32_t state) {
    if (!ok) return markerr::kExecutorFailed;
    m_job.devBosSta = state;
    MARK_LOG(utils::kLogDebug).printf("devBosSta changed:%d", state);
    pause(1);
    return 0;
}

// ---- device state and job control ----

bool MarkCtrlBase::isEnabled() const { return isCardEnabled() && !isSimulateMark(); }

// A card that stopped answering a job's blocks counts as gone at once, before the heartbeat has
// polled it: nothing more is tried on it.
bool MarkCtrlBase::isCardEnabled() const {
    // The pointer is atomic and loaded once, so the null test and both queries concern the same
    // executor.
    Executor* e = m_executor.load();
    return e != nullptr && e->isEnable() && !e->isLinkLost();
}

// Switches the device only. Whether a job counts as offline is a separate matter, decided by
// bOnline in the control data through publishJobFlags.
SdkError MarkCtrlBase::setDevOffline(bool offline) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    Executor* ex = m_executor.load();
    if (!(offline ? ex->setDevOffline() : ex->setDevOnline())) return markerr::kExecutorFailed;
    MARK_LOG(utils::kLogDebug).printf("dev offline changed:%d", int(offline));
    pause(1);
    return 0;
}

// Only arms the job. The start follows from setDevRun, called directly, by one of the wait
// methods, or by updateDevBaseState once enough data is in the card's cache.
SdkError MarkCtrlBase::setDevReadyRun() {
    if (isSimulateMark() || isOfflineMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    return runState(m_executor.load()->setReady(), kBosReady);
}

SdkError MarkCtrlBase::setDevRun() {
    if (isSimulateMark() || isOfflineMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    return runState(m_executor.load()->setStartMark(), kBosRunning);
}

// Works in simulation mode too: a stop must always reach the card (unless it no longer answers).
SdkError MarkCtrlBase::setDevStop() {
    if (isOfflineMark()) return 0;
    Executor* ex = m_executor.load();
    // Only a missing executor is refused here; checkEnabled would also refuse during simulation
    // and so hold back the stop.
    if (ex == nullptr) return markerr::kNotEnabled;
    if (ex->isLinkLost()) {
        // The queued commands can no longer reach the card, so they are dropped. The recorded run
        // state stays as it was, since no stop was carried out.
        ex->clearCmdList();
        return markerr::kNotEnabled;
    }
    return runState(ex->setStopMark(), kBosStopped);
}

// Pausing leaves devBosSta untouched, so a paused job still shows its earlier state and resumeMark
// has nothing to restore.
SdkError MarkCtrlBase::pauseMark() {
    if (SdkError e = checkEnabled()) return e;
    const bool ok = m_executor.load()->setPauseMark();
    MARK_LOG(utils::kLogDebug).printf("dev pauseMark");
    return strict(ok);
}

SdkError MarkCtrlBase::resumeMark() {
    if (SdkError e = checkEnabled()) return e;
    const bool ok = m_executor.load()->setResumeMark();
    MARK_LOG(utils::kLogDebug).printf("dev resumeMark");
    return strict(ok);
}

SdkError MarkCtrlBase::clearCache() {
    if (SdkError e = checkEnabled()) return e;
    Executor* ex = m_executor.load();
    // The command list goes first, so it is gone even when the card then refuses to clear its
    // cache.
    ex->clearCmdList();
    return strict(ex->setClearCache());
}

SdkError MarkCtrlBase::setRedSignal(bool on) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->setRedSignal(on));
}

SdkError MarkCtrlBase::waitForMoveFinish(int motion) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    // A short job may never fill the cache as far as the start rule in updateDevBaseState demands.
    // It is started here, since otherwise the wait would be for a job that has not begun.
    if (m_job.devBosSta == kBosReady) setDevRun();
    return strict(m_executor.load()->waitForMoveFinish(uint8_t(motion)));
}

SdkError MarkCtrlBase::waitForFinish() {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    if (m_job.devBosSta == kBosReady) setDevRun();
    return strict(m_executor.load()->waitForFinish());
}

SdkError MarkCtrlBase::waitForFinishWithin(unsigned limitMs) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    if (m_job.devBosSta == kBosReady) setDevRun();
    return strict(m_executor.load()->waitForFinishWithin(limitMs));
}

// Operations queued earlier have already returned 0, so this result is where the caller learns
// that one of them failed.
SdkError MarkCtrlBase::sendCmdlist() {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->exeCurCmd(false));
}

SdkError MarkCtrlBase::sendDelayTime(unsigned us) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    m_executor.load()->sendDelayTime(us);
    // A queued delay is part of the job's duration, so it counts in the same total as the moves
    // and lines.
    addMarkTime(int(us));
    return 0;
}

SdkError MarkCtrlBase::sendMarkCount() {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    m_executor.load()->sendCountOnce();
    return 0;
}

// ---- ports ----

SdkError MarkCtrlBase::setGpoMaskValue(unsigned mask, unsigned value) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabledV7()) return e;
    return strict(m_executor.load()->setOutPortStateAll(mask, value));
}

SdkError MarkCtrlBase::setGpoValue(unsigned port, bool value) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->setOutPortState(port, value, 0));
}

// level is the electrical level that means "on". For an output active at true, on gives true and
// off gives false; for one active at false, on gives false and off gives true.
SdkError MarkCtrlBase::setGpoState(unsigned port, bool level, bool on) { return setGpoValue(port, level == on); }

// A disabled output, or one that is not a level output (the default index is -1), sends nothing.
SdkError MarkCtrlBase::setGpoState(const GpoPar& gpo, bool on) {
    // Tested ahead of the card checks, so an unused output reports success even when no card is
    // enabled. The conversion to unsigned below depends on the range test.
    if (!gpo.bEnable || !portInRange(gpo.index, kLevelPorts)) return 0;
    return setGpoState(unsigned(gpo.index), gpo.bLevel, on);
}

SdkError MarkCtrlBase::setGpoPulse(unsigned port, bool level, unsigned time) {
    return setGpoPulse(pulseOutput(port, level, time));
}

SdkError MarkCtrlBase::setGpoPulse(const GpoPar& gpo) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    // Here the card is checked first: without an enabled card even an unused pulse output returns
    // kNotEnabled, unlike the level outputs in setGpoState.
    if (!gpo.bEnable || !portInRange(gpo.index, kPulsePorts)) return 0;
    return strict(m_executor.load()->setGpoPar(gpo));
}

SdkError MarkCtrlBase::sendGpoMaskValue(unsigned mask, unsigned value) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabledV7()) return e;
    m_executor.load()->sendOutPortStateAll(mask, value);
    return 0;
}

SdkError MarkCtrlBase::sendGpoValue(unsigned port, bool value) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    m_executor.load()->sendOutPortState(port, value, 0);
    return 0;
}

SdkError MarkCtrlBase::sendGpoState(unsigned port, bool level, bool on) { return sendGpoValue(port, level == on); }

SdkError MarkCtrlBase::sendGpoState(const GpoPar& gpo, bool on) {
    if (!gpo.bEnable || !portInRange(gpo.index, kLevelPorts)) return 0;
    return sendGpoState(unsigned(gpo.index), gpo.bLevel, on);
}

SdkError MarkCtrlBase::sendGpoPulse(unsigned port, bool level, unsigned time) {
    return sendGpoPulse(pulseOutput(port, level, time));
}

SdkError MarkCtrlBase::sendGpoPulse(const GpoPar& gpo) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    // The limit is the pulse range 0 to 7, not the level range used by sendGpoState.
    if (!gpo.bEnable || !portInRange(gpo.index, kPulsePorts)) return 0;
    m_executor.load()->sendGpoPar(gpo);
    return 0;
}

SdkError MarkCtrlBase::sendTriggerWait(unsigned port, bool level) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    m_executor.load()->sendHardwareBlock(port, level);
    return 0;
}

SdkError MarkCtrlBase::setGpiFilter(unsigned port, unsigned time) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabledV7()) return e;
    return strict(static_cast<Executor7*>(m_executor.load())->setGpiFilter(port, time));
}

SdkError MarkCtrlBase::setGpiFilter(const GpiPar& gpi) {
    // An input that is not a level input has no filter to set and is passed over as success,
    // before its index is converted to unsigned.
    if (!isLevelInput(gpi)) return 0;
    return setGpiFilter(unsigned(gpi.index), gpi.fliterTime);
}

SdkError MarkCtrlBase::setWatchDog(bool enable, unsigned short time) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabledV7()) return e;
    return strict(static_cast<Executor7*>(m_executor.load())->setWatchDog(enable, time));
}

SdkError MarkCtrlBase::setSoftTiggerMark() {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->setSoftTiggerMark());
}

// ---- motion ----

void MarkCtrlBase::addMarkTime(int us) {
    std::atomic<int32_t>& total = m_pieceTime->accumulatedTime;
    int32_t now = total.load();
    // A plain atomic add could not stop at the limits. When another thread changes the total in
    // between, the failed exchange reloads now and the sum is formed again, so no contribution is
    // lost. The total sticks at the limit instead of wrapping: 2147483000 + 1000 gives 2147483647,
    // which is about 35.8 minutes in microseconds.
    while (!total.compare_exchange_weak(now, clampedTime(int64_t(now) + us))) {
    }
}

// A move or line the executor refused (a point it cannot map into the field) queued nothing and
// takes no time: the job must fail with the code rather than go on without the point.
SdkError MarkCtrlBase::queued(bool ok, int64_t us) {
    if (!ok) return markerr::kExecutorFailed;
    addMarkTime(clampedTime(us));
    return 0;
}

SdkError MarkCtrlBase::moveToAbs(const PointF2d& p, int t, int d) {
    if (isSimulateMark()) {
        // A simulated move is recorded as geometry alone; t and d are not used and the accumulated
        // time does not change.
        simulateMoveToAbs(m_simulatePath, p);
        return 0;
    }
    if (SdkError e = checkEnabled()) return e;
    const bool ok = m_executor.load()->gotoPositionAbs(m_tolmParam, p, uint16_t(t), uint16_t(d), m_ctrlData);
    // Widened before adding, so the sum of two large int values cannot overflow; queued then
    // clamps it.
    return queued(ok, int64_t(t) + d);
}

SdkError MarkCtrlBase::moveToRel(const PointF2d& p, int t, int d) {
    if (isSimulateMark()) {
        // The recorded path holds absolute points, so the step is resolved first: after (10, 5), a
        // step of (2, -1) is stored as (12, 4). On a real card the executor receives the step
        // itself.
        simulateMoveToAbs(m_simulatePath, simulatedAbsolute(m_simulatePath, p));
        return 0;
    }
    if (SdkError e = checkEnabled()) return e;
    const bool ok = m_executor.load()->gotoPositionRel(m_tolmParam, p, uint16_t(t), uint16_t(d), m_ctrlData);
    return queued(ok, int64_t(t) + d);
}

// A red-light preview through an outer red source, or the no-light mode, jumps instead.
static bool linesWithoutLight(const MarkCtrlBase& c) {
    // The red flag is the published one and changes only with publishJobFlags, while bNoLightMode
    // is read straight from the control data and takes effect with the next line.
    return c.markCtrlData().bNoLightMode || (c.isRedMark() && !c.tolmParam().redParam.bInnerSrc);
}

SdkError MarkCtrlBase::lineToAbs(const PointF2d& p, int t, int d) {
    if (isSimulateMark()) {
        simulateLineToAbs(m_simulatePath, p);
        return 0;
    }
    if (SdkError e = checkEnabled()) return e;
    Executor* ex = m_executor.load();
    // The jump takes the same t and d as the line, so the accumulated time is equal either way.
    // Simulation has returned above, so there a line is recorded as a line even in no-light mode.
    const bool ok = linesWithoutLight(*this)
                        ? ex->gotoPositionAbs(m_tolmParam, p, uint16_t(t), uint16_t(d), m_ctrlData)
                        : ex->linetoPositionAbs(m_tolmParam, p, uint16_t(t), uint16_t(d), m_ctrlData);
    return queued(ok, int64_t(t) + d);
}

SdkError MarkCtrlBase::lineToRel(const PointF2d& p, int t, int d) {
    if (isSimulateMark()) {
        // Both axes must be below the bound and t must be 0: a step of (0.00005, 0) is dropped
        // with t = 0 but recorded with t = 10.
        if (std::fabs(p.x) < kNullStep && std::fabs(p.y) < kNullStep && t == 0) return 0;
        simulateLineToAbs(m_simulatePath, simulatedAbsolute(m_simulatePath, p));
        return 0;
    }
    if (SdkError e = checkEnabled()) return e;
    Executor* ex = m_executor.load();
    const bool ok = linesWithoutLight(*this)
                        ? ex->gotoPositionRel(m_tolmParam, p, uint16_t(t), uint16_t(d), m_ctrlData)
                        : ex->linetoPositionRel(m_tolmParam, p, uint16_t(t), uint16_t(d), m_ctrlData);
    return queued(ok, int64_t(t) + d);
}

// The speeds a move of the axis uses must be finite and positive: the card would be sent 65,535
// pulses/s, 0 or no ramp otherwise.
SdkError MarkCtrlBase::checkAxisSpeeds(const AxisSetting& setting, const AxisRunData& run, bool homing) {
    // The homing flag selects which of the axis speeds have to be usable, so a plain move and a
    // homing run are judged separately.
    if (axisSpeedsUsable(setting, run, homing)) return 0;
    MARK_LOG(utils::kLogError).printf("axis %d: %s speeds must be finite and positive", setting.axisId,
                                      homing ? "homing" : "move");
    return err::kIllegalParam;
}

SdkError MarkCtrlBase::sendAxisMovePulse(const AxisSetting& setting, const AxisRunData& run, int pulses) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    if (SdkError e = checkAxisSpeeds(setting, run, false)) return e;
    ExtAxisPar axis;
    axis.setting = setting;
    axis.runData = run;
    axis.mvMode = 0;
    // The executor takes a magnitude and a direction: -500 becomes 500 with the reverse flag set.
    // Converting to double before fabs matters for INT_MIN, whose magnitude does not fit in an
    // int.
    const double count = std::fabs(double(pulses));
    return strict(m_executor.load()->sendAxisMovePulse(axis, count, pulses < 0));
}

// The homing search may travel zeroTimeout x zeroRunSpeed (screw travel), in pulses. A screw
// pitch of 0 would give an infinite count: refused with a code.
SdkError MarkCtrlBase::sendAxisZero(const AxisSetting& setting, const AxisRunData& run) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    if (SdkError e = checkAxisSpeeds(setting, run, true)) return e;
    // Example: a timeout of 10 at speed 5 gives a travel of 50; with 1000 pulses per screw turn
    // and a pitch of 4 that makes 1000 x 50 / 4 = 12500 pulses.
    const float travel = float(setting.zeroTimeout) * setting.zeroRunSpeed;
    int32_t pulses = 0;
    if (!truncateToInt32(float(setting.pitchPulse) * travel / setting.screwPitch, pulses)) {
        MARK_LOG(utils::kLogError).printf("axis %d: no homing distance for screw pitch %g", setting.axisId,
                                          double(setting.screwPitch));
        return err::kIllegalParam;
    }
    ExtAxisPar axis;
    axis.setting = setting;
    axis.runData = run;
    // Mode 1 marks the homing run, where sendAxisMovePulse uses 0. The direction flag is fixed to
    // true, the value a negative pulse count has there.
    axis.mvMode = 1;
    return strict(m_executor.load()->sendAxisMovePulse(axis, double(pulses), true));
}

SdkError MarkCtrlBase::sendAxisFollow(int32_t axisId, uint32_t pulses, bool reverse, bool scannerOnX, bool laserOn,
                                      const Point2dConcept<int>& point, uint32_t timeUs, bool changePower, float ratio,
                                      const PenParam& pen) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabledV7()) return e;
    auto* ex = static_cast<Executor7*>(m_executor.load());
    // The pen comes from the caller, but the laser settings are those of the current m_tolmParam,
    // so they must be in place before the call.
    return strict(ex->sendAxis_03B1(axisId, pulses, reverse, scannerOnX, laserOn, point, timeUs, changePower, ratio, pen,
                                    m_tolmParam.laserParam));
}

SdkError MarkCtrlBase::sendMoStatus(bool on, int time) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    // During a red-light preview the MO signal is left alone; the call succeeds, queues nothing
    // and adds no time.
    if (isRedMark()) return 0;
    m_executor.load()->sendMOSignal(on, uint16_t(time));
    addMarkTime(time);
    return 0;
}

void MarkCtrlBase::getLaserLeakParam(LeakType& type, int& onTime, int& offTime) const {
    // Generic because the parameter blocks are separate types that share only these field names; a
    // new laser type needs a block with the same three and a case below.
    auto take = [&](const auto& block) {
        type = block.leakType;
        onTime = block.moOnTime;
        offTime = block.moOffTime;
    };
    const LaserParam& laser = m_tolmParam.laserParam;
    switch (laser.laserType) {
        case kLaserCO2: take(laser.co2Par); return;
        case kLaserYAG: take(laser.yagPar); return;
        case kLaserFiber: take(laser.fiberPar); return;
        case kLaserMopa: take(laser.mopaPar); return;
        case kLaserUV: take(laser.uvPar); return;
        case kLaserQCW: take(laser.qcwPar); return;
    }
    // Reached for a laser type without a case. It then behaves as kNoneLeak with zero times, so
    // sendNoLeakMoState still switches MO for it, with a time of 0.
    type = kNoneLeak;
    onTime = 0;
    offTime = 0;
}

namespace {

// The three wrappers below differ only in the leak type they wait for. For a given laser setting
// at most one of them acts and the others return 0 without queuing anything, so a job can call
// each at its own place without asking for the type first.
SdkError leakMoState(MarkCtrlBase& c, LeakType wanted, bool on) {
    LeakType type = kNoneLeak;
    int onTime = 0, offTime = 0;
    c.getLaserLeakParam(type, onTime, offTime);
    if (type != wanted) return 0;
    return c.sendMoStatus(on, on ? onTime : offTime);
}

}  // namespace

SdkError MarkCtrlBase::sendNoLeakMoState(bool on) { return leakMoState(*this, kNoneLeak, on); }
SdkError MarkCtrlBase::sendStrictLeakMoState(bool on) { return leakMoState(*this, kLaserLeak, on); }
SdkError MarkCtrlBase::sendOnceLeakMoState(bool on) { return leakMoState(*this, kOnceLeak, on); }

SdkError MarkCtrlBase::sendMarkParam() {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    m_executor.load()->sendMarkPara(m_tolmParam, isRedMark(), m_ctrlData.markType);
    return 0;
}

// Strict, unlike the other queued operations: a pen the executor refuses (a frequency or power
// it cannot send) must end the job, not leave it marking on with the previous laser settings.
SdkError MarkCtrlBase::sendPenParam(const PenParam& pen) {
    if (isSimulateMark()) return 0;
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->sendPenPara(m_tolmParam.laserParam, pen));
}

// The card's state is read whatever the job simulates: the control data of a simulated job
// stays set after it, and the heartbeat must keep watching the card meanwhile.
SdkError MarkCtrlBase::updateDevBaseState(bool force) {
    Executor* ex = m_executor.load();
    // A forced read needs an enabled card. An unforced one is still passed to an existing executor
    // whose card is not enabled.
    if (!isCardEnabled() && (ex == nullptr || force)) return markerr::kNotEnabled;
    if (!ex->getDevState(m_devBaseState, force)) return markerr::kExecutorFailed;
    // From here on it is about the automatic start, which concerns only a job that is armed and
    // not yet running.
    if (m_job.devBosSta != kBosReady) return 0;
    // Ratio 0 means no waiting for data: the first state update after arming starts the job.
    if (m_startMarkBuffRatio == 0) {
        setDevRun();
        return 0;
    }
    // Start once the free cache (less a margin) has dropped to (100 - ratio) % of the free
    // space recorded when the job started.
    const int64_t threshold = int64_t(m_startCacheSpace * (m_startMarkBuffRatio / -100.0 + 1.0));
    const int64_t free = isEnabled() ? int64_t(getCacheFreeSpace()) - kStartBufferMargin : -kStartBufferMargin;
    if (free > threshold) return 0;
    setDevRun();
    return 0;
}

bool MarkCtrlBase::isRedMark() const { return m_job.redMark; }
bool MarkCtrlBase::isOfflineMark() const { return m_job.offlineMark; }
bool MarkCtrlBase::isSimulateMark() const { return m_job.simulateMark; }

// Copies the control data into the flags the rest of the class reads. After a change to m_ctrlData
// these three keep their old effect until this is called.
void MarkCtrlBase::publishJobFlags() {
    m_job.redMark = m_ctrlData.bRedLightMark;
    m_job.offlineMark = !m_ctrlData.bOnline;
    m_job.simulateMark = m_ctrlData.bSimulateMark;
}

void MarkCtrlBase::endSimulation() {
    // Cleared in the control data as well, since otherwise the next publishJobFlags would turn
    // simulation on again.
    m_ctrlData.bSimulateMark = false;
    m_job.simulateMark = false;
}

// ---- state, memory and network ----

SdkError MarkCtrlBase::getGpiState(unsigned long long& bits) {
    if (SdkError e = checkEnabled()) return e;
    // The executor delivers one word, widened to the caller's 64-bit type. bits is written even
    // when the read fails, so the returned code has to be checked before using it.
    unsigned word = 0;
    const bool ok = m_executor.load()->getInPortState(word, false);
    bits = word;
    return strict(ok);
}

// V5 boards are asked; V7 boards answer from the last state read.
SdkError MarkCtrlBase::getGpoState(unsigned long long& bits) {
    if (SdkError e = checkEnabled()) return e;
    unsigned word = 0;
    const bool ok = m_executor.load()->getOutPortState(word, !isV7());
    bits = word;
    return strict(ok);
}

SdkError MarkCtrlBase::getDevExtState(DevExtState& state, bool refresh) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->getDevExtState(state, refresh));
}

SdkError MarkCtrlBase::getDevBaseState(DevBaseState& state, bool refresh) {
    if (refresh) {
        // A refresh is more than a read: it runs the start rule and may set a ready job running.
        if (SdkError e = updateDevBaseState(true)) return e;
    }
    // Locked only after the refresh, because updateDevBaseState calls getCacheFreeSpace, which
    // takes the same mutex. Without a refresh the last stored state is returned, even with no card
    // present.
    utils::LockGuard lock(m_settingsMutex);
    state = m_devBaseState;
    return 0;
}

// Computed from the last state read, without asking the card, so it is only as fresh as the latest
// updateDevBaseState. Zero can mean a full cache or a card that is disabled or bypassed by
// simulation.
unsigned MarkCtrlBase::getCacheFreeSpace() const {
    if (!isEnabled()) return 0;
    utils::LockGuard lock(m_settingsMutex);
    return m_devBaseState.cacheFreeKB * 1024u;
}

SdkError MarkCtrlBase::updateDevHeartState() {
    Executor* ex = m_executor.load();
    // Only a missing executor is refused. A simulated job or a card that is not enabled does not
    // stop the heartbeat.
    if (ex == nullptr) return markerr::kNotEnabled;
    uint16_t counter = 2;
    bool ok = false;
    return strict(ex->getDevHeartState(counter, ok));
}

SdkError MarkCtrlBase::getUserRamInfo(unsigned& addr, unsigned& size) {
    if (SdkError e = checkEnabled()) return e;
    // Separate variables, because the executor fills uint32_t references and the caller's unsigned
    // need not be the same type on every platform.
    uint32_t a = 0, s = 0;
    const bool ok = m_executor.load()->getUserRamInfo(a, s);
    addr = a;
    size = s;
    return strict(ok);
}

// Like the other memory and network calls below, it has no shortcut for simulation: a simulated
// job gets kNotEnabled instead of a success with nothing written.
SdkError MarkCtrlBase::writeUserData(const unsigned char* data, unsigned len) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->writeUserData(data, len));
}

SdkError MarkCtrlBase::getUserDataSize(unsigned& len) {
    if (SdkError e = checkEnabled()) return e;
    uint32_t n = 0;
    const bool ok = m_executor.load()->getUserDataSize(n);
    len = n;
    return strict(ok);
}

SdkError MarkCtrlBase::readUserData(unsigned char* data, unsigned len) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->readUserData(data, len));
}

SdkError MarkCtrlBase::setEepromData(unsigned short addr, const unsigned char* data, unsigned short len) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->setEepromData(addr, data, len));
}

SdkError MarkCtrlBase::getEepromData(unsigned short addr, unsigned char* data, unsigned short len) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->getEepromData(addr, data, len));
}

// The limits keep the factor in updateDevBaseState between 0 and 1. A ratio of 150 becomes 100,
// and -5 becomes 0, which starts the job at the first state update.
void MarkCtrlBase::setStartMarkBuffRatio(int ratio) { m_startMarkBuffRatio = std::clamp(ratio, 0, 100); }

// isEnabled comes first because it covers the null executor. Without a usable card the answer is
// false, the same as for a card that is not bound.
bool MarkCtrlBase::isBind() const { return isEnabled() && m_executor.load()->isBind(); }

SdkError MarkCtrlBase::setBind(bool bind) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->setBind(bind));
}

SdkError MarkCtrlBase::setIPAddr(std::string ip) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->setIPAddr(ip));
}

SdkError MarkCtrlBase::setMacAddr(std::string mac) {
    if (SdkError e = checkEnabled()) return e;
    return strict(m_executor.load()->setMacAddr(mac));
}

SdkError MarkCtrlBase::setConfigLedStatus(unsigned char status) {
    if (SdkError e = checkEnabledV7()) return e;
    return strict(static_cast<Executor7*>(m_executor.load())->setLedStatus(status));
}
