// The two adapters of a device: device messages go to the clients through the event fan-out,
// and the marking events of a job drive the shape-output cache, the mark-state table and the
// input and output supervision. Neither keeps state beyond the device id, so neither locks.
#pragma once

#include "mark/markEvents.h"

#include <string>

class QovDevMsg : public DevMsgEvent {
public:
    void sendDevLink(const DevPar& dev, bool linked) override;
    void sendMarkState(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) override;
    void sendMarkError(const DevPar& dev, int code, const char* text) override;
    void sendMarkDataChanged(const DevPar& dev, MarkDataType type) override;
    void sendMsg(const DevPar& dev, int code, const char* name, const char* text) override;
};

class QovMarkCtrlEvent : public MarkCtrlEvent {
public:
    explicit QovMarkCtrlEvent(std::string devId) : m_devId(std::move(devId)) {}

    SdkError onMarkStart(MarkControl* ctrl) override;
    SdkError onCheckNextData(MarkControl* ctrl) override;
    SdkError onSendData(MarkControl* ctrl) override;
    SdkError onLeaveMarkOnce(MarkControl* ctrl) override;
    SdkError onMarkEnd(MarkControl* ctrl) override;
    SdkError onStatusHeart(MarkControl* ctrl) override;

    // A job that uses the shape-output cache: an enabled control, neither red light nor
    // simulation, and a mark type other than the laser test and the focus trace.
    static bool isRealMarkJob(const MarkControl* ctrl);

    const std::string& devId() const { return m_devId; }

private:
    std::string m_devId;
};
