// One device's poll: the safety inputs first (they set the client's flags that the standard
// job checks), then either the single-button mode or the stop, pause and start inputs with the
// laser alarm and the word events. A poll that ends early leaves the previous words alone, so
// the next complete poll still sees every change.
#include "devIoSupervisor.h"

#include "stopRelay.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovError.h"
#include "qovlink/qovMsgMgr.h"
#include "qovlink/qovMultiFileMgr.h"
#include "qovlink/qovParam.h"
#include "qovlink/qovParamMgr.h"

#include "mark/markControl.h"

#include "qovLog.h"

#include <cstdio>
#include <string>

namespace {

constexpr int32_t kFlatMarkType = 1;
constexpr int32_t kMultiFileMarkType = 31;
// Marking modes whose start input comes from their own run settings.
constexpr int32_t kFirstModeType = 10;
constexpr int32_t kLastModeType = 20;

// Clears a flag when the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }

private:
    bool& m_flag;
};

// Hands the input word to the multi-file manager while multi-file marking is the mode; only
// the words of the device the plan runs on are the plan's.
void checkMultiFileMark(const DevPar& dev, uint64_t inputs) {
    qovMultiFileMgr* plan = qovMultiFileMgr::instance();
    if (plan->isPlanDevice(dev)) plan->CheckMulitMark(inputs);
}

// Hands the poll's client references to the relay when the poll ends.
struct ClientRelease {
    StopRelay& relay;
    std::vector<std::shared_ptr<QovClientProcess>>& clients;
    ~ClientRelease() { relay.release(std::move(clients)); }
};

}  // namespace

// What one poll works on: the device, its controller, the acting client, copies of the
// settings, the words read, and what events carry.
struct DevIoSupervisor::Poll {
    const std::shared_ptr<QovDev>& dev;
    MarkControl& ctrl;
    std::shared_ptr<QovClientProcess> client;  // the first registered client
    StopRelay& relay;
    QovTolmParam tolm;
    QovParam set0;
    uint64_t inputs;
    uint64_t outputs;
    DevPar devPar;
    int32_t markType;
    std::string markTypeName;

    const QovIOPortExtParam& io() const { return tolm.tolmExtParam.IOExtPara; }
    // Idle: no job at all; red: a red-light preview runs. A job runs when neither holds.
    bool idle() const { return ctrl.isMarkEnd(); }
    bool red() const { return ctrl.isRedMark(); }
    bool jobRunning() const { return !red() && !idle(); }
    void devMsg(SdkError code, const std::string& name) const {
        QovMsgMgr::instance()->devMsg(devPar, int(code), name.c_str(), markTypeName.c_str());
    }
};

void DevIoSupervisor::poll(const std::shared_ptr<QovDev>& dev, const QovIOCtrl::Clock& now, StopRelay& relay) {
    if (!dev || !dev->isValid()) return;
    const std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl();
    if (!ctrl) return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_polling) return;
    const FlagScope polling(m_polling);

    unsigned long long inputs = 0;
    unsigned long long outputs = 0;
    if (ctrl->getGpiState(inputs) != 0 || ctrl->getGpoState(outputs) != 0) return;
    std::vector<std::shared_ptr<QovClientProcess>> clients = QovClientMgr::instance()->getClientList();
    if (clients.empty()) return;
    // Declared before the poll's own copy of the acting client, so it goes last: whatever way the
    // poll ends, its references to the clients are let go on the relay's thread.
    const ClientRelease release{relay, clients};

    const int32_t markType = ctrl->jobFlags().startInputType;
    Poll p{dev,
           *ctrl,
           clients.front(),
           relay,
           QovParamMgr::instance()->getTolmParam(dev),
           QovParamMgr::instance()->getQovParam(0),
           inputs,
           outputs,
           ctrl->getDevInfo().devPar,
           markType,
           QovIOCtrl::getMarkType(markType)};

    if (!reportLaserState(p)) return;
    superviseDoor(p);
    superviseFocus(p);
    const bool flameAlarm = superviseFlame(p);
    superviseFocusFailure(p);
    if (p.io().bOneKeyMode) {
        singleButton(p, now);
        return;
    }
    superviseStop(p, flameAlarm);
    supervisePause(p);
    if (p.idle()) checkLaserReady(p.inputs, p.tolm);  // keeps its edge cache; nothing acts on it yet
    superviseStartInputs(p);
    superviseLaserAlarm(p);
    reportWords(p);
}

// The client stops every device's job: this device's at once, the others' through the relay,
// so the poll never waits for another controller's lock.
void DevIoSupervisor::stopMarking(Poll& p) {
    if (!p.ctrl.isMarkStop()) p.client->stopMark(p.dev);
    p.relay.stopOthers(p.client, p.dev->uuid());
}

// False when the bits were asked for and could not be read: the poll ends.
bool DevIoSupervisor::reportLaserState(Poll& p) {
    if (!p.tolm.tolmExtParam.bLaserState) return true;
    DevExtState ext;
    if (p.ctrl.getDevExtState(ext, true) != 0) return false;
    if (ext.laserState != m_lastLaserIo) {
        m_lastLaserIo = ext.laserState;
        QovMsgMgr::instance()->laserio_changed(p.devPar, ext.laserState);
    }
    return true;
}

// The door status goes out at every poll; only its opening during a job stops and announces.
void DevIoSupervisor::superviseDoor(Poll& p) {
    const bool open = p.tolm.IsradioDoor && isActive(p.io().doorGpi, p.inputs);
    if (open) {
        if (p.jobRunning() && !p.client->doorState()) {
            stopMarking(p);
            p.devMsg(qovlink::kDoorOpen, "doorOpen");
        }
        p.client->setDoorState(true);
        QovMsgMgr::instance()->doorStatus(p.devPar, 1);
    } else {
        QovMsgMgr::instance()->doorStatus(p.devPar, 0);
        p.client->setDoorState(false);
    }
}

void DevIoSupervisor::superviseFocus(Poll& p) {
    const bool focused = isActive(p.io().fcousGpi, p.inputs);
    if (p.client->setFocusState(focused)) QovMsgMgr::instance()->focusStatus(p.devPar, focused ? 1 : 0);
}

// An unassigned buzzer output has nothing to switch.
void DevIoSupervisor::switchBuzzer(Poll& p, bool on) {
    const int32_t port = p.io().buzzerGpo.index;
    if (port >= 0) p.client->setOutPortBuzzer(p.dev, unsigned(port), on);
}

// The flame input is wired the other way round: the alarm is on while its bit is NOT at bLevel.
bool DevIoSupervisor::superviseFlame(Poll& p) {
    const GpiPar& flame = p.io().flameGpi;
    if (!isAssigned(flame)) return false;
    const bool alarm = bitAt(p.inputs, flame.index) != flame.bLevel;
    if (p.client->setFlameState(alarm)) {
        switchBuzzer(p, alarm);
        if (!alarm) std::puts("checkflame false");
        QovMsgMgr::instance()->flameStatus(p.devPar, alarm ? 1 : 0);
    }
    return alarm;
}

void DevIoSupervisor::superviseFocusFailure(Poll& p) {
    const GpiPar& failure = p.io().fcousFailGpi;
    if (!isAssigned(failure)) return;
    if (isActive(failure, p.inputs)) {
        if (p.client->setFcousFailState(true)) {
            switchBuzzer(p, false);
            QovMsgMgr::instance()->fcousFailStatus(p.devPar, 1);
        }
    } else if (p.client->setFcousFailState(false)) {
        QovMsgMgr::instance()->fcousFailStatus(p.devPar, 0);
    }
}

// One button does everything: the bit of startMarkGpi's index is 0 while pressed. On release a
// long press starts marking; a short one previews when idle, stops a preview, and pauses or
// resumes a job.
void DevIoSupervisor::singleButton(Poll& p, const QovIOCtrl::Clock& now) {
    const int32_t button = p.io().startMarkGpi.index;
    if (button < 0 || button >= kButtonInputs) return;
    std::optional<int64_t>& pressedAt = m_pressStart[size_t(button)];
    if (!bitAt(p.inputs, button)) {
        if (!pressedAt) pressedAt = now();
        return;
    }
    if (!pressedAt) return;
    const int64_t length = now() - *pressedAt;
    pressedAt.reset();
    if (length >= kLongPressMs) {
        QOV_LOG(utils::kLogDebug).printf("key long");
        if (p.idle()) QovIOCtrl::doStartMark(p.dev, kFlatMarkType, false);
        return;
    }
    QOV_LOG(utils::kLogDebug).printf("key short");
    if (p.idle()) {
        QovIOCtrl::doStartMark(p.dev, kFlatMarkType, true);
    } else if (p.red()) {
        stopMarking(p);
    } else {
        const bool paused = p.ctrl.getMarkStateData().markState == kMarkPaused;
        if (paused) p.client->resumeMark(nullptr);
        else p.client->pauseMark(nullptr);
        p.client->setPauseState(!paused);
    }
}

// A stop input or the flame alarm stops a job once, until a poll without a stop request clears
// the client's stop flag; the flame alarm also ends a red-light preview.
void DevIoSupervisor::superviseStop(Poll& p, bool flameAlarm) {
    int index = -1;
    const bool request = QovIOCtrl::checkStopMark(p.inputs, p.tolm, index) || flameAlarm;
    if (request) {
        if (flameAlarm && p.red()) stopMarking(p);
        if (p.jobRunning() && !p.client->stopState()) {
            stopMarking(p);
            p.devMsg(qovlink::kStopInput, std::to_string(index));
            p.ctrl.setGpoPulse(p.set0.tolmPars.getParam(QovTolmParamArray::kDefaultName).tolmExtParam.IOExtPara.stopMarkGpo);
        }
    }
    p.client->setStopState(request, index);
}

// The pause input only announces: the client pauses or resumes on the message.
void DevIoSupervisor::supervisePause(Poll& p) {
    if (isActive(p.io().pauseMarkGpi, p.inputs)) {
        if (p.jobRunning() && !p.client->pauseState()) p.devMsg(qovlink::kPauseInput, "pauseTriger");
        p.client->setPauseState(true);
    } else if (p.idle()) {
        p.client->setPauseState(false);
    } else if (p.client->pauseState()) {
        p.devMsg(qovlink::kPauseInput, "resumeTriger");
        p.client->setPauseState(false);
    }
}

// Start inputs count only while the controller is idle; the polls of one device are
// serialised, so no evaluation can overlap another.
void DevIoSupervisor::superviseStartInputs(Poll& p) {
    if (!p.idle()) return;
    if (p.markType >= kFirstModeType && p.markType <= kLastModeType) {
        if (checkExtMark(p.inputs, p.set0, p.markType)) QovIOCtrl::doStartMark(p.dev, p.markType, false);
    } else if (p.markType == kFlatMarkType) {
        if (checkStartMark(p.inputs, p.tolm)) QovIOCtrl::doStartMark(p.dev, kFlatMarkType, false);
        if (checkStartRedLight(p.inputs, p.tolm)) QovIOCtrl::doStartMark(p.dev, kFlatMarkType, true);
    } else if (p.markType == kMultiFileMarkType) {
        checkMultiFileMark(p.devPar, p.inputs);
    }
}

// While the alarm is on every poll stops marking; the message and the alarm output follow the
// laser-state bits and the settings, so a steady alarm is announced once.
void DevIoSupervisor::superviseLaserAlarm(Poll& p) {
    std::optional<uint8_t> laserState;
    const bool alarm = QovIOCtrl::checkLaserAlarm(p.dev, p.tolm, laserState);
    const GpoPar& gpo = p.io().laserAlarmGpo;
    const bool stateMoved = laserState != m_lastAlarmState || p.tolm.laserParam.checkPar.pinState != m_lastPins;
    const bool outputMoved = gpo.bLevel != m_lastAlarmGpo.bLevel || gpo.index != m_lastAlarmGpo.index;
    if (alarm) {
        stopMarking(p);
        if (stateMoved) {
            p.devMsg(qovlink::kLaserAlarmInput, "laserAlarm");
            updateAlarmOutput(p, laserState, true);
        } else if (outputMoved) {
            updateAlarmOutput(p, laserState, true);
        }
        p.client->setLaserAlarmState(true);
    } else {
        if (stateMoved || outputMoved) updateAlarmOutput(p, laserState, false);
        p.client->setLaserAlarmState(false);
    }
}

void DevIoSupervisor::updateAlarmOutput(Poll& p, const std::optional<uint8_t>& laserState, bool on) {
    const GpoPar& gpo = p.io().laserAlarmGpo;
    m_lastAlarmState = laserState;
    m_lastPins = p.tolm.laserParam.checkPar.pinState;
    p.client->setGpoState(p.dev, gpo, on);
    m_lastAlarmGpo = gpo;
}

void DevIoSupervisor::reportWords(Poll& p) {
    if (p.inputs != m_lastGpi) {
        m_lastGpi = p.inputs;
        QovMsgMgr::instance()->gpio_changed(p.devPar, 0, p.inputs);
    }
    if (p.outputs != m_lastGpo) {
        m_lastGpo = p.outputs;
        QovMsgMgr::instance()->gpio_changed(p.devPar, 1, p.outputs);
    }
}

// ---- edge-triggered inputs ----

bool DevIoSupervisor::edge(const GpiPar& setting, GpiPar& cache, uint64_t inputs) const {
    const bool changed = setting != cache;
    if (changed) cache = setting;
    return isActive(setting, inputs) && (changed || bitAt(m_lastGpi, setting.index) != setting.bLevel);
}

bool DevIoSupervisor::checkStartMark(uint64_t inputs, const QovTolmParam& param) {
    return edge(param.tolmExtParam.IOExtPara.startMarkGpi, m_triggerCache[kStartMark], inputs);
}

bool DevIoSupervisor::checkStartRedLight(uint64_t inputs, const QovTolmParam& param) {
    return edge(param.tolmExtParam.IOExtPara.startRedlightGpi, m_triggerCache[kStartRedLight], inputs);
}

bool DevIoSupervisor::checkLaserReady(uint64_t inputs, const QovTolmParam& param) {
    return edge(param.tolmExtParam.IOExtPara.laserReadyGpi, m_triggerCache[kLaserReady], inputs);
}

bool DevIoSupervisor::checkExtMark(uint64_t inputs, const QovParam& set0, int32_t markType) {
    const QovExtMarkerParam& modes = set0.extMarkerPar;
    switch (markType) {
    case kMarkAxDiv: return edge(modes.rotDivPar.markGpi, m_triggerCache[kRotDiv], inputs);
    case kMarkAxRotText: return edge(modes.rotTextPar.markGpi, m_triggerCache[kRotText], inputs);
    case kMarkAxAngle: return edge(modes.rotAnglePar.markGpi, m_triggerCache[kRotAngle], inputs);
    case kMarkAxRing: return edge(modes.ringPar.markGpi, m_triggerCache[kRing], inputs);
    case kMarkProject: return edge(modes.projectPar.markGpi, m_triggerCache[kProject], inputs);
    default: return false;
    }
}
