// What a marker asks of the controller that runs its job, and all it may ask: the job's
// settings and mark data, the state checks between steps, and the motion, laser and port
// commands it queues. The job controller implements it; markers know nothing else of it, so
// they can be driven by any controller (or a test's) that does.
#pragma once

#include "mark/markData.h"
#include "mark/markState.h"
#include "mark/marker/flyMarkSettings.h"

#include "param/axisParam.h"
#include "param/boardParam.h"
#include "param/markCtrlData.h"
#include "param/penParam.h"
#include "param/shapePath.h"
#include "param/tolmParam.h"
#include "utils/sdkError.h"

#include <cstdint>

class MarkerHost {
public:
    // ---- the job ----
    virtual const TolmParam* getTolmParam() const = 0;
    virtual const PenArray* getPenParam() const = 0;
    virtual const MarkCtrlData* getMarkCtrlData() const = 0;
    // The mark data of the current piece, read between the data check and the piece's end.
    virtual const MarkDataList& markDataList() = 0;
    // The origin and logical position the marker moves from, shared with the controller.
    virtual MarkPosition* getMarkPosition() = 0;
    // Controller time (µs) queued in this job so far.
    virtual int32_t queuedTime() const = 0;
    // The settings of a fly job; a controller that does not mark on the fly has the defaults.
    virtual FlyMarkSettings flySettings() const { return FlyMarkSettings(); }

    // ---- state checks ----
    virtual bool canMark() const = 0;     // enabled (or simulating) and not stopped
    virtual bool isMarkStop() const = 0;  // idle or stopped
    virtual bool isRedMark() const = 0;
    virtual bool isOfflineMark() const = 0;
    virtual bool isSimulateMark() const = 0;
    virtual bool isV7() const = 0;
    // A step of the running job (an input wait with its text, marking again after it), with its
    // state event; a job that was stopped stays stopped until it has ended.
    virtual void setJobState(MarkState state, const char* text) = 0;
    virtual SdkError updateDevBaseState(bool query) = 0;
    // Every wait of the job (the controller's sleeper).
    virtual void pause(unsigned ms) const = 0;

    // ---- flow ----
    virtual SdkError sendCmdlist() = 0;
    virtual SdkError sendDelayTime(unsigned us) = 0;
    virtual SdkError waitForFinish() = 0;
    virtual SdkError sendMarkCount() = 0;
    // Time a marker accounts itself (for commands it sent past the motion calls), µs.
    virtual void addMarkTime(int us) = 0;

    // ---- motion and axes; t is the segment's duration, d the delay after it (µs) ----
    virtual SdkError moveToAbs(const PointF2d& p, int t, int d) = 0;
    virtual SdkError moveToRel(const PointF2d& p, int t, int d) = 0;
    virtual SdkError lineToAbs(const PointF2d& p, int t, int d) = 0;
    virtual SdkError lineToRel(const PointF2d& p, int t, int d) = 0;
    virtual SdkError sendAxisMovePulse(const AxisSetting& setting, const AxisRunData& run, int pulses) = 0;
    virtual SdkError sendAxisZero(const AxisSetting& setting, const AxisRunData& run) = 0;
    virtual SdkError sendAxisFollow(int32_t axisId, uint32_t pulses, bool reverse, bool scannerOnX, bool laserOn,
                                    const Point2dConcept<int>& point, uint32_t timeUs, bool changePower, float ratio,
                                    const PenParam& pen) = 0;
    // The card turns the axis at once, outside the command stream, and this returns when it is
    // done; the job's marking state is left as it is.
    virtual SdkError runAxisMovePulse(const ExtAxisPar& axis, int pulses) = 0;

    // ---- laser ----
    // Asks the controller's pen-switch hook (a non-zero result cancels the change).
    virtual SdkError askPenSwitch(const PenParam& current, const PenParam& next) = 0;
    virtual SdkError sendPenParam(const PenParam& pen) = 0;
    virtual SdkError sendOnceLeakMoState(bool on) = 0;
    virtual SdkError sendStrictLeakMoState(bool on) = 0;

    // ---- ports ----
    virtual SdkError sendGpoMaskValue(unsigned mask, unsigned value) = 0;
    virtual SdkError sendGpoValue(unsigned port, bool value) = 0;
    virtual SdkError sendGpoState(const GpoPar& gpo, bool on) = 0;
    virtual SdkError sendGpoPulse(const GpoPar& gpo) = 0;
    virtual SdkError sendTriggerWait(unsigned port, bool level) = 0;
    virtual SdkError setGpiFilter(const GpiPar& gpi) = 0;
    virtual SdkError getGpiState(unsigned long long& bits) = 0;
    // The job waits until the level inputs of mask read value, each held for filter (ms).
    virtual SdkError sendInputWait(uint32_t mask, uint32_t value, uint16_t filter) = 0;

    // ---- pictures ----
    // The laser power of the next dots of a grey-level picture; the card waits settleUs for it.
    virtual SdkError sendDotPower(const PenParam& pen, short power, unsigned short settleUs) = 0;

    // ---- offline jobs (kept in the card's memory) ----
    // The job is the card's first stored document.
    virtual SdkError beginOfflineDocument() = 0;
    // Each piece ends waiting for the trigger inputs of mask (none when 0) held for filter (ms);
    // then the stored job goes back to its start.
    virtual SdkError endOfflinePiece(uint32_t triggerMask, uint16_t filter) = 0;

protected:
    ~MarkerHost() = default;
};
