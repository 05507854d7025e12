// The supervision's table of per-device states, the end-of-job outputs, and the checks that
// need no state: stop inputs, the laser alarm, start announcements and marking-mode names.
#include "qovlink/qovIOCtrl.h"

#include "devIoSupervisor.h"
#include "ioSupervisionHooks.h"
#include "stopRelay.h"
#include "threadsStop.h"

#include "qovlink/qovDev.h"
#include "qovlink/qovError.h"
#include "qovlink/qovMsgMgr.h"
#include "qovlink/qovParamMgr.h"
#include "qovlink/qovTolmParam.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"

#include "qovLog.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>

namespace {

struct MarkTypeName {
    int32_t type;
    const char* name;
};

constexpr MarkTypeName kMarkTypeNames[] = {
    {1, "MT_FLAT_STC"},       {11, "MT_AXIS_DIVISION"}, {12, "MT_AXIS_TEXT"},  {13, "MT_AXIS_ROT_ANGLE"},
    {14, "MT_AXIS_ROT_RING"}, {15, "MT_AXIS_SUPRULER"}, {20, "MT_PROJECTION"},
};

// Only the flat marking and the rotary-move marking are announced to the clients.
constexpr int32_t kAnnouncedMarkTypes[] = {1, kMarkAxRotMove};

// Milliseconds from the steady clock, which changes of the system time do not move; the
// single-button mode subtracts two readings to tell a long press from a short one.
int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Every device's heartbeat polls the supervision, and every real job ends through it.
[[maybe_unused]] const bool kDevicesHooked = [] {
    // The hooks are installed during static initialisation, but instance() is called only inside
    // the lambdas, so the supervision is first built when it is needed.
    qovlink::setIoSupervision({[](const std::shared_ptr<QovDev>& dev) { QovIOCtrl::instance()->checkIO(dev); },
                               [](const std::shared_ptr<QovDev>& dev) { QovIOCtrl::instance()->markEndProcess(dev); }});
    return true;
}();

}  // namespace

QovIOCtrl::QovIOCtrl() : m_clock(steadyMs), m_stopRelay(std::make_unique<StopRelay>()) {
    // The stopper looks the object up when it runs; calling instance() directly here would
    // re-enter the initialisation of its own static.
    qovlink::addThreadsStopper([] { QovIOCtrl::instance()->m_stopRelay->stop(); });
}

QovIOCtrl::~QovIOCtrl() = default;

QovIOCtrl* QovIOCtrl::instance() {
    static QovIOCtrl ctrl;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &ctrl;
}

void QovIOCtrl::setClock(Clock clock) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty clock puts the steady clock back, so m_clock is always callable.
    m_clock = clock ? std::move(clock) : Clock(steadyMs);
}

// Finds or creates the device's supervisor, keyed by uuid. The caller shares ownership, so a poll
// in progress keeps its supervisor even if the table entry is erased meanwhile.
std::shared_ptr<DevIoSupervisor> QovIOCtrl::supervisorOf(const std::shared_ptr<QovDev>& dev) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_devices.find(dev->uuid());
    if (found != m_devices.end()) return found->second.supervisor;
    // Entries of devices that no longer exist are swept only when a new uuid arrives; erase
    // returns the next iterator, which keeps the loop valid.
    for (auto it = m_devices.begin(); it != m_devices.end();) it = it->second.dev.expired() ? m_devices.erase(it) : std::next(it);
    Entry entry{dev, std::make_shared<DevIoSupervisor>()};
    m_devices.emplace(dev->uuid(), entry);
    return entry.supervisor;
}

void QovIOCtrl::checkIO(const std::shared_ptr<QovDev>& dev) {
    if (!dev || !dev->isValid()) return;
    const std::shared_ptr<DevIoSupervisor> supervisor = supervisorOf(dev);
    // The clock is copied under the lock and the poll runs without it, so one device's poll does
    // not hold up another's, and an event handler that calls checkIO again cannot deadlock on
    // m_mutex.
    Clock clock;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        clock = m_clock;
    }
    supervisor->poll(dev, clock, *m_stopRelay);
}

void QovIOCtrl::markEndProcess(const std::shared_ptr<QovDev>& dev) {
    if (!dev || !dev->isValid()) return;
    const std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl();
    if (!ctrl) return;
    const QovTolmParam tolm = QovParamMgr::instance()->getTolmParam(dev);
    const bool stopped = ctrl->isMarkStop();
    if (!stopped) {
        // The delay is set in ms and sent in µs; a negative one waits for nothing.
        constexpr int32_t kLongestDelayMs = int32_t(std::numeric_limits<uint32_t>::max() / 1000u);
        // The upper limit keeps the product within 32 bits: 4294967 ms becomes 4294967000 µs,
        // while one more millisecond would wrap. A setting of 250 is sent as 250000, and -5 as 0.
        const int32_t delayMs = std::clamp(tolm.tolmExtParam.markCtrlPara.endMarkDelayTime, 0, kLongestDelayMs);
        ctrl->sendDelayTime(unsigned(delayMs) * 1000u);
        ctrl->sendCmdlist();
        ctrl->sendDelayTime(1);
        ctrl->sendCmdlist();
        ctrl->waitForFinish();
    }
    // After an unstopped job the pulse is queued only once the wait above has returned, so it
    // follows the end delay; a stopped job goes straight to it.
    const GpoPar& endOutput = tolm.ioParam.markEndGpo;
    ctrl->sendGpoPulse(endOutput);
    ctrl->sendCmdlist();
    if (!stopped) {
        ctrl->waitForFinish();
        return;
    }
    // A stopped job's end cannot be stopped again: a card that no longer runs its queue must not
    // hold it for ever, so the wait lasts the pulse and a margin.
    constexpr uint32_t kStoppedEndMarginMs = 3000;
    constexpr uint32_t kLongestPulseMs = 60000;
    // A 500 ms pulse waits at most 3500 ms. Capping the pulse at 60000 limits the wait to 63000 ms
    // and keeps the sum from overflowing.
    ctrl->waitForFinishWithin(kStoppedEndMarginMs + std::min(endOutput.outTime, kLongestPulseMs));
}

// A type without an entry, such as 31, gives an empty string.
std::string QovIOCtrl::getMarkType(int32_t markType) {
    for (const MarkTypeName& entry : kMarkTypeNames)
        if (entry.type == markType) return entry.name;
    return {};
}

// Sends a start message and starts no job itself. The result is 0 on every path, so callers cannot
// tell an announcement from a type or device that was skipped.
SdkError QovIOCtrl::doStartMark(const std::shared_ptr<QovDev>& dev, int32_t markType, bool redLight) {
    if (std::find(std::begin(kAnnouncedMarkTypes), std::end(kAnnouncedMarkTypes), markType) == std::end(kAnnouncedMarkTypes))
        return 0;
    if (!dev) return 0;
    const std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl();
    if (!ctrl) return 0;
    QovMsgMgr::instance()->devMsg(ctrl->getDevInfo().devPar, markType, redLight ? "redSigTrip" : "markSigTrip",
                                  getMarkType(markType).c_str());
    return 0;
}

// The lowest active input wins. Without one, index keeps the caller's value, which is how
// superviseStop still has its -1 when only the flame alarm asks for the stop.
bool QovIOCtrl::checkStopMark(uint64_t inputs, const QovTolmParam& param, int& index) {
    const QovIOPortExtParam& io = param.tolmExtParam.IOExtPara;
    for (size_t i = 0; i < QovIOPortExtParam::kStopInputs; ++i) {
        if (DevIoSupervisor::isActive(io.stopMarkGpi[i], inputs)) {
            index = int(i);
            return true;
        }
    }
    return false;
}

// Each laser kind has its own switch; a type not listed here counts as unchecked and so never
// raises the alarm.
bool QovIOCtrl::isLaserFeedbackChecked(const QovTolmParam& param) {
    const QovLaserExtParam& kinds = param.tolmExtParam.laserExtPara;
    switch (param.laserParam.laserType) {
    case kLaserCO2: return kinds.co2.bIsCheckLaserFeedbackSignal;
    case kLaserYAG: return kinds.yag.bIsCheckLaserFeedbackSignal;
    case kLaserFiber: return kinds.fiber.bIsCheckLaserFeedbackSignal;
    case kLaserMopa: return kinds.mopa.bIsCheckLaserFeedbackSignal;
    case kLaserUV: return kinds.uv.bIsCheckLaserFeedbackSignal;
    default: return false;
    }
}

bool QovIOCtrl::checkLaserAlarm(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param,
                                std::optional<uint8_t>& laserState) {
    // Returning here leaves laserState empty, which superviseLaserAlarm compares with the last
    // state like any other value.
    if (!isLaserFeedbackChecked(param)) return false;
    // Only abnormal bits count as an alarm; a missing controller or a failed read gives another
    // code and reports false.
    return checkLaserState(dev, param.laserParam.checkPar, laserState) == markerr::kLaserAlarm;
}

SdkError QovIOCtrl::checkLaserState(const std::shared_ptr<QovDev>& dev, const LaserCheckParam& check,
                                    std::optional<uint8_t>& laserState) {
    if (!check.bEnable) return 0;
    const std::shared_ptr<MarkControl> ctrl = dev ? dev->getMarkCtrl() : nullptr;
    if (!ctrl) return qovlink::kInvalidDevice;
    DevExtState ext;
    if (SdkError e = ctrl->getDevExtState(ext, true)) return e;
    // Stored before the comparison, so the caller gets the bits whether they are normal or not;
    // the earlier returns leave laserState untouched.
    laserState = ext.laserState;
    if (check.isNormal(ext.laserState)) return 0;
    QOV_LOG(utils::kLogError).printf("laser state is abnormal:%u", unsigned(ext.laserState));
    return markerr::kLaserAlarm;
}
