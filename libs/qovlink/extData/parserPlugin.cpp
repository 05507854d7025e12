// The pass-through parser of the command channel.
#include "qovlink/parserPlugin.h"

int ParserPlugin::open() {
    m_opened = true;
    return 0;
}

int ParserPlugin::close() {
    m_opened = false;
    return 0;
}

int ParserPlugin::recv(QovMsgSendInfo info, const char* data, int len) {
    // Only the test channel (type 0) rides on this parser, so its channel type is 100.
    constexpr int kChannelMsg = kQovMsgDeviceBytes + kQovMsgChannelOffset;
    const std::shared_ptr<QovMsgSenderBase> out = sender;
    if (!out) return 0;
    if (info.msgType == kQovMsgDeviceBytes) return out->send(kChannelMsg, data, len);
    if (info.msgType == kChannelMsg) return out->send(kQovMsgDeviceBytes, data, len);
    return 0;
}
