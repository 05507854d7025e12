// The controller's watch over its card: the status update that counts pieces and follows the
// card's pause, the heartbeat thread that detects a lost or regained link, and the IO-monitor
// thread that hands input and laser-alarm changes to the registered monitors.
#include "mark/markControl.h"

#include "markLog.h"

#include "executor/executor.h"

namespace {

constexpr const char* kLogSource = "markControl";

constexpr uint32_t kPausedBoardState = 6;
constexpr int kBadPollsForChange = 3;  // polls in a row that change the link state
constexpr unsigned kFirstLaserReadMs = 100;

}  // namespace

SdkError MarkControl::updateDevBaseState(bool query) {
    utils::LockGuard lock(m_settingsMutex);
    if (SdkError e = MarkCtrlBase::updateDevBaseState(query)) return e;
    bool changed = false;
    countBoardPieces(changed);
    m_ctrlEvent.load()->onStatusHeart(this);
    if (changed) m_msgEvent->sendMarkDataChanged(m_devInfo.devPar, kMarkDataCounters);
    if (!isMarkStop()) {
        if (m_devBaseState.boardState == kPausedBoardState) setMarkState(kMarkPaused, nullptr);
        else if (m_job.markState.load() == kMarkPaused) setMarkState(MarkState(m_job.prevState.load()), nullptr);
    }
    return 0;
}

// The card's counter wraps at the modulus: a fall by more than half of it is a wrap, a
// smaller fall is taken as it is.
void MarkControl::countBoardPieces(bool& changed) {
    MarkCountRecord& c = m_counter;
    const int64_t raw = m_devBaseState.markCount;
    const int64_t last = c.lastBoardCount;
    if (c.counterModulus <= 0) {
        if (raw > last) {
            c.currentCount += int32_t(raw - last);
            changed = true;
        }
    } else if (raw != last) {
        int64_t delta = raw - last;
        if (delta < -int64_t(c.counterModulus / 2)) delta += c.counterModulus;
        c.currentCount += int32_t(delta);
        changed = true;
    }
    if (changed) c.lastBoardCount = int32_t(raw);
}

void MarkControl::heartStateQuery() {
    if (!m_heartThread->isCurrent()) {
        MARK_LOG(utils::kLogError).printf("heartStateQuery() is not executed in the heartThread");
        return;
    }
    int mismatches = 0;
    while (!m_heartThread->shouldStop()) heartbeatPass(mismatches);
}

// The link is judged on the card, not on the job: a simulated job leaves the card as it is.
void MarkControl::heartbeatPass(int& mismatches) {
    int heartTime = 0;
    bool watchDog = false;
    {
        utils::LockGuard lock(m_settingsMutex);
        heartTime = m_tolmParam.markParam.heartTime;
        watchDog = m_tolmParam.markParam.watchDogEnable;
    }
    auto linkGood = [&](SdkError e) {
        utils::LockGuard lock(m_settingsMutex);
        return e == 0 && m_devBaseState.online && !(m_devBaseState.linkFlag && watchDog);
    };
    // Counts a poll that disagrees with the current link state; the third in a row changes it.
    auto disagree = [&]() {
        if (++mismatches < kBadPollsForChange) return false;
        mismatches = 0;
        return true;
    };

    // A card that left blocks unanswered outside a job (a jog, an output) is reported as lost
    // here; a job reports its own at once.
    reportLostBlocks();
    if (isMarkEnd()) {
        if (isCardEnabled()) {
            if (linkGood(updateDevBaseState(true))) mismatches = 0;
            else if (disagree()) reportLinkChange(false);
        } else {
            if (updateDevHeartState() != 0) mismatches = 0;
            else if (disagree()) reportLinkChange(true);
        }
        for (int slept = 0; slept < heartTime && !m_heartThread->shouldStop(); slept += int(kPollStepMs))
            pause(kPollStepMs);
        return;
    }
    // During a job the mark thread asks the card; the heartbeat reads what it last heard.
    const bool linked = linkGood(updateDevBaseState(false));
    if (linked == isCardEnabled()) mismatches = 0;
    else if (disagree()) reportLinkChange(linked);
    pause(kPollStepMs);
}

void MarkControl::reportLinkChange(bool linked) {
    Executor* ex = getExecutor();
    if (ex == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(m_linkMutex);
        ex->setEnable(linked);
        if (m_linkReported == linked) return;
        m_linkReported = linked;
    }
    m_msgEvent->sendDevLink(m_devInfo.devPar, linked);
    if (!linked && m_devInfo.devPar.commType == COMM_USB) ex->unInit();
    MARK_LOG(utils::kLogInfo).printf("dev connect changed, state:%s, commType:%d, IP:%s",
                                     linked ? "connected" : "disconnected", int(m_devInfo.devPar.commType),
                                     m_devInfo.devPar.ip.c_str());
}

void MarkControl::ioMonitorProc() {
    if (!m_ioThread->isCurrent()) {
        MARK_LOG(utils::kLogError).printf("ioMonitorProc() is not executed in the IOMonitorThread");
        return;
    }
    unsigned lastInputs = 0xFFFFFFFFu;
    {
        unsigned long long bits = lastInputs;
        if (getGpiState(bits) == 0) lastInputs = unsigned(bits);
    }
    uint8_t lastLaser = 0;
    unsigned sinceLaserMs = kFirstLaserReadMs;
    while (!m_ioThread->shouldStop()) {
        ioMonitorPass(lastInputs, lastLaser, sinceLaserMs);
        pause(kPollStepMs);
        sinceLaserMs += kPollStepMs;
    }
}

void MarkControl::ioMonitorPass(unsigned& lastInputs, uint8_t& lastLaser, unsigned& sinceLaserMs) {
    if (!isEnabled()) return;
    unsigned long long inputs = 0;
    getGpiState(inputs);
    const std::shared_ptr<DevIoMonitorMgr> mgr = m_ioMonitorMgr;
    if (mgr && mgr->enabled) {
        mgr->busy = true;
        const std::vector<std::shared_ptr<DevIoMonitorBase>> monitors = mgr->monitors;
        int heartTime = 0;
        {
            utils::LockGuard lock(m_settingsMutex);
            heartTime = m_tolmParam.markParam.heartTime;
        }
        for (const std::shared_ptr<DevIoMonitorBase>& monitor : monitors) {
            if (!mgr->enabled) break;
            if (!monitor || monitor->mask == 0) continue;
            uint64_t oldValue = 0, newValue = 0;
            if (monitor->port <= DevIoMonitorBase::kLastInputPort) {
                oldValue = lastInputs;
                newValue = inputs;
            } else if (monitor->port == DevIoMonitorBase::kLaserStatePort) {
                if (int64_t(sinceLaserMs) < heartTime) continue;
                DevExtState state;
                if (getDevExtState(state, true) != 0) continue;
                oldValue = lastLaser;
                newValue = state.laserState;
                lastLaser = state.laserState;
                sinceLaserMs = 0;
            } else {
                continue;
            }
            oldValue &= monitor->mask;
            newValue &= monitor->mask;
            bool act = monitor->checkState(this, oldValue, newValue);
            if (oldValue != newValue) act = monitor->checkChange(this, oldValue, newValue) || act;
            if (act) monitor->execute(this);
        }
        mgr->busy = false;
    }
    lastInputs = unsigned(inputs);
}
