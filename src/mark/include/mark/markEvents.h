// The hooks through which a marking controller reports to its owner: job events, device
// messages and pen switches. The SDK implements them; until one is set a default sink that
// does nothing (and returns 0) stands in.
#pragma once

#include "mark/markState.h"

#include "executor/devInfo.h"
#include "utils/sdkError.h"

class MarkControl;
class ExtParamProxy;
struct PenParam;

// Job events, called on the job's thread (onStatusHeart on whichever thread updates the
// device state). A non-zero result changes the job as each comment says.
class MarkCtrlEvent {
public:
    virtual ~MarkCtrlEvent() = default;
    virtual SdkError onMarkStart(MarkControl*) { return 0; }      // the job does not start
    virtual SdkError onEnterMarkOnce(MarkControl*) { return 0; }  // the piece fails with it
    virtual SdkError onCheckNextData(MarkControl*) { return 0; }  // replaces the data check
    virtual SdkError onSendData(MarkControl*) { return 0; }       // the marker is not called
    virtual SdkError onLeaveMarkOnce(MarkControl*) { return 0; }  // the rest of the piece is skipped
    virtual SdkError onMarkEnd(MarkControl*) { return 0; }        // reported and returned
    virtual SdkError onStatusHeart(MarkControl*) { return 0; }    // ignored

    // The sink that stands in for a missing one.
    static MarkCtrlEvent* defaultSink();
};

// Device messages; the DevPar passed is always the controller's device info.
class DevMsgEvent {
public:
    virtual ~DevMsgEvent() = default;
    virtual void sendDevLink(const DevPar&, bool linked) {}
    virtual void sendMarkState(const DevPar&, MarkState newState, MarkState oldState, const char* text) {}
    virtual void sendMarkError(const DevPar&, int code, const char* text) {}
    virtual void sendMarkDataChanged(const DevPar&, MarkDataType) {}
    virtual void sendMsg(const DevPar&, int, const char*, const char*) {}

    static DevMsgEvent* defaultSink();
};

// Asked by the data marker before it changes pens; a non-zero result cancels the change.
class MarkPenSwitchEvent {
public:
    virtual ~MarkPenSwitchEvent() = default;
    virtual void setExtParam(const ExtParamProxy&) {}
    virtual SdkError onPenSwitch(MarkControl*, const PenParam& current, const PenParam& next) = 0;
};
