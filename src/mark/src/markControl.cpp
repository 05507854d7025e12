// The job controller: settings, the job cycle (prepare, per-piece loop, leave) and the marking
// state with its counters. The heartbeat and the IO monitor are in markHeartbeat.cpp.
#include "mark/markControl.h"

#include "mark/markErrors.h"
#include "mark/markModuleMgr.h"
#include "mark/marker/axisPulseTable.h"
#include "mark/marker/dataMarker.h"
#include "markLog.h"

#include "executor/executor.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

constexpr const char* kLogSource = "markControl";

constexpr uint32_t kPausedBoardState = 6;

}  // namespace

MarkControl::MarkControl() : m_ctrlEvent(MarkCtrlEvent::defaultSink()), m_msgEvent(DevMsgEvent::defaultSink()) {
    m_marker.reset(MarkControl::createMarker(1));
    m_moduleMgr = MarkControl::createModuleMgr();
    m_heartThread = std::make_unique<WorkThread<void>>([this] { heartStateQuery(); });
    m_markThread = std::make_unique<WorkThread<SdkError>>([this] { return performMark(); });
    m_spareMarkThread = std::make_unique<WorkThread<SdkError>>([this] { return performMark(); });
    m_ioThread = std::make_unique<WorkThread<void>>([this] { ioMonitorProc(); });
}

MarkControl::~MarkControl() {
    MarkControl::closeDev();
    AxisPulseTable::instance().forget(this);
    m_heartThread.reset();
    m_ioThread.reset();
    m_markThread.reset();
    m_spareMarkThread.reset();
}

// ---- life cycle ----

SdkError MarkControl::init(const DevPar& devPar, Executor* executor) {
    if (executor == nullptr) return markerr::kNotEnabled;
    m_devInfo.devPar = devPar;
    if (executor->init(devPar, false, true) != 0) {
        executor->getDevInfo(m_devInfo);
        return markerr::kCardRefused;
    }
    setExecutor(executor);
    doInit();
    {
        std::lock_guard<std::mutex> lock(m_linkMutex);
        m_linkReported = true;
    }
    m_heartThread->start();
    m_msgEvent->sendDevLink(m_devInfo.devPar, true);
    m_ioThread->start();
    return 0;
}

// Parks the scanner at the origin unless the card runs a stored job, then starts from zero.
SdkError MarkControl::doInit() {
    if (Executor* ex = getExecutor()) ex->getDevInfo(m_devInfo);
    updateDevBaseState(true);
    DevBaseState state;
    getDevBaseState(state, false);
    if (state.offlineMode) {
        MARK_LOG(utils::kLogInfo).printf("dev is offline mode");
    } else {
        setDevRun();
        moveToAbs(PointF2d(0, 0), 10000, 100);
        sendCmdlist();
        pause(kParkSettleMs);
        setDevStop();
        m_position = MarkPosition();
    }
    setMarkState(kMarkIdle, nullptr);
    initMarkData();
    resetCount(0);
    return 0;
}

void MarkControl::closeDev() {
    m_heartThread->stop();
    m_ioThread->stop();
    Executor* ex = getExecutor();
    if (ex == nullptr) return;
    // A stopped job may still be leaving: wait for its end, not only for the stop, before the
    // executor goes away under it.
    if (!isMarkEnd()) {
        if (!isMarkStop()) stopMark();
        while (!isMarkEnd()) pause(kPollStepMs);
    }
    bool reported = false;
    {
        std::lock_guard<std::mutex> lock(m_linkMutex);
        ex->setEnable(false);
        reported = m_linkReported;
        m_linkReported = false;
    }
    if (reported) {
        m_msgEvent->sendDevLink(m_devInfo.devPar, false);
        pause(kPollStepMs);
    }
    m_heartThread->stopAndJoin();
    m_ioThread->stopAndJoin();
    m_markThread->stopAndJoin();  // its job has ended; let it return before the executor goes
    m_spareMarkThread->stopAndJoin();
    utils::LockGuard lock(m_settingsMutex);
    setExecutor(nullptr);
}

// ---- one job at a time ----

MarkControl::JobClaim::JobClaim(MarkControl& control) : m_control(control) {
    utils::LockGuard lock(control.m_settingsMutex);
    m_result = control.holdForJob(m_took);
}

MarkControl::JobClaim::~JobClaim() {
    if (m_took) m_control.releaseHandOver();
}

SdkError MarkControl::holdForJob(bool& took) {
    took = false;
    if (!isMarkEnd()) return markerr::kJobActive;
    const Hold hold = m_hold.load();
    if (hold == Hold::kHandOver && m_holder == std::this_thread::get_id()) return 0;
    if (hold != Hold::kFree) return markerr::kJobActive;
    m_holder = std::this_thread::get_id();
    m_hold = Hold::kHandOver;
    took = true;
    return 0;
}

void MarkControl::releaseHandOver() {
    utils::LockGuard lock(m_settingsMutex);
    if (m_hold.load() == Hold::kHandOver && m_holder == std::this_thread::get_id()) m_hold = Hold::kFree;
}

bool MarkControl::isJobClaimed() const { return m_hold.load() != Hold::kFree || !isMarkEnd(); }

bool MarkControl::isMarkingAnyOf(const ShapeList& shapes) const {
    utils::LockGuard lock(m_settingsMutex);
    if (m_jobShapes.empty()) return false;
    std::unordered_set<const ShapeEntity*> marked;
    for (const auto& s : m_jobShapes) marked.insert(s.get());
    return std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) { return marked.count(s.get()) != 0; });
}

bool MarkControl::isMarkEnd() const { return m_job.markState.load() <= kMarkIdle; }
bool MarkControl::isMarkStop() const { return m_job.markState.load() < kMarkPreparing; }
bool MarkControl::canMark() const { return (isEnabled() || isSimulateMark()) && !isMarkStop(); }

// ---- settings ----

SdkError MarkControl::setTolmParam(const TolmParam& param) {
    utils::LockGuard lock(m_settingsMutex);
    m_tolmParam = param;
    m_tolmParam.galvoParam.setResolution(m_tolmParam.galvoParam.nResolution);
    return 0;
}

SdkError MarkControl::setPenParam(const PenArray& pens) {
    utils::LockGuard lock(m_settingsMutex);
    m_penArray = pens;
    return 0;
}

SdkError MarkControl::setShapeList(const ShapeList& shapes) {
    utils::LockGuard lock(m_settingsMutex);
    m_moduleMgr->setShapeList(shapes);
    return 0;
}

SdkError MarkControl::setShapePens(const std::vector<uint8_t>& pens) {
    utils::LockGuard lock(m_settingsMutex);
    m_moduleMgr->setShapePens(pens);
    return 0;
}

SdkError MarkControl::setDatafeedMgr(const std::shared_ptr<DatafeedMgr>& mgr) {
    utils::LockGuard lock(m_settingsMutex);
    m_moduleMgr->setDatafeedMgr(mgr);
    return 0;
}

SdkError MarkControl::setCtrlData(const MarkCtrlData& data) {
    utils::LockGuard lock(m_settingsMutex);
    m_ctrlData = data;
    publishJobFlags();
    return 0;
}

DevInfo MarkControl::getDevInfo() const { return m_devInfo; }
const ShapeList& MarkControl::getShapeList() const { return m_moduleMgr->getShapeList(); }
std::shared_ptr<DatafeedMgr> MarkControl::getDatafeedMgr() const { return m_moduleMgr->getDatafeedMgr(); }

UnitPath MarkControl::getSimulatePath() const {
    if (!isMarkEnd()) return UnitPath();
    return m_simulatePath;
}

// ---- jobs ----

// The controller is held from the check on, so that a second doMark (or a hand-over of another
// job's inputs) finds it taken even before this job's thread has begun.
SdkError MarkControl::doMark(const MarkCtrlData& data) {
    bool took = false;
    {
        // Refused before anything is copied: a running job keeps its control data.
        utils::LockGuard lock(m_settingsMutex);
        if (SdkError e = holdForJob(took)) return e;
        m_ctrlData = data;
        publishJobFlags();
        if (isSimulateMark()) {
            m_ctrlData.bContinuousMark = false;
            m_ctrlData.markCount = 1;
            m_ctrlData.bOnline = true;
            publishJobFlags();
        }
        if (isOfflineMark()) {
            m_ctrlData.bContinuousMark = false;
            m_ctrlData.markCount = 1;
            m_ctrlData.bRedLightMark = false;
            publishJobFlags();
        }
    }
    if (SdkError e = checkBeforeMark()) {
        if (took) releaseHandOver();
        return e;
    }
    // From here the job holds the controller and is active ("preparing"): a stop that comes
    // before its thread has begun holds, and the counters are the new job's. The end of
    // markLeave lets go of it.
    {
        utils::LockGuard lock(m_settingsMutex);
        m_hold = Hold::kJob;
        m_jobShapes = m_moduleMgr->getShapeList();
        m_jobOnCard = false;
        initMarkData();
        m_pieceTime->elapsedAtEnd = 0;
        m_pieceTime->stopwatch.start();
        setMarkState(kMarkPreparing, nullptr);
    }
    if (!m_ctrlData.bAsyn) return performMark();
    // Asked from the end of the previous job (a client that starts the next job from the idle
    // event runs on that job's thread): the next job takes the other thread.
    bool started = false;
    {
        // A job stopped at once can end, and let go of the controller, before its start() has
        // returned here: the next job must not touch the thread objects until it has.
        std::lock_guard<std::mutex> starting(m_threadStartMutex);
        if (m_markThread->isCurrent()) std::swap(m_markThread, m_spareMarkThread);
        if (m_markThread->isRunning()) m_markThread->stopAndJoin();
        started = m_markThread->start();
    }
    if (started) return 0;
    {
        utils::LockGuard lock(m_settingsMutex);
        utils::LockGuard stopLock(m_stopMutex);
        setMarkState(kMarkIdle, nullptr);
        m_jobShapes.clear();
        m_hold = Hold::kFree;
    }
    return err::kNotStarted;
}

SdkError MarkControl::doMark(const MarkDataList& list, const MarkCtrlData& data) {
    const JobClaim claim(*this);
    if (SdkError e = claim.result()) return e;
    m_moduleMgr->setMarkData(list);
    return doMark(data);
}

SdkError MarkControl::checkBeforeMark() {
    if (!isMarkEnd()) return markerr::kJobActive;
    if (!isEnabled() && !isSimulateMark()) return markerr::kNotEnabled;
    if (!isSimulateMark()) {
        updateDevBaseState(true);
        DevBaseState state;  // a copy: the heartbeat updates the state meanwhile
        getDevBaseState(state, false);
        if (state.statusWord != 0) {
            MARK_LOG(utils::kLogError).printf("dev state is abnormal:%d", int(state.statusWord));
            return markerr::kAbnormalState;
        }
        // An offline job waits for its trigger input on the card: it must be one of the level
        // inputs, and an enabled trigger must name one.
        const GpiPar& trigger = m_tolmParam.ioParam.triggerMarkGpi;
        if (isOfflineMark() && (trigger.index > kLastLevelPort || (trigger.bEnable && trigger.index < 0)))
            return markerr::kOfflineTrigger;
    }
    if (!m_moduleMgr || m_moduleMgr->isEmpty()) return markerr::kNothingToMark;
    m_marker.reset(createMarker(m_ctrlData.markType));
    if (!m_marker || m_marker->markType() == 0) {
        MARK_LOG(utils::kLogError).printf("invalid markType:%d", m_ctrlData.markType);
        return markerr::kNoMarker;
    }
    return m_marker->setControl(this);
}

DataMarker* MarkControl::createMarker(int markType) {
    if (markType >= 1 && markType <= 4) return new DataMarker(markType);
    return nullptr;
}

std::shared_ptr<MarkModuleMgr> MarkControl::createModuleMgr() { return std::make_shared<MarkModuleMgr>(this); }

// The body of the mark thread, or of a synchronous job. A failure at the end of the job (the
// offline download, the end hook) is the job's result when the job itself succeeded.
SdkError MarkControl::performMark() {
    SdkError result = markReady();
    if (result == 0 && !isMarkStop()) {
        if (m_ctrlData.markType == kLaserTestType) result = markLaserOn();
        else if (m_ctrlData.markType == kFocusType) result = markFocus();
        else result = markProcess();
    }
    const SdkError leave = markLeave();
    return result != 0 ? result : leave;
}

// The job is "preparing" since doMark took the controller; a stop that came since ends it
// here, before anything reaches the card.
SdkError MarkControl::markReady() {
    if (isMarkStop()) return 0;
    m_jobOnCard = true;
    setDevStop();
    if (m_startMarkBuffRatio == 0) setDevRun();
    else setDevReadyRun();
    Executor* ex = getExecutor();
    if (isOfflineMark() && ex != nullptr) {
        ex->setOfflineMode(true);
        uint32_t size = 0;
        if (ex->getOfflineRamSize(size)) ex->setSRamMaxSize(size);
    }
    SdkError e = m_moduleMgr->markStart();
    if (e == 0) e = m_ctrlEvent.load()->onMarkStart(this);
    if (e != 0) {
        setDevStop();
        sendMarkErrorMsg(m_devInfo.devPar, int(e), nullptr);
        return e;
    }
    m_marker->markInit();
    sendMarkParam();
    setJobState(isRedMark() ? kMarkRedLight : kMarkMarking, nullptr);
    redLightOrMarkGpoState(true);
    sendNoLeakMoState(true);
    setGpiFilter(m_tolmParam.ioParam.triggerMarkGpi);
    setWatchDog(m_tolmParam.markParam.watchDogEnable, m_tolmParam.markParam.watchDogTimes);
    return 0;
}

SdkError MarkControl::markProcess() {
    const uint32_t target = m_ctrlData.markCount == 0 ? 1 : m_ctrlData.markCount;
    while (canMark()) {
        const SdkError e = markOnce();
        if (isMarkStop()) return 0;
        if (!canMark()) return linkLostDuringJob();
        if (e != 0) {
            MARK_LOG(utils::kLogWarn).printf("markOnce return error:%08x", unsigned(e));
            sendMarkErrorMsg(m_devInfo.devPar, int(e), nullptr);
            if (e == markerr::kNoFurtherData) return e;
            stopMark();
            return e;
        }
        if (!m_ctrlData.bContinuousMark && uint32_t(m_job.pieceCount.load()) >= target) return 0;
    }
    if (!isMarkStop()) return linkLostDuringJob();
    return 0;
}

// The job stopped marking without a stop request: the card was lost (the heartbeat disabled
// it, or it left a block unanswered). The owner hears of it once, and the job ends with the code.
SdkError MarkControl::linkLostDuringJob() {
    MARK_LOG(utils::kLogError).printf("dev link lost during marking, piece %d", m_job.pieceCount.load());
    reportLostBlocks();
    sendMarkErrorMsg(m_devInfo.devPar, int(markerr::kNotEnabled), "dev link lost");
    return markerr::kNotEnabled;
}

// What the heartbeat would report after its polls, at once: the card did not answer a block.
void MarkControl::reportLostBlocks() {
    Executor* ex = getExecutor();
    if (ex != nullptr && ex->isLinkLost()) reportLinkChange(false);
}

SdkError MarkControl::markOnce() {
    if (!canMark()) return 0;
    using Stage = SdkError (MarkControl::*)();
    static constexpr Stage kStages[] = {&MarkControl::enterMarkOnce, &MarkControl::checkNextData,
                                        &MarkControl::sendData, &MarkControl::leaveMarkOnce};
    SdkError result = 0;
    bool first = true;
    for (Stage stage : kStages) {
        for (;;) {
            if (!first && !canMark()) return result;
            first = false;
            result = (this->*stage)();
            if (!retryStage(result)) break;
            updateDevBaseState(true);
            pause(kBusyRetryMs);
        }
        if (result != 0) return result;
    }
    return 0;
}

bool MarkControl::retryStage(SdkError result) const { return result == markerr::kDataBusy; }

SdkError MarkControl::enterMarkOnce() {
    updateDevBaseState(true);
    if (SdkError e = m_ctrlEvent.load()->onEnterMarkOnce(this)) return e;
    if (m_job.reload.exchange(false)) {
        clearCache();
        m_moduleMgr->clearMarkData();
        m_moduleMgr->initConverShapeMap();
    }
    return 0;
}

SdkError MarkControl::checkNextData() {
    if (SdkError e = m_ctrlEvent.load()->onCheckNextData(this)) return e;
    return m_moduleMgr->checkNextData();
}

SdkError MarkControl::sendData() {
    if (SdkError e = m_ctrlEvent.load()->onSendData(this)) return e;
    return m_marker->markData();
}

SdkError MarkControl::leaveMarkOnce() {
    m_moduleMgr->leaveMarkOnce();
    if (SdkError e = m_ctrlEvent.load()->onLeaveMarkOnce(this)) return e;
    if (m_pieceTime->latchedPieceTime == 0) m_pieceTime->latchedPieceTime = m_pieceTime->accumulatedTime.load();
    if (!canMark()) return 0;
    // The send goes out without the stop lock, so that a stop never waits for the card to make
    // room; a stop that overtakes it leaves its blocks unsent. The piece counts under the lock
    // that stopMark holds while it marks the job stopped: once a stop has returned, no piece counts.
    if (SdkError e = sendCmdlist()) return e;
    {
        utils::LockGuard stopLock(m_stopMutex);
        if (isMarkStop()) return 0;
        ++m_job.pieceCount;
    }
    Executor* ex = getExecutor();
    if (ex != nullptr && ex->isVirtual()) {
        // A virtual card neither takes time nor counts: wait about one piece (holding while the
        // card is paused, as a card holds its queue), then count it as a card counts what it
        // marked: a preview or a simulation marks nothing.
        const int32_t latched = m_pieceTime->latchedPieceTime;
        const int64_t pieceMs = (latched != 0 ? latched : m_pieceTime->accumulatedTime.load()) / 1000;
        auto paused = [ex] {
            DevBaseState state;
            return ex->getDevState(state, false) && state.boardState == kPausedBoardState;
        };
        for (int64_t waited = 0; canMark() && (waited < pieceMs || paused());) {
            if (!paused()) waited += kVirtualPieceStepMs;
            pause(kVirtualPieceStepMs);
        }
        // Under the settings lock, which a stop takes too: a piece is never counted after a stop.
        utils::LockGuard lock(m_settingsMutex);
        if (canMark() && !isRedMark() && !isSimulateMark()) --m_counter.lastBoardCount;
    }
    return 0;
}

SdkError MarkControl::markLeave() {
    SdkError result = 0;
    // A job stopped before it began sent nothing: there is nothing to end on the card, and its
    // data sources never started.
    if (!m_jobOnCard) m_moduleMgr->setDatafeedMgr(nullptr);
    if (m_jobOnCard && isEnabled()) {
        if (!isMarkStop()) {
            markFinishMovePos();
            redLightOrMarkGpoState(false);
            sendMoStatus(false, 0);
            sendCmdlist();
            waitForFinish();
            // The job's last commands went unanswered: it did not end as it should.
            if (!isEnabled() && result == 0) result = linkLostDuringJob();
        }
        pause(1);
        if (isMarkStop()) {
            {
                // A stop that comes meanwhile reaches the card after these commands, not between them.
                utils::LockGuard stopLock(m_stopMutex);
                // What the job queued after the stop reached the card must not run when it
                // starts again for the moves below.
                setDevStop();
                setDevRun();
                markFinishMovePos();
                redLightOrMarkGpoState(false);
                sendMoStatus(false, 0);
                sendCmdlist();
            }
            pause(kStopSettleMs);
            updateDevBaseState(true);
            DevBaseState state;
            getDevBaseState(state, false);
            if (state.boardState == kPausedBoardState)
                MARK_LOG(utils::kLogWarn).printf("nBoardStat is paused when marking end");
        } else {
            updateDevBaseState(true);
        }
        reportLostBlocks();
    }
    m_job.reload = false;
    m_moduleMgr->markEnd();
    if (SdkError e = m_ctrlEvent.load()->onMarkEnd(this)) {
        sendMarkErrorMsg(m_devInfo.devPar, int(e), nullptr);
        result = e;
    }
    Executor* ex = getExecutor();
    if (m_jobOnCard && isOfflineMark() && ex != nullptr) {
        // The stored job is what the card will run: a failed download must not pass as done.
        SdkError download = 0;
        if (!ex->OfflineDownload(download)) {
            if (download == 0) download = markerr::kExecutorFailed;
            MARK_LOG(utils::kLogError).printf("offline download failed:%08x", unsigned(download));
            sendMarkErrorMsg(m_devInfo.devPar, int(download), "offline download failed");
            result = download;
        }
        ex->setOfflineMode(false);
    }
    m_pieceTime->elapsedAtEnd = m_pieceTime->stopwatch.count();
    {
        // A stop that meets the job's end either comes first or finds the job ended (the
        // settings lock keeps stopMark out until the end is done); it never leaves the
        // controller reporting "stopped" after the end.
        utils::LockGuard settingsLock(m_settingsMutex);
        {
            utils::LockGuard stopLock(m_stopMutex);
            setDevStop();
        }
        // A simulation belongs to its job: the controller drives its card again once it has
        // ended, as soon as it reads idle.
        endSimulation();
        m_jobShapes.clear();
        // The controller is free before the idle event goes out, so that a client may start
        // the next job from it.
        m_hold = Hold::kFree;
        setMarkState(kMarkIdle, nullptr);
    }
    return result;
}

// The settings lock is taken before the stop lock, as the status update does: the input
// supervision stops jobs from inside the status update, which holds the settings lock.
SdkError MarkControl::stopMark() {
    utils::LockGuard settingsLock(m_settingsMutex);
    utils::LockGuard lock(m_stopMutex);
    if (!isMarkEnd()) {
        if (m_moduleMgr) m_moduleMgr->markStop();
        setMarkState(kMarkStopped, nullptr);
    }
    return setDevStop();
}

void MarkControl::setMarkState(MarkState state, const char* text) {
    utils::LockGuard lock(m_settingsMutex);
    const int32_t old = m_job.markState.load();
    if (old == state) return;
    m_job.prevState = old;
    m_job.markState = state;
    m_msgEvent->sendMarkState(m_devInfo.devPar, state, MarkState(old), text);
}

void MarkControl::setJobState(MarkState state, const char* text) {
    utils::LockGuard lock(m_settingsMutex);
    if (!isMarkStop()) setMarkState(state, text);
}

const MarkDataList& MarkControl::markDataList() { return m_moduleMgr->getMarkData(); }

SdkError MarkControl::askPenSwitch(const PenParam& current, const PenParam& next) {
    const std::shared_ptr<MarkPenSwitchEvent> hook = getMarkPenSwitchEvent();
    return hook ? hook->onPenSwitch(this, current, next) : 0;
}

// The markers' commands without a form in the command layer: each goes to the card's executor
// as the marker asks.
SdkError MarkControl::sendInputWait(uint32_t mask, uint32_t value, uint16_t filter) {
    Executor* ex = getExecutor();
    if (ex == nullptr) return markerr::kNotEnabled;
    ex->sendMarkInport(mask, value, filter, false);
    return 0;
}

SdkError MarkControl::sendDotPower(const PenParam& pen, short power, unsigned short settleUs) {
    if (Executor* ex = getExecutor()) ex->setPower(m_tolmParam.laserParam, pen, power, settleUs);
    return 0;
}

SdkError MarkControl::beginOfflineDocument() {
    if (Executor* ex = getExecutor()) ex->setOfflineDocIndex(0);
    return 0;
}

SdkError MarkControl::endOfflinePiece(uint32_t triggerMask, uint16_t filter) {
    Executor* ex = getExecutor();
    if (ex == nullptr) return 0;
    if (triggerMask != 0) ex->sendOfflineBlock(filter, triggerMask, false);
    ex->sendSramBack();
    return 0;
}

void MarkControl::sendMarkErrorMsg(const DevPar& devPar, int code, const char* text) {
    m_msgEvent->sendMarkError(devPar, code, text);
}

void MarkControl::initMarkData() {
    m_pieceTime->latchedPieceTime = 0;
    m_pieceTime->accumulatedTime = 0;
    m_pieceTime->elapsedAtEnd = -1;
    {
        utils::LockGuard lock(m_settingsMutex);
        m_counter.baseCount += m_counter.currentCount - m_counter.startCount;
        m_counter.startCount = m_counter.lastBoardCount;
        m_counter.currentCount = m_counter.lastBoardCount;
    }
    m_job.markState = kMarkIdle;
    m_job.pieceCount = 0;
    m_simulatePath = UnitPath();
    m_startCacheSpace = int32_t(getCacheFreeSpace());
    m_job.reload = false;
}

MarkStateData MarkControl::getMarkStateData() const {
    MarkStateData d;
    d.markState = m_job.markState.load();
    {
        utils::LockGuard lock(m_settingsMutex);
        d.markedCount = m_counter.currentCount - m_counter.startCount;
        d.totalCount = d.markedCount + m_counter.baseCount;
        if (!isMarkStop() && m_devBaseState.boardState == kPausedBoardState) d.markState = kMarkPaused;
    }
    d.pieceCount = m_job.pieceCount.load();
    const int32_t latched = m_pieceTime->latchedPieceTime;
    d.pieceTime = latched != 0 ? latched : m_pieceTime->accumulatedTime.load();
    const int64_t atEnd = m_pieceTime->elapsedAtEnd;
    const bool running = atEnd == 0 && !isMarkEnd();
    d.elapsedTime = int32_t(running ? m_pieceTime->stopwatch.count() : std::max<int64_t>(atEnd, 0));
    return d;
}

SdkError MarkControl::resetCount(int base) {
    if (!isMarkEnd()) return markerr::kResetWhileActive;
    {
        utils::LockGuard lock(m_settingsMutex);
        m_counter.startCount = m_counter.lastBoardCount;
        m_counter.currentCount = m_counter.lastBoardCount;
        m_counter.baseCount = std::max(base, 0);
    }
    m_job.markState = kMarkIdle;
    m_job.pieceCount = 0;
    m_msgEvent->sendMarkDataChanged(m_devInfo.devPar, kMarkDataCounters);
    return 0;
}

SdkError MarkControl::resetMarkData() {
    if (canMark()) m_job.reload = true;
    return 0;
}

SdkError MarkControl::checkLaserState(LaserCheckParam check) {
    if (!check.bEnable) return 0;
    DevExtState state;
    if (SdkError e = getDevExtState(state, true)) return e;
    if (check.isNormal(state.laserState)) return 0;
    MARK_LOG(utils::kLogError).printf("laser state is abnormal:%u", unsigned(state.laserState));
    return markerr::kLaserAlarm;
}
