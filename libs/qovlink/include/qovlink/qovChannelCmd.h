// The command channel and its text command processor: outside equipment, through an IO-device
// plug-in and a parser, sends "StartMark" or "StopMark" and is answered "OK" or "FAIL".
//
// A command can fire the laser, so the channel acts on nothing until the operator arms it for
// one IO device, and then only on commands that came through that device. Arming lasts until
// the channel stops or is disarmed. Marking goes through the front end with all its checks, and
// every command is logged with what became of it.
#pragma once

#include "qovlink/qovChannel.h"
#include "qovlink/qovMessageService.h"
#include "qovlink/qovMsgSender.h"

#include <memory>
#include <mutex>
#include <string>

// What a channel hands its commands to.
class QovCmdProcessBase {
public:
    virtual ~QovCmdProcessBase() = default;
    // The sender through which answers go; act names it in action.
    virtual int registers(std::shared_ptr<QovMsgSenderBase> sender) = 0;
    virtual int unregister(std::shared_ptr<QovMsgSenderBase> sender) = 0;
    // One command of len bytes from the channel whose sender id is act.
    virtual int action(std::string act, const char* data, int len) = 0;
};

// The text commands, matched exactly (case-sensitive, no trimming, no terminator):
//   "StartMark"  marks the current document on the current device through a single-device
//                client; no answer when no valid device is open.
//   "StopMark"   stops every valid device that is marking.
// Either is answered "OK" (the operation gave 0) or "FAIL" as message type 100; anything else is
// ignored.
class QovCmdProcess : public QovCmdProcessBase {
public:
    // Replaces the stored sender; 0.
    int registers(std::shared_ptr<QovMsgSenderBase> sender) override;
    // Empties it when it is this very sender; 0.
    int unregister(std::shared_ptr<QovMsgSenderBase> sender) override;
    // 1 when act is not the stored sender's id (or none is stored), else 0.
    int action(std::string act, const char* data, int len) override;

private:
    std::shared_ptr<QovMsgSenderBase> storedSender() const;
    void answer(const std::shared_ptr<QovMsgSenderBase>& sender, const std::string& command, SdkError result) const;

    mutable std::mutex m_mutex;  // the sender: the channel sets it, the service thread uses it
    std::shared_ptr<QovMsgSenderBase> m_sender;
};

// A channel of type 0 whose consumer is a command processor.
class QovChannelCmd : public QovChannelBase, public QovMsgReceiverBase {
public:
    QovChannelCmd();
    // Stopped first: the message service and the manager must not keep it.
    ~QovChannelCmd() override;

    // Registers the channel's sender with the processor, then starts: 0 started, 1 not.
    int start() override;
    // Stops, disarms, and takes the sender back from the processor; 0.
    int stop() override;
    QovMsgReceiverBase* getMsgAct() override { return this; }
    // A channel message (type 100) from the parser: handed to the processor when the channel
    // is armed for the IO device it runs on; refused (logged, no answer) otherwise. 1 for a
    // message that is not a command for this channel or was refused, else the processor's result.
    int recv(QovMsgSendInfo info, const char* data, int len) override;

    // Lets commands through while the channel runs on this IO device; null disarms.
    void arm(const std::shared_ptr<QovIODeviceBase>& commandDevice);
    void disarm() { arm(nullptr); }
    bool isArmed() const;

    std::shared_ptr<QovMsgSenderBase> sender;  // answers go out under the channel's uuid
    std::shared_ptr<QovCmdProcessBase> cmdProcess;  // set while the channel is stopped

private:
    mutable std::mutex m_armMutex;
    std::weak_ptr<QovIODeviceBase> m_commandDevice;  // the operator's choice; empty: not armed
};
