// The sender that publishes through the process-wide message service (its base, which every
// publisher derives from, is in qovMsgEndpoints.h).
#pragma once

#include "qovlink/qovMsgEndpoints.h"

// Publishes under its id, which its owner sets (empty when new).
class QovMsgSender : public QovMsgSenderBase {
public:
    // 0 when the service accepted the message, 1 when it refused it (see
    // QovMessageService::publish).
    int send(int msgType, const char* data, int len) override;
};
