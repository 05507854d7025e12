// TCP socket source: request, answer gathered until the peer is quiet, value from UTF-8.
#include "datafeed/socketData.h"

#include "utils/codec.h"
#include "utils/logger.h"
#include "utils/systemError.h"

#include <cassert>
#include <climits>
#include <utility>

namespace {

// Supplies marking text by sending a configured request over TCP and turning the UTF-8 reply into
// the entity's wide text. initSocket builds a connected client from the parameters; generateData
// uses it for one send and one receive, connecting first when there is no connection. The mark
// hooks drive both: markStart opens the socket, markOnceBegin fetches an answer, and markFinished
// closes the socket unless the connection is persistent. These steps share m_client, so once it is
// closed the next generateData has to connect again.
constexpr const char* kModule = "datafeed";
// Nothing came back although the receive succeeded (the peer closed the connection).
constexpr SdkError kNothingReceived = 0x300053;

std::string systemErrorText(utils::TcpClient& client) { return utils::formatSystemError(client.takeLastError()); }

}  // namespace

// One key list serves both directions, since load and save both hand this object to the seri
// helpers. A key renamed here changes what is read and what is written together.
template <class Io>
SdkError SocketDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("ip", ip));
    SERI_KEY(io.value("port", port));
    SERI_KEY(io.value("timeout", timeout));
    SERI_KEY(io.value("requestStr", requestStr));
    SERI_KEY(io.value("persistentConnection", persistentConnection));
    return 0;
}

SdkError SocketDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError SocketDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

SocketDataEntity::SocketDataEntity(DatafeedType type) : DatafeedEntity(type) { setData(L"TEXT"); }

// A copy takes the settings but not the connection, so two entities do not share one socket.
SocketDataEntity::SocketDataEntity(const SocketDataEntity& other) : DatafeedEntity(other), m_param(other.m_param) {}

SocketDataEntity::SocketDataEntity(SocketDataEntity&& other) noexcept
    : DatafeedEntity(std::move(other)), m_param(other.m_param), m_client(std::move(other.m_client)) {}

SocketDataEntity& SocketDataEntity::operator=(const SocketDataEntity& other) {
    if (this != &other) {
        DatafeedEntity::operator=(static_cast<const DatafeedEntity&>(other));
        m_param = other.m_param;
    }
    return *this;
}

SocketDataEntity& SocketDataEntity::operator=(SocketDataEntity&& other) {
    if (this != &other) {
        DatafeedEntity::operator=(static_cast<DatafeedEntity&&>(other));
        m_client = std::move(other.m_client);  // closes ours; the other keeps a closed client
        m_param = std::move(other.m_param);
    }
    return *this;
}

// Everything is set up on a local client, which is moved into the caller's only after the connect
// succeeds. A failure at any step therefore leaves the caller's client as it was.
SdkError SocketDataEntity::initSocket(SocketDataParam settings, utils::TcpClient& client) {
    utils::TcpClient fresh;
    utils::Logger log(utils::kLogError, kModule);
    if (SdkError e = fresh.open()) {
        log.printf("tcp socket open failed: 0x%08x", e);
        return e;
    }
    // The size is clamped before the cast because the option takes an int; a larger size_t would
    // not fit and could turn negative.
    if (SdkError e = fresh.setSendBufferSize(static_cast<int>(std::min<size_t>(settings.requestStr.size(), INT_MAX)))) {
        log.printf("tcp socket set send buf size failed: 0x%08x", e);
        return e;
    }
    if (SdkError e = fresh.setRecvBufferSize(static_cast<int>(kAnswerCapacity))) {
        log.printf("tcp socket set recv buf size failed: 0x%08x", e);
        return e;
    }
    if (SdkError e = fresh.setReuseAddress(true)) {
        log.printf("tcp socket set reuse port failed: 0x%08x", e);
        return e;
    }
    if (SdkError e = fresh.setNoDelay(true)) {
        log.printf("tcp socket set no delay failed: 0x%08x", e);
        return e;
    }
    // Clamped for the same reason: 4294967295 becomes 2147483647 here, where a plain cast would
    // give -1.
    const int timeoutMs = static_cast<int>(std::min<uint32_t>(settings.timeout, INT32_MAX));
    utils::SocketAddr addr(settings.ip, settings.port);
    // An invalid address skips the connect and is reported as kIllegalParam.
    SdkError e = addr.isValid() ? fresh.connect(addr, timeoutMs) : err::kIllegalParam;
    if (e) {
        log.printf("tcp socket connect %s:%hu failed: %s", settings.ip.c_str(), settings.port,
                   systemErrorText(fresh).c_str());
        return e;
    }
    client = std::move(fresh);
    return 0;
}

// Performs one request and one answer, and calls setData only at the very end. After a failure the
// previous text is still in place, so a caller must go by the returned error and not by the text.
SdkError SocketDataEntity::generateData() {
    if (!m_client.isConnected()) {
        if (SdkError e = initSocket(m_param, m_client)) {
            utils::Logger(utils::kLogError, kModule).printf("failed to initialize socket.");
            return e;
        }
    }
    const int timeoutMs = static_cast<int>(std::min<uint32_t>(m_param.timeout, INT32_MAX));
    if (SdkError e = m_client.send(m_param.requestStr.data(), m_param.requestStr.size(), timeoutMs)) {
        utils::Logger(utils::kLogError, kModule)
            .printf("write tcp %hu with data \"%s\" failed: %s", m_param.port, m_param.requestStr.c_str(),
                    systemErrorText(m_client).c_str());
        return e;
    }
    // TCP carries no message boundary: the answer is complete when the peer has been quiet for
    // the gap, has closed its side, or has filled the buffer.
    char buf[kAnswerCapacity] = {};
    size_t n = 0;
    if (SdkError e = m_client.recv(buf, sizeof buf, n, timeoutMs, kQuietGapMs)) {
        utils::Logger(utils::kLogError, kModule)
            .printf("read tcp %hu failed: %s", m_param.port, systemErrorText(m_client).c_str());
        return e;
    }
    if (n == 0) {
        utils::Logger(utils::kLogError, kModule).printf("read tcp %hu failed: 0x%08x", m_param.port, 0u);
        // The peer is gone: the next mark connects afresh.
        m_client.close();
        return kNothingReceived;
    }
    std::wstring text;
    // The length is passed because an answer may fill buf completely, leaving no terminating zero.
    if (SdkError e = utils::codec::utf82Unicode(buf, n, text)) {
        // A garbled answer must not be marked as an empty text.
        utils::Logger(utils::kLogError, kModule)
            .printf("read tcp %hu failed: answer is no UTF-8 text: 0x%08x", m_param.port, e);
        return e;
    }
    setData(text);
    return 0;
}

SdkError SocketDataEntity::initialize() {
    // The connection is made when marking starts, never while a document is being read.
    return validate();
}

// A source without a persistent connection connects anew for each run, whatever state m_client is
// in; a persistent one connects only when the link is down. A failed connect returns false with
// the code in error.
bool SocketDataEntity::markStart(const markContext&, SdkError& error) {
    if (!m_param.persistentConnection) {
        error = initSocket(m_param, m_client);
        if (error) {
            utils::Logger(utils::kLogError, kModule).printf("failed to initialize socket.");
            return false;
        }
    } else if (!m_client.isConnected()) {
        utils::Logger(utils::kLogWarn, kModule).printf("socket not connected, try to reconnect.");
        error = initSocket(m_param, m_client);
    }
    return error == 0;
}

bool SocketDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    error = generateData();
    return error == 0;
}

void SocketDataEntity::markFinished(const markContext&) {
    if (!m_param.persistentConnection) m_client.close();
}

// Closes a persistent connection too; generateData opens a new one when the next mark asks for
// data.
void SocketDataEntity::emergencyStop(const markContext&) { m_client.close(); }

SdkError SocketDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

// The base part is read first and finishLoad runs last, once the parameters are in place. A
// parameter error passes through passOrAbort and ends the load only if that call returns it.
SdkError SocketDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}

// Describes the source by its request, not its answer; a request that is not UTF-8 gives an empty
// description.
std::wstring SocketDataEntity::getDescription() const {
    std::wstring text;
    if (utils::codec::utf82Unicode(m_param.requestStr, text) != 0) text.clear();
    return text;
}

void SocketDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}
