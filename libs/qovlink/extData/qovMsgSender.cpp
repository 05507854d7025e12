// The sender that publishes through the process-wide message service.
#include "qovlink/qovMsgSender.h"

#include "qovlink/qovMessageService.h"

int QovMsgSender::send(int msgType, const char* data, int len) {
    return QovMessageService::instance()->publish(id, msgType, data, len) ? 0 : 1;
}
