// Senders of the message service: the base every publisher derives from, and the sender that
// publishes through the process-wide service.
#pragma once

#include <string>

class QovMsgSenderBase {
public:
    virtual ~QovMsgSenderBase() = default;
    virtual int send(int msgType, const char* data, int len) = 0;

    std::string id;  // the activity this sender publishes under
};

// Publishes under its id, which its owner sets (empty when new).
class QovMsgSender : public QovMsgSenderBase {
public:
    // 0 when the service accepted the message, 1 when it refused it (see
    // QovMessageService::publish).
    int send(int msgType, const char* data, int len) override;
};
