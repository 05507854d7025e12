// A client of the SDK and the front end through which it marks: the callback object its events
// go to, two free texts the client passes at creation and a unique id; the marking entry points
// that check a job and hand a document (or ready-made mark data) to a device's marking
// controller; the small service jobs a machine is set up with; the device operations (stop,
// pause, axis moves, outputs); and the machine's safety states that the input supervision
// reports and the standard job checks. Clients are always owned through shared pointers; the
// client registry (QovClientMgr) keeps one for every registered client.
//
// Sources: qovClientProcess.cpp (identity), qovClientMark.cpp (marking entry points),
// qovClientService.cpp (service jobs), qovClientControl.cpp (device operations, safety states).
#pragma once

#include "mark/markData.h"
#include "param/shapePath.h"
#include "qovlink/qovMarkCtrlData.h"
#include "qovlink/qovParam.h"
#include "utils/lockOrder.h"
#include "utils/sdkError.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

class QovMsg;
class QovDev;
class QovDoc;
class QovMarkPenSwitchEvent;
struct PluginInterface;
class MarkHandOver;
struct ExtAxisPar;
struct GpoPar;

// Two texts a client passes at creation; the SDK keeps them and gives them no meaning.
struct ExtInfo {
    std::string info1;
    std::string info2;
};

class QovClientProcess : public std::enable_shared_from_this<QovClientProcess> {
public:
    // A client with the callback object msg (not owned: the caller keeps it alive while the
    // client is registered), copies of both texts and a new unique id. Not registered yet.
    QovClientProcess(QovMsg* msg, const ExtInfo& info);
    virtual ~QovClientProcess();

    // Makes a client and registers it with the client registry.
    static std::shared_ptr<QovClientProcess> createClient(QovMsg* msg, ExtInfo info);
    // Removes this client from the registry; the client must be owned by a shared pointer.
    void closeClient();
    // The SDK's orderly shutdown, called by the application on exit: plug-ins unloaded, every
    // device closed, associations, clients and mark states dropped, documents released. The
    // libraries beneath stay loaded until the process ends.
    static void destroyAll();

    std::string uuid() const { return m_id; }
    QovMsg* msg() const { return m_msg; }
    const std::string& info1() const { return m_info1; }
    const std::string& info2() const { return m_info2; }

    // Hands the device the marking mode of the jobs its start inputs begin (a MarkType; it
    // stays until the next hand-over). Nothing without a device or its controller.
    static void setStartInputType(const std::shared_ptr<QovDev>& dev, int32_t markType);

    // ---- parameter set 0 ----
    // A copy of parameter set 0 (another thread may replace the set meanwhile).
    QovParam getQovParam() const;
    // Puts the changed system settings (curve smoothing, log level) in force, replaces set 0
    // and saves it; the save's result. Curves of the current document follow a changed
    // smoothing level whatever the save gave.
    SdkError setQovParam(const QovParam& param);

    // ---- marking ----
    // The standard document job: the safety checks, the document from the device's
    // association when doc is null, the hand-over with parameter set 0's entry "default",
    // the dual-light hook, then the controller's start.
    SdkError doMark(std::shared_ptr<QovDev> dev, const QovMarkCtrlData& ctrl, std::shared_ptr<QovDoc> doc);
    // A document job with the entry given, without safety checks and association.
    SdkError doMark(std::shared_ptr<QovDev> dev, const QovTolmParam& param, const QovMarkCtrlData& ctrl,
                    std::shared_ptr<QovDoc> doc);
    // Ready-made mark data with a whole parameter set (its pens, entry "default" and control
    // record), with the dual-light hook.
    SdkError doMark(std::shared_ptr<QovDev> dev, const QovParam& param, const MarkData& data);
    // As the previous, with the pen-switch hook removed from the controller.
    SdkError doMark2(std::shared_ptr<QovDev> dev, const QovParam& param, const MarkData& data);
    // Runs the document on a controller of its own, without a device, and gives the path it
    // recorded (path untouched on failure).
    SdkError doSimulateMark(const QovMarkCtrlData& ctrl, std::shared_ptr<QovDoc> doc, UnitPath& path);
    // The checks of the standard job, in order: device, door (not for a red-light preview),
    // stop input, pause input, laser alarm, document; then the hand-over. doc may be filled
    // in from the association.
    SdkError checkBeforMark(std::shared_ptr<QovDev>& dev, const QovMarkCtrlData& ctrl, std::shared_ptr<QovDoc>& doc);
    // Hands the document's visible shapes (renumbered to a pen table with one slot per
    // shape), the entry, the pens and the document's data sources to the device's controller.
    // Every check comes first: on failure neither the document nor the controller changed.
    SdkError setMarkDataToCtrl(std::shared_ptr<QovDev> dev, const QovTolmParam& param, const QovMarkCtrlData& ctrl,
                               std::shared_ptr<QovDoc> doc);

    // ---- service jobs ----
    // A square of side size centred in the field, with axis arrows and letters when asked,
    // marked once with the caller's set. A negative size is taken as its magnitude.
    SdkError doMarkRect(std::shared_ptr<QovDev> dev, const QovParam& param, int size, bool withAxes);
    // A short test line with neutral field geometry, marked synchronously as a red-light job
    // without the pen-switch hook.
    SdkError doLaserTemp(std::shared_ptr<QovDev> dev, QovTolmParam tolm, QovPenParam pen);
    // Fires the pen at one point for pointTime ms. light is not used (the pen carries it).
    SdkError doLaserOn(std::shared_ptr<QovDev> dev, const QovTolmParam& tolm, const QovPenParam& pen,
                       Point2dConcept<double> point, unsigned int pointTime, int light);
    // The red-light focus line, drawn until the job is stopped.
    SdkError doRedFocus(std::shared_ptr<QovDev> dev, const QovTolmParam& tolm);

    // ---- device operations (a null device: every valid device, for stop, pause, resume) ----
    SdkError stopMark(std::shared_ptr<QovDev> dev);
    SdkError pauseMark(std::shared_ptr<QovDev> dev);
    SdkError resumeMark(std::shared_ptr<QovDev> dev);
    SdkError doMoveAxisPulse(std::shared_ptr<QovDev> dev, const ExtAxisPar& axis, int pulses);
    SdkError resetCount(std::shared_ptr<QovDev> dev);
    SdkError setGpoState(std::shared_ptr<QovDev> dev, unsigned int index, bool level, bool on);
    SdkError setGpoState(std::shared_ptr<QovDev> dev, const GpoPar& gpo, bool on);
    SdkError setGpoPulse(std::shared_ptr<QovDev> dev, const GpoPar& gpo);
    SdkError sendGpoPulse(std::shared_ptr<QovDev> dev, const GpoPar& gpo);
    SdkError setGpiFilter(std::shared_ptr<QovDev> dev, unsigned int input, unsigned int filterTime);
    // The buzzer output of a V7 card (kInvalidDevice for any other card).
    SdkError setOutPortBuzzer(std::shared_ptr<QovDev> dev, unsigned int port, bool on);

    // ---- external data channels: the test command channel ----
    // Starts the command channel on the first enabled IO device of the command kind with the
    // pass-through parser: 0 running; 1 when there is no such device, it did not open, or the
    // channel runs already (it keeps its plug-ins). The channel acts on no command until armed.
    static int extDataTestStart();
    // Stops and disarms the channel; 0.
    static int extDataTestStop();
    // Arms the running channel for the enabled IO-device plug-in of ioPlugin's name: commands
    // are taken only through that device, until the channel stops or is disarmed.
    // kIllegalParam for null or a plug-in of another type, kNotFound when none is enabled.
    static SdkError extDataTestArm(const std::shared_ptr<PluginInterface>& ioPlugin);
    static void extDataTestDisarm();

    // ---- safety states, set by the input supervision from its own thread ----
    void setDoorState(bool open) { m_doorState = open; }
    void setStopState(bool active, int value);
    void setPauseState(bool paused) { m_pauseState = paused; }
    void setLaserAlarmState(bool active) { m_laserAlarmState = active; }
    // Each returns whether the value changed.
    bool setFocusState(bool state) { return m_focusState.exchange(state) != state; }
    bool setFlameState(bool state) { return m_flameState.exchange(state) != state; }
    bool setFcousFailState(bool state) { return m_focusFailState.exchange(state) != state; }

    bool doorState() const { return m_doorState; }
    bool stopState() const { return m_stopState; }
    int stopValue() const { return m_stopValue; }
    bool pauseState() const { return m_pauseState; }
    bool laserAlarmState() const { return m_laserAlarmState; }
    bool focusState() const { return m_focusState; }
    bool flameState() const { return m_flameState; }
    bool focusFailState() const { return m_focusFailState; }

    // The pen-switch hook of the device (one per device, made on first use), or null for a
    // null device.
    std::shared_ptr<QovMarkPenSwitchEvent> penSwitchEvent(const std::shared_ptr<QovDev>& dev);

private:
    // Steps of the standard job before the hand-over: device, safety states, document.
    SdkError checkJobAndDoc(std::shared_ptr<QovDev>& dev, const QovMarkCtrlData& ctrl,
                            std::shared_ptr<QovDoc>& doc) const;
    // Checks, renumbers the document's shapes (out can take that back) and gives shapes, pens,
    // entry and data sources to the device's controller.
    static SdkError handOver(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param, const QovMarkCtrlData& ctrl,
                             const std::shared_ptr<QovDoc>& doc, MarkHandOver& out);
    // Gives the device's hook the dual-light record of a job (from the entries "default" of
    // parameter sets 0 and 1) and installs it on the device's controller.
    void installPenSwitch(const std::shared_ptr<QovDev>& dev, bool redLight);
    // The ready-made-data job of doMark and doMark2; withHook installs the hook, else removes it.
    SdkError markData(const std::shared_ptr<QovDev>& dev, const QovParam& param, const MarkData& data, bool withHook);
    // Hand-over, hook and start of a document job; the hand-over is taken back when the
    // controller does not take the job.
    SdkError startDocJob(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param, const QovMarkCtrlData& ctrl,
                         const std::shared_ptr<QovDoc>& doc);

    QovMsg* m_msg;
    std::string m_info1;
    std::string m_info2;
    std::string m_id;

    // Written by the input supervision, read by the checks of the standard job.
    std::atomic<bool> m_focusState{false};
    std::atomic<bool> m_focusFailState{false};
    std::atomic<bool> m_flameState{false};
    std::atomic<bool> m_doorState{false};
    std::atomic<bool> m_stopState{false};
    std::atomic<int> m_stopValue{-1};
    std::atomic<bool> m_pauseState{false};
    std::atomic<bool> m_laserAlarmState{false};

    // One hook per device id: two devices marking at once must not share a dual-light record.
    utils::RankedMutex<utils::Mutex> m_hookMutex{utils::LockRank::kClientHooks, "client pen-switch hooks"};
    std::map<std::string, std::shared_ptr<QovMarkPenSwitchEvent>> m_penSwitchEvents;
};
