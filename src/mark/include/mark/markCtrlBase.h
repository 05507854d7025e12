// The command layer of one controller card: the board configuration, pens and control data of
// the current job, the checks every request passes (simulation, enabled card, V7 command set),
// and the mapping of each request onto the card's executor. It accounts the controller time of
// what it queues and, in simulation mode, records moves and lines into a path instead.
#pragma once

#include "mark/levelPorts.h"
#include "mark/markState.h"
#include "mark/markTimer.h"

#include "executor/devState.h"
#include "param/laserParam.h"
#include "param/markCtrlData.h"
#include "param/penParam.h"
#include "param/shapePath.h"
#include "param/tolmParam.h"
#include "utils/lockOrder.h"
#include "utils/nonCopyable.h"
#include "utils/sdkError.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class Executor;

// Time accounting of a job: controller time queued, the estimate of one piece, the stopwatch.
struct PieceTimeRecord {
    std::atomic<int32_t> latchedPieceTime{0};  // µs of the first piece, once latched
    std::atomic<int32_t> accumulatedTime{0};   // µs of everything queued in this job
    MarkTimer stopwatch;
    std::atomic<int64_t> elapsedAtEnd{-1};     // stopwatch at job end (ms); 0: still running
};

// Path kinds of the simulated path.
constexpr uint8_t kSimLinePath = 1;
constexpr uint8_t kSimJumpPath = 2;

// Simulation recording: consecutive jumps gather in one jump path; a line starts where the
// preceding jump ended, and that end point leaves the jump path.
void simulateMoveToAbs(UnitPath& path, const PointF2d& p);
void simulateLineToAbs(UnitPath& path, const PointF2d& p);

class MarkCtrlBase : utils::NonCopyable {
public:
    // Level inputs and outputs are ports 0..31.
    static constexpr int32_t kLastLevelPort = markio::kLastLevelPort;
    // An enabled input with a level port: one the card can wait for or filter.
    static bool isLevelInput(const GpiPar& gpi) { return markio::isLevelInput(gpi); }

    MarkCtrlBase();
    virtual ~MarkCtrlBase();

    // ---- device state and job control ----
    // An executor is set, it is enabled, and the job is not simulated.
    virtual bool isEnabled() const;
    // The card itself is usable (an executor is set and enabled), whatever the job simulates.
    bool isCardEnabled() const;
    virtual SdkError setDevOffline(bool offline);
    virtual SdkError setDevReadyRun();
    virtual SdkError setDevRun();
    virtual SdkError setDevStop();
    virtual SdkError pauseMark();
    virtual SdkError resumeMark();
    virtual SdkError clearCache();
    virtual SdkError setRedSignal(bool on);
    virtual SdkError waitForMoveFinish(int motion);
    virtual SdkError waitForFinish();
    // The same wait, given up after limitMs (the executor's failure code then).
    virtual SdkError waitForFinishWithin(unsigned limitMs);
    virtual SdkError sendCmdlist();
    virtual SdkError sendDelayTime(unsigned us);
    virtual SdkError sendMarkCount();

    // ---- ports: set forms act at once, send forms at their place in the command stream ----
    virtual SdkError setGpoMaskValue(unsigned mask, unsigned value);
    virtual SdkError setGpoValue(unsigned port, bool value);
    virtual SdkError setGpoState(unsigned port, bool level, bool on);
    virtual SdkError setGpoState(const GpoPar& gpo, bool on);
    virtual SdkError setGpoPulse(unsigned port, bool level, unsigned time);
    virtual SdkError setGpoPulse(const GpoPar& gpo);
    virtual SdkError sendGpoMaskValue(unsigned mask, unsigned value);
    virtual SdkError sendGpoValue(unsigned port, bool value);
    virtual SdkError sendGpoState(unsigned port, bool level, bool on);
    virtual SdkError sendGpoState(const GpoPar& gpo, bool on);
    virtual SdkError sendGpoPulse(unsigned port, bool level, unsigned time);
    virtual SdkError sendGpoPulse(const GpoPar& gpo);
    virtual SdkError sendTriggerWait(unsigned port, bool level);
    virtual SdkError setGpiFilter(unsigned port, unsigned time);
    virtual SdkError setGpiFilter(const GpiPar& gpi);
    virtual SdkError setWatchDog(bool enable, unsigned short time);
    virtual SdkError setSoftTiggerMark();

    // ---- motion, axes and laser; t is the segment's duration, d the delay after it (µs) ----
    // The moves return 0x300003 when the executor refuses the point (nothing is queued then).
    virtual SdkError moveToAbs(const PointF2d& p, int t, int d);
    virtual SdkError moveToRel(const PointF2d& p, int t, int d);
    virtual SdkError lineToAbs(const PointF2d& p, int t, int d);
    virtual SdkError lineToRel(const PointF2d& p, int t, int d);
    // Negative pulses move in reverse.
    virtual SdkError sendAxisMovePulse(const AxisSetting& setting, const AxisRunData& run, int pulses);
    virtual SdkError sendAxisZero(const AxisSetting& setting, const AxisRunData& run);
    // The axis turns by pulses (backwards when reverse) while the scanner travels to the galvo
    // point on its working axis (X when scannerOnX), both in timeUs, the laser on or off; with
    // changePower the pen's power is scaled by ratio. V7 only (0x300004 on another card);
    // 0x300003 when the executor refuses it; the caller accounts the time.
    virtual SdkError sendAxisFollow(int32_t axisId, uint32_t pulses, bool reverse, bool scannerOnX, bool laserOn,
                                    const Point2dConcept<int>& point, uint32_t timeUs, bool changePower, float ratio,
                                    const PenParam& pen);
    virtual SdkError sendMoStatus(bool on, int time);
    virtual void getLaserLeakParam(LeakType& type, int& onTime, int& offTime) const;
    virtual SdkError sendNoLeakMoState(bool on);
    virtual SdkError sendStrictLeakMoState(bool on);
    virtual SdkError sendOnceLeakMoState(bool on);
    virtual SdkError sendMarkParam();
    virtual SdkError sendPenParam(const PenParam& pen);

    // Refreshes the device state (asking the card when force is set) and starts a job waiting
    // for its start buffer once the card's cache has filled far enough.
    virtual SdkError updateDevBaseState(bool force);

    virtual bool isRedMark() const;
    virtual bool isOfflineMark() const;
    virtual bool isSimulateMark() const;

    // ---- binding and network ----
    virtual bool isBind() const;
    virtual SdkError setBind(bool bind);
    virtual SdkError setIPAddr(std::string ip);
    virtual SdkError setMacAddr(std::string mac);
    virtual SdkError setConfigLedStatus(unsigned char status);
    virtual Executor* getExecutor() const { return m_executor.load(); }
    // The executor speaks the V7 command set.
    bool isV7() const;

    // ---- not virtual ----
    // Held within the range of the count rather than wrapped.
    void addMarkTime(int us);
    SdkError getGpiState(unsigned long long& bits);
    SdkError getGpoState(unsigned long long& bits);
    SdkError getDevExtState(DevExtState& state, bool refresh);
    SdkError getDevBaseState(DevBaseState& state, bool refresh);
    unsigned getCacheFreeSpace() const;  // bytes
    SdkError updateDevHeartState();
    SdkError getUserRamInfo(unsigned& addr, unsigned& size);
    SdkError writeUserData(const unsigned char* data, unsigned len);
    SdkError getUserDataSize(unsigned& len);
    SdkError readUserData(unsigned char* data, unsigned len);
    SdkError setEepromData(unsigned short addr, const unsigned char* data, unsigned short len);
    SdkError getEepromData(unsigned short addr, unsigned char* data, unsigned short len);
    void setStartMarkBuffRatio(int ratio);  // clamped to 0..100

    // The copies the job uses; replaced by the job controller before each job.
    const TolmParam& tolmParam() const { return m_tolmParam; }
    const PenArray& penArray() const { return m_penArray; }
    const MarkCtrlData& markCtrlData() const { return m_ctrlData; }
    int32_t devBosSta() const { return m_job.devBosSta; }
    // The flags of the current job, which the heartbeat, the IO monitor and the front end read.
    const MarkJobFlags& jobFlags() const { return m_job; }
    // The marking mode of the jobs the start inputs begin (MarkJobFlags::startInputType).
    void setStartInputType(int32_t markType) { m_job.startInputType = markType; }
    int startMarkBuffRatio() const { return m_startMarkBuffRatio; }
    const PieceTimeRecord& pieceTimeRecord() const { return *m_pieceTime; }

    // Every wait of this controller goes through the sleeper (the real sleep when empty); set
    // it before the controller starts its threads.
    void setSleeper(MarkSleeper sleeper) { m_sleeper = std::move(sleeper); }
    void pause(unsigned ms) const;

protected:
    void setExecutor(Executor* executor) { m_executor.store(executor); }
    // The common checks of the enabled column: 0, or the code to return.
    SdkError checkEnabled() const;
    SdkError checkEnabledV7() const;
    // Run-state commands: on success devBosSta takes the state and the change is logged.
    SdkError runState(bool ok, int32_t state);
    // A queued move: 0x300003 when the executor refused it, else its time is accounted.
    SdkError queued(bool ok, int64_t us);
    // 0x210001 when a speed of the move (or homing search) is not finite and positive.
    static SdkError checkAxisSpeeds(const AxisSetting& setting, const AxisRunData& run, bool homing);
    // Copies the job's red-light, offline and simulation flags for the heartbeat and IO-monitor
    // threads, which ask for them while a job may be replacing the control data.
    void publishJobFlags();
    // Clears the simulation flag of the job that ended, which otherwise keeps the card disabled.
    void endSimulation();

    TolmParam m_tolmParam;
    PenArray m_penArray;
    MarkCtrlData m_ctrlData;  // written by the job's thread; publishJobFlags() after each write
    std::unique_ptr<PieceTimeRecord> m_pieceTime;
    std::atomic<Executor*> m_executor{nullptr};
    DevBaseState m_devBaseState;
    MarkJobFlags m_job;
    // Taken by the job controller, never by this layer; its rank is in utils/lockOrder.h.
    mutable utils::RankedMutex<utils::Mutex> m_settingsMutex{utils::LockRank::kJobSettings, "job settings"};
    UnitPath m_simulatePath;
    std::atomic<int32_t> m_startMarkBuffRatio{0};
    std::atomic<int32_t> m_startCacheSpace{65535};

private:
    MarkSleeper m_sleeper;
};
