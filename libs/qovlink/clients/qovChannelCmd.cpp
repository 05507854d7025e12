// The command channel and the text command processor behind it.
#include "qovlink/qovChannelCmd.h"

#include "qovLog.h"
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientSingleProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovExtDataMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Takes text commands from an armed device, starts or stops marking, and sends back a short
// answer. The channel checks the message type and the device, then passes the bytes with its own
// id to the command processor, which acts only if that id matches the sender registered last.
// Starting the channel registers its sender; stopping it also disarms it, so it has to be armed
// again before it takes commands. The registered sender and the armed device each have their own
// mutex.
constexpr char kStartMark[] = "StartMark";
constexpr char kStopMark[] = "StopMark";
constexpr char kAnswerOk[] = "OK";
constexpr char kAnswerFail[] = "FAIL";
// Longest stretch of a command written to the log.
constexpr int kLoggedBytes = 64;

// Outside bytes as log text: printable ASCII as it is, anything else as \xNN, so that a command
// cannot forge or break log lines.
std::string logText(const char* data, int len) {
    std::string out;
    // A null pointer or a negative length shows no bytes. Of 100 bytes the first 64 are shown,
    // followed by "...".
    const int shown = data ? std::min(len, kLoggedBytes) : 0;
    for (int i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        // The backslash is escaped as well, so a real newline, logged as \x0a, cannot be confused
        // with those four characters sent as text.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += char(byte);
        } else {
            // Backslash, x, two hex digits and the closing null make five.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    if (len > shown) out += "...";
    return out;
}

// The client whose safety states the input supervision keeps (the first registered one), so
// that a job started by a command meets the door, stop, pause and laser-alarm checks the
// operator's own jobs meet.
void takeSafetyStates(QovClientProcess& client) {
    const std::vector<std::shared_ptr<QovClientProcess>> clients = QovClientMgr::instance()->getClientList();
    // Without a registered client the new client keeps the states it was made with.
    if (clients.empty()) return;
    const QovClientProcess& supervised = *clients.front();
    client.setDoorState(supervised.doorState());
    client.setStopState(supervised.stopState(), supervised.stopValue());
    client.setPauseState(supervised.pauseState());
    client.setLaserAlarmState(supervised.laserAlarmState());
}

}  // namespace

// ---- QovCmdProcess ----

int QovCmdProcess::registers(std::shared_ptr<QovMsgSenderBase> sender) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sender = std::move(sender);
    return 0;
}

int QovCmdProcess::unregister(std::shared_ptr<QovMsgSenderBase> sender) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Clears only the caller's own sender: if another channel has registered since, its sender
    // stays.
    if (m_sender == sender) m_sender.reset();
    return 0;
}

// Returns a shared copy, so the mutex is free while a command runs and the sender lives until its
// answer is sent, even if it is unregistered meanwhile.
std::shared_ptr<QovMsgSenderBase> QovCmdProcess::storedSender() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sender;
}

void QovCmdProcess::answer(const std::shared_ptr<QovMsgSenderBase>& sender, const std::string& command,
                           SdkError result) const {
    // Any nonzero result becomes FAIL; the code itself appears only in the log.
    const char* text = result == 0 ? kAnswerOk : kAnswerFail;
    QOV_LOG(result == 0 ? utils::kLogInfo : utils::kLogWarn)
        .printf("external command %s: 0x%x, answered %s", command.c_str(), result, text);
    sender->send(kQovMsgDeviceBytes + kQovMsgChannelOffset, text, int(std::strlen(text)));
}

// Returns 1 when no sender is registered or the id is another's, and 0 otherwise, even for an
// unknown command. The text must match exactly: "StartMark" followed by a newline is ignored.
int QovCmdProcess::action(std::string act, const char* data, int len) {
    const std::shared_ptr<QovMsgSenderBase> sender = storedSender();
    if (!sender || act != sender->id) return 1;
    const std::string command = data && len > 0 ? std::string(data, size_t(len)) : std::string();

    if (command == kStartMark) {
        if (QovDevMgr::instance()->getValidDevList().empty()) {
            QOV_LOG(utils::kLogWarn).printf("external command %s: no valid device, not answered", kStartMark);
            return 0;
        }
        auto client = std::make_shared<QovClientSingleProcess>(nullptr, ExtInfo{});
        takeSafetyStates(*client);
        // The states must be copied before this call, and the answer goes out only once doMark has
        // returned.
        answer(sender, command, client->doMark(client->getQovParam().ctrlData));
    } else if (command == kStopMark) {
        auto client = std::make_shared<QovClientSingleProcess>(nullptr, ExtInfo{});
        answer(sender, command, client->stopMark());
    } else {
        QOV_LOG(utils::kLogInfo).printf("external command \"%s\" (%d bytes) ignored: not a command",
                                        logText(data, len).c_str(), len);
    }
    return 0;
}

// ---- QovChannelCmd ----

QovChannelCmd::QovChannelCmd() : sender(std::make_shared<QovMsgSender>()) {
    // Both ends carry the same id, which is what lets action match the id given by recv to the
    // registered sender.
    QovMsgReceiverBase::id = uuid();
    sender->id = uuid();
}

QovChannelCmd::~QovChannelCmd() { QovExtDataMgr::instance()->stopChannel(this); }

int QovChannelCmd::start() {
    // Registered before the channel runs, since a command arriving earlier would find no sender
    // and be turned away.
    if (cmdProcess) cmdProcess->registers(sender);
    return QovChannelBase::start();
}

int QovChannelCmd::stop() {
    // The channel stops first; disarming and unregistering follow whatever the result, which is
    // handed to the caller at the end.
    const int stopped = QovExtDataMgr::instance()->stopChannel(this);
    disarm();
    if (cmdProcess) cmdProcess->unregister(sender);
    return stopped;
}

void QovChannelCmd::arm(const std::shared_ptr<QovIODeviceBase>& commandDevice) {
    std::lock_guard<std::mutex> lock(m_armMutex);
    // A weak reference: it does not keep the device alive, and the channel counts as disarmed once
    // the device's last owner lets go.
    m_commandDevice = commandDevice;
}

bool QovChannelCmd::isArmed() const {
    std::lock_guard<std::mutex> lock(m_armMutex);
    return !m_commandDevice.expired();
}

int QovChannelCmd::recv(QovMsgSendInfo info, const char* data, int len) {
    if (!cmdProcess || info.msgType != channelMsgType()) return 1;
    std::shared_ptr<QovIODeviceBase> commandDevice;
    {
        std::lock_guard<std::mutex> lock(m_armMutex);
        // The shared pointer keeps the device alive through the comparison below, while the mutex
        // is released before the command runs, so arm and isArmed need not wait for a job.
        commandDevice = m_commandDevice.lock();
    }
    if (!commandDevice) {
        QOV_LOG(utils::kLogWarn).printf("external command \"%s\" refused: the command channel is not armed",
                                           logText(data, len).c_str());
        return 1;
    }
    // Compares the objects themselves, so another device object needs arming anew even if it
    // stands for the same hardware.
    if (commandDevice != plugs.ioDevice) {
        QOV_LOG(utils::kLogWarn).printf("external command \"%s\" refused: it did not come from the armed device",
                                           logText(data, len).c_str());
        return 1;
    }
    return cmdProcess->action(uuid(), data, len);
}
