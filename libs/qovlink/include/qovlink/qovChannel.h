// A channel joins one IO-device instance and one parser instance to a consumer of its own:
// starting it opens both plug-ins and wires the three together through the message service, so
// that bytes from the device reach the channel as messages and its answers travel back.
//
//   IO device --(type 0, io uuid)--> parser --(type + 100, parser uuid)--> channel
//   IO device <--(type 0, parser uuid)-- parser <--(type + 100, channel uuid)-- channel
#pragma once

#include "qovlink/qovExtDataPlugin.h"

#include "utils/uuid.h"

#include <memory>

// Message type of the raw bytes between an IO device and its parser.
constexpr int kQovMsgDeviceBytes = 0;
// A channel of type t talks to its parser with message type t + kQovMsgChannelOffset.
constexpr int kQovMsgChannelOffset = 100;

// The two plug-in instances of a channel.
struct QovPlugCombiner {
    std::shared_ptr<QovIODeviceBase> ioDevice;
    std::shared_ptr<QovParserBase> parser;
};

// The base of every channel; its uuid text is its activity id. Making a channel makes the
// message service and the external-data manager first, so that both outlive it.
class QovChannelBase : public utils::Uuid {
public:
    QovChannelBase();
    virtual ~QovChannelBase() = default;

    // The manager's startChannel for this channel: 0 started, 1 not.
    virtual int start();
    // The manager's stopChannel for this channel: always 0.
    virtual int stop();
    virtual QovMsgReceiverBase* getMsgAct() = 0;

    // Its message type with the parser.
    int channelMsgType() const { return type + kQovMsgChannelOffset; }

    QovPlugCombiner plugs;  // set while the channel is stopped
    int type = 0;
};
