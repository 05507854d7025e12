// What the SDK asks of the external-data plug-ins. An IO-device plug-in (type kPluginIODevice)
// exchanges raw bytes with some outside device; a parser plug-in (type kPluginDataParser) turns
// those bytes into messages for the SDK and back. Each descriptor's createInstance returns the
// plug-in's object as a pointer to the interface below (QovIODeviceBase* or QovParserBase*,
// passed as void*); destroyInstance gets that same pointer back.
//
// Both talk through the message service: the SDK hands each a sender (setMsgSender) and
// subscribes its receiver (getMsgAct) to the other's uuid text.
#pragma once

#include "qovlink/qovMsgEndpoints.h"
#include "utils/uuid.h"

#include <cstdint>
#include <memory>
#include <string>

// The kind of an IO device, carried in the descriptor's kind field.
using IOSubType = int32_t;
// The kind the test command channel is started on.
constexpr IOSubType kIOSubTypeCommand = 16;

// An IO device. After setMsgSender it publishes the bytes its device sends as message type 0
// under its own uuid text (it sets the sender's id to it), and writes to its device the data of
// the type-0 messages its receiver gets from the parser.
class QovIODeviceBase : public utils::Uuid {
public:
    virtual ~QovIODeviceBase() = default;
    virtual int open() = 0;  // the result is not looked at: isOpen() tells
    virtual int close() = 0;
    virtual bool isOpen() = 0;
    virtual int getConfig(std::string& config) = 0;
    virtual int setConfig(std::string config) = 0;
    virtual QovMsgReceiverBase* getMsgAct() = 0;
    virtual void setMsgSender(std::shared_ptr<QovMsgSenderBase> sender) = 0;
};

// A parser. Everything it sends goes out under its uuid text: setMsgSender names the sender
// after it.
class QovParserBase : public utils::Uuid {
public:
    virtual ~QovParserBase() = default;
    virtual int open() = 0;
    virtual int close() = 0;
    virtual bool isOpen() = 0;
    virtual int getConfig(std::string& config) = 0;
    virtual int setConfig(std::string config) = 0;
    virtual QovMsgReceiverBase* getMsgAct() = 0;
    // Keeps the sender and, when it is not null, sets its id to this parser's uuid text.
    virtual void setMsgSender(std::shared_ptr<QovMsgSenderBase> sender) {
        this->sender = std::move(sender);
        if (this->sender) this->sender->id = uuid();
    }

    std::shared_ptr<QovMsgSenderBase> sender;
};
