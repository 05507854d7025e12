// The two ends of a message-service exchange, which the external-data plug-ins implement and
// are handed: the receiver a subscription delivers to, with what it is told about a delivery,
// and the sender base every publisher derives from. The service itself is qovMessageService.h,
// the sender that publishes through it qovMsgSender.h.
#pragma once

#include <cstdint>
#include <string>

// What a receiver is told about one delivery.
struct QovMsgSendInfo {
    std::string sendId;    // the activity the message was published under
    int msgType = 0;       // kQovMsgUnregister for the notice that a receiver left
    int syncType = 0;      // 1 for a synchronous subscriber, 0 for an asynchronous one
    int64_t sendTime = 0;  // ms timestamp of publishing (0 in the unregister notice)
    int64_t recvTime = 0;  // ms timestamp just before this receiver's recv (0 in the notice)
};

// Message type of the notice sent to the subscribers of a receiver that unregisters.
constexpr int kQovMsgUnregister = -1;

class QovMsgReceiverBase {
public:
    virtual ~QovMsgReceiverBase() = default;
    // One delivery. data is null when len is 0; len is never negative. The result is not
    // looked at. May publish: nested synchronous deliveries run inside this call.
    virtual int recv(QovMsgSendInfo info, const char* data, int len) = 0;

    std::string id;  // the receiver's own activity id
};

// A publisher: its owner sets the activity id it publishes under.
class QovMsgSenderBase {
public:
    virtual ~QovMsgSenderBase() = default;
    virtual int send(int msgType, const char* data, int len) = 0;

    std::string id;  // the activity this sender publishes under
};
