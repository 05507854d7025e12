// The built-in pass-through parser: bytes from the IO device go on to the channel unchanged,
// and the channel's answers back to the device.
#pragma once

#include "qovlink/qovChannel.h"
#include "qovlink/qovExtDataPlugin.h"
#include "qovlink/qovMessageService.h"
#include "qovlink/qovMsgSender.h"

#include <atomic>

class ParserPlugin : public QovParserBase, public QovMsgReceiverBase {
public:
    ParserPlugin() { QovMsgReceiverBase::id = uuid(); }

    int open() override;
    int close() override;
    bool isOpen() override { return m_opened; }
    int getConfig(std::string&) override { return 0; }
    int setConfig(std::string) override { return 0; }
    QovMsgReceiverBase* getMsgAct() override { return this; }

    // Device bytes (type 0) are sent on as channel messages (type 100) and the other way round,
    // through the sender (which the channel start gives it); any other type is ignored (0).
    int recv(QovMsgSendInfo info, const char* data, int len) override;

private:
    std::atomic<bool> m_opened{false};
};
