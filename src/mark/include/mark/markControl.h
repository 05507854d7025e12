// The job controller of one card: the job inputs (through the module manager), the data marker
// of the current job, the job cycle (prepare, per-piece loop, leave), the marking state with its
// counters, and three worker threads: the heartbeat that watches the link, the mark thread of
// an asynchronous job, and the IO monitor. It reports through three hook interfaces, and is the
// host of its markers (MarkerHost): all they ask of it goes through that interface.
#pragma once

#include "mark/devIoMonitor.h"
#include "mark/markCtrlBase.h"
#include "mark/markData.h"
#include "mark/markEvents.h"
#include "mark/markState.h"
#include "mark/marker/markerHost.h"
#include "mark/workThread.h"

#include "executor/devInfo.h"
#include "shape/shapeList.h"
#include "utils/mutex.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class DataMarker;
class DatafeedMgr;
class Executor;
class MarkModuleMgr;

class MarkControl : public MarkCtrlBase, public MarkerHost {
public:
    // Waits of the job cycle (ms).
    static constexpr unsigned kBusyRetryMs = 5;      // variable data not ready: ask again
    static constexpr unsigned kVirtualPieceStepMs = 20;
    static constexpr unsigned kStopSettleMs = 50;     // after a stopped job's last commands
    static constexpr unsigned kParkSettleMs = 100;    // after parking the scanner at init
    static constexpr unsigned kPollStepMs = 10;       // heartbeat and IO-monitor steps, close wait
    // Mark types that run in place of the piece loop.
    static constexpr int kLaserTestType = 3;
    static constexpr int kFocusType = 4;

    MarkControl();
    ~MarkControl() override;

    // ---- life cycle ----
    // Copies the card record, initialises the executor (0x300002 without one, 0x300005 when it
    // refuses the card), parks the scanner and starts the heartbeat and the IO monitor.
    virtual SdkError init(const DevPar& devPar, Executor* executor);
    // Stops the threads and a running job, reports the link lost and detaches the executor.
    virtual void closeDev();

    virtual bool isMarkEnd() const;            // no job (state 0)
    bool isMarkStop() const override;  // idle or stopped
    bool canMark() const override;     // enabled (or simulating) and not stopped

    // ---- one job at a time ----
    // Holds the controller for the job of the thread that makes it, from before the job's
    // inputs are handed over until the job has started, so that a job refused because another
    // runs changes nothing of the running one. Taken under the settings lock, which the start
    // of a job takes too, only while no job runs or is held: result() is 0 then, else 0x300016.
    // doMark on the same thread starts its job under this hold (the job then holds the
    // controller until its end); otherwise the hold ends when the claim goes.
    class JobClaim {
    public:
        explicit JobClaim(MarkControl& control);
        ~JobClaim();
        JobClaim(const JobClaim&) = delete;
        JobClaim& operator=(const JobClaim&) = delete;
        SdkError result() const { return m_result; }

    private:
        MarkControl& m_control;
        SdkError m_result = 0;
        bool m_took = false;  // this claim took the controller (an outer one may hold it already)
    };
    // A job runs, is starting or the controller is held for one.
    bool isJobClaimed() const;
    // A job of this controller (started, not yet ended) marks one of the shapes: it rebuilds
    // them (variable texts) on its own thread, so nothing else may read them meanwhile.
    bool isMarkingAnyOf(const ShapeList& shapes) const;

    // ---- job inputs, each under the settings lock ----
    virtual SdkError setTolmParam(const TolmParam& param);
    virtual SdkError setPenParam(const PenArray& pens);
    virtual SdkError setShapeList(const ShapeList& shapes);
    // After setShapeList: the pen each shape is marked with, in list order, so that a job can
    // give its shapes pen slots without renumbering them (MarkModuleMgr::setShapePens).
    SdkError setShapePens(const std::vector<uint8_t>& pens);
    virtual SdkError setDatafeedMgr(const std::shared_ptr<DatafeedMgr>& mgr);
    virtual SdkError setCtrlData(const MarkCtrlData& data);

    // ---- jobs ----
    // One job: markCount pieces (0 counts as 1), or until stopped when continuous. An
    // asynchronous job reports its result only through sendMarkError and the state events.
    virtual SdkError doMark(const MarkCtrlData& data);
    // The same over ready-made mark data.
    virtual SdkError doMark(const MarkDataList& list, const MarkCtrlData& data);
    // Stops the card and asks the job to end; does not wait.
    virtual SdkError stopMark();
    virtual MarkStateData getMarkStateData() const;
    // 0x300012 during a job; a negative base counts as 0.
    virtual SdkError resetCount(int base);
    // The running job rebuilds its mark data at its next piece.
    virtual SdkError resetMarkData();
    // Jogs (or, with move mode 1, homes) an extension axis outside a job and returns when the
    // card is done: 0x300002 without a card, 0x300012 during a job.
    virtual SdkError doMoveAxisPulse(const ExtAxisPar& axis, int pulses);
    // The card's part of doMoveAxisPulse without its claim on the marking state: for a marker
    // that turns its axis back after a stopped preview, whose job must stay stopped (not idle,
    // where another job could start) until the job itself has ended. 0x300002 without a card.
    SdkError runAxisMovePulse(const ExtAxisPar& axis, int pulses) override;

    // ---- getters ----
    virtual DevInfo getDevInfo() const;
    const TolmParam* getTolmParam() const override { return &m_tolmParam; }
    const PenArray* getPenParam() const override { return &m_penArray; }
    const MarkCtrlData* getMarkCtrlData() const override { return &m_ctrlData; }
    virtual const ShapeList& getShapeList() const;
    virtual std::shared_ptr<DatafeedMgr> getDatafeedMgr() const;
    // The path a simulated job recorded; empty while a job runs.
    virtual UnitPath getSimulatePath() const;
    std::shared_ptr<MarkModuleMgr> getModuleMgr() const { return m_moduleMgr; }
    std::shared_ptr<DataMarker> getMarker() const { return m_marker; }
    MarkPosition* getMarkPosition() override { return &m_position; }
    MarkState getMarkState() const { return MarkState(m_job.markState.load()); }
    int32_t pieceCount() const { return m_job.pieceCount.load(); }

    // 0x300021 when an alarm input that the check tests is not at its normal level.
    virtual SdkError checkLaserState(LaserCheckParam check);
    // Sends the state event when the state changes; only the data marker passes a text.
    virtual void setMarkState(MarkState state, const char* text);
    // The state of the job's next step, unless the job was stopped meanwhile: a stop that comes
    // while the job prepares or waits holds until the job ends.
    void setJobState(MarkState state, const char* text) override;
    virtual void sendMarkErrorMsg(const DevPar& devPar, int code, const char* text);

    // ---- hooks ----
    void setCtrlEvent(MarkCtrlEvent* sink) { m_ctrlEvent = sink ? sink : MarkCtrlEvent::defaultSink(); }
    void setMsgEvent(DevMsgEvent* sink) { m_msgEvent = sink ? sink : DevMsgEvent::defaultSink(); }
    MarkCtrlEvent* ctrlEvent() const { return m_ctrlEvent; }
    DevMsgEvent* msgEvent() const { return m_msgEvent; }
    virtual void setDevIoMonitorMgr(std::shared_ptr<DevIoMonitorMgr> mgr) { m_ioMonitorMgr = std::move(mgr); }
    virtual std::shared_ptr<DevIoMonitorMgr> getDevIoMonitorMgr() const { return m_ioMonitorMgr; }
    virtual void SetMarkPenSwitchEvent(std::shared_ptr<MarkPenSwitchEvent> hook) { m_penSwitch = std::move(hook); }
    virtual std::shared_ptr<MarkPenSwitchEvent> getMarkPenSwitchEvent() const { return m_penSwitch; }

    // Counts the card's mark counter, fires onStatusHeart and follows the card's pause.
    SdkError updateDevBaseState(bool query) override;

    // ---- the markers' host: the rest of MarkerHost, each the command layer's own ----
    const MarkDataList& markDataList() override;
    int32_t queuedTime() const override { return m_pieceTime->accumulatedTime.load(); }
    // The installed pen-switch hook is asked with this controller; 0 without one.
    SdkError askPenSwitch(const PenParam& current, const PenParam& next) override;
    bool isRedMark() const override { return MarkCtrlBase::isRedMark(); }
    bool isOfflineMark() const override { return MarkCtrlBase::isOfflineMark(); }
    bool isSimulateMark() const override { return MarkCtrlBase::isSimulateMark(); }
    bool isV7() const override { return MarkCtrlBase::isV7(); }
    void pause(unsigned ms) const override { MarkCtrlBase::pause(ms); }
    SdkError sendCmdlist() override { return MarkCtrlBase::sendCmdlist(); }
    SdkError sendDelayTime(unsigned us) override { return MarkCtrlBase::sendDelayTime(us); }
    SdkError waitForFinish() override { return MarkCtrlBase::waitForFinish(); }
    SdkError sendMarkCount() override { return MarkCtrlBase::sendMarkCount(); }
    void addMarkTime(int us) override { MarkCtrlBase::addMarkTime(us); }
    SdkError moveToAbs(const PointF2d& p, int t, int d) override { return MarkCtrlBase::moveToAbs(p, t, d); }
    SdkError moveToRel(const PointF2d& p, int t, int d) override { return MarkCtrlBase::moveToRel(p, t, d); }
    SdkError lineToAbs(const PointF2d& p, int t, int d) override { return MarkCtrlBase::lineToAbs(p, t, d); }
    SdkError lineToRel(const PointF2d& p, int t, int d) override { return MarkCtrlBase::lineToRel(p, t, d); }
    SdkError sendAxisMovePulse(const AxisSetting& setting, const AxisRunData& run, int pulses) override {
        return MarkCtrlBase::sendAxisMovePulse(setting, run, pulses);
    }
    SdkError sendAxisZero(const AxisSetting& setting, const AxisRunData& run) override {
        return MarkCtrlBase::sendAxisZero(setting, run);
    }
    SdkError sendAxisFollow(int32_t axisId, uint32_t pulses, bool reverse, bool scannerOnX, bool laserOn,
                            const Point2dConcept<int>& point, uint32_t timeUs, bool changePower, float ratio,
                            const PenParam& pen) override {
        return MarkCtrlBase::sendAxisFollow(axisId, pulses, reverse, scannerOnX, laserOn, point, timeUs, changePower,
                                            ratio, pen);
    }
    SdkError sendPenParam(const PenParam& pen) override { return MarkCtrlBase::sendPenParam(pen); }
    SdkError sendOnceLeakMoState(bool on) override { return MarkCtrlBase::sendOnceLeakMoState(on); }
    SdkError sendStrictLeakMoState(bool on) override { return MarkCtrlBase::sendStrictLeakMoState(on); }
    using MarkCtrlBase::sendGpoPulse;
    using MarkCtrlBase::sendGpoState;
    using MarkCtrlBase::setGpiFilter;
    SdkError sendGpoMaskValue(unsigned mask, unsigned value) override {
        return MarkCtrlBase::sendGpoMaskValue(mask, value);
    }
    SdkError sendGpoValue(unsigned port, bool value) override { return MarkCtrlBase::sendGpoValue(port, value); }
    SdkError sendGpoState(const GpoPar& gpo, bool on) override { return MarkCtrlBase::sendGpoState(gpo, on); }
    SdkError sendGpoPulse(const GpoPar& gpo) override { return MarkCtrlBase::sendGpoPulse(gpo); }
    SdkError sendTriggerWait(unsigned port, bool level) override { return MarkCtrlBase::sendTriggerWait(port, level); }
    SdkError setGpiFilter(const GpiPar& gpi) override { return MarkCtrlBase::setGpiFilter(gpi); }
    SdkError getGpiState(unsigned long long& bits) override { return MarkCtrlBase::getGpiState(bits); }
    SdkError sendInputWait(uint32_t mask, uint32_t value, uint16_t filter) override;
    SdkError sendDotPower(const PenParam& pen, short power, unsigned short settleUs) override;
    SdkError beginOfflineDocument() override;
    SdkError endOfflinePiece(uint32_t triggerMask, uint16_t filter) override;

protected:
    virtual SdkError doInit();
    // A new marker for the mark type (types 1 to 4 here), or null.
    virtual DataMarker* createMarker(int markType);
    virtual std::shared_ptr<MarkModuleMgr> createModuleMgr();

    // ---- the job cycle ----
    virtual SdkError checkBeforeMark();
    virtual SdkError markReady();
    virtual SdkError markProcess();
    virtual SdkError markLeave();
    virtual SdkError markOnce();
    // A stage result that is retried after a short wait rather than ending the piece.
    virtual bool retryStage(SdkError result) const;
    virtual SdkError enterMarkOnce();
    virtual SdkError checkNextData();
    virtual SdkError sendData();
    virtual SdkError leaveMarkOnce();
    virtual void initMarkData();
    virtual SdkError performMark();

    // ---- around a job ----
    // Switches the "marking" or "red light" output (and the focus output for mark type 4).
    virtual SdkError redLightOrMarkGpoState(bool on);
    // Moves to the rest position the board record sets (markParam.afterMarkPosMode).
    virtual SdkError markFinishMovePos();
    // The laser test: the first pen fires for pointTime ms at the start of the job's data.
    virtual SdkError markLaserOn();
    virtual SdkError markLaserOn(const PenParam& pen, const PointF2d& point, unsigned int timeMs);
    // The focus trace: the job's items, moved by the red light's focus offset, until stopped.
    virtual SdkError markFocus();

    // ---- worker threads ----
    virtual void heartStateQuery();
    virtual void ioMonitorProc();

    // The job was ended by the loss of its card (not by a stop): reported and returned.
    SdkError linkLostDuringJob();
    // Reports the link lost when the card left blocks unanswered and nobody has yet.
    void reportLostBlocks();
    SdkError failJob(SdkError e);
    SdkError prepareMarkData();
    bool markThreadAskedToStop() const;

    std::shared_ptr<DataMarker> m_marker;
    std::shared_ptr<MarkModuleMgr> m_moduleMgr;
    DevInfo m_devInfo;
    MarkCountRecord m_counter;
    MarkPosition m_position;
    // The current job got past a stop that came before it began (set by its own thread).
    bool m_jobOnCard = false;

private:
    // One pass of the heartbeat; mismatches counts bad (or, when not linked, good) polls in a row.
    void heartbeatPass(int& mismatches);
    void reportLinkChange(bool linked);
    void countBoardPieces(bool& changed);
    void ioMonitorPass(unsigned& lastInputs, uint8_t& lastLaser, unsigned& sinceLaserMs);

    // What the owner last heard of the link (sendDevLink), so that the heartbeat and a job whose
    // card stopped answering report a loss once between them.
    std::mutex m_linkMutex;
    bool m_linkReported = false;
    std::atomic<MarkCtrlEvent*> m_ctrlEvent;  // set by the device while its heartbeat may run
    DevMsgEvent* m_msgEvent;
    // Who holds the controller for a job (see JobClaim); changed under the settings lock.
    enum class Hold : int { kFree, kHandOver, kJob };
    std::atomic<Hold> m_hold{Hold::kFree};
    std::thread::id m_holder;  // the thread of a hand-over
    ShapeList m_jobShapes;     // the shapes of the job that holds the controller; settings lock
    // Under the settings lock: holds the controller for this thread's hand-over when it is free
    // (took: it was) or already held by this thread; 0x300016 otherwise.
    SdkError holdForJob(bool& took);
    // Ends this thread's hand-over, unless a job has taken the controller over meanwhile.
    void releaseHandOver();
    std::shared_ptr<DevIoMonitorMgr> m_ioMonitorMgr;
    std::shared_ptr<MarkPenSwitchEvent> m_penSwitch;
    // Serialises stopMark with the stop branch of markLeave; after the settings lock when both are held.
    utils::RankedMutex<utils::Mutex> m_stopMutex{utils::LockRank::kJobStop, "job stop"};
    std::unique_ptr<WorkThread<void>> m_heartThread;
    std::mutex m_threadStartMutex;  // held while an asynchronous job starts its thread
    std::unique_ptr<WorkThread<SdkError>> m_markThread;
    // The mark thread of the job before, while a job started from its idle event runs.
    std::unique_ptr<WorkThread<SdkError>> m_spareMarkThread;
    std::unique_ptr<WorkThread<void>> m_ioThread;
};
