// Serial-port source: request, answer gathered until the line is quiet, value from UTF-8.
#include "datafeed/serialData.h"

#include "utils/codec.h"
#include "utils/logger.h"

#include <cassert>
#include <utility>

namespace {

// Fetches the text for each mark from a device on a serial port. markStart makes sure the port is
// open, markOnceBegin sends the request and stores the answer through generateData, and
// markFinished closes the port unless the connection is persistent. They share m_port, which
// generateData opens itself if it finds it closed.
constexpr const char* kModule = "datafeed";
// Nothing came back although the read succeeded (the device hung up).
constexpr SdkError kNothingReceived = 0x300053;

}  // namespace

template <class Io>
SdkError SerialDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("port", port));
    SERI_KEY(io.value("baud", baud));
    SERI_KEY(io.value("dataBit", dataBit));
    SERI_KEY(io.value("checkBit", checkBit));
    SERI_KEY(io.value("stopBit", stopBit));
    SERI_KEY(io.value("flowCtl", flowCtl));
    SERI_KEY(io.value("timeout", timeout));
    SERI_KEY(io.value("requestStr", requestStr));
    SERI_KEY(io.value("persistentConnection", persistentConnection));
    return 0;
}

SdkError SerialDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError SerialDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

utils::SerialAddr SerialDataParam::address() const {
    utils::SerialAddr a;
    a.port = port;
    a.baud = baud;
    a.dataBit = dataBit;
    a.parity = checkBit;
    a.stopBit = stopBit;
    a.flowCtl = flowCtl;
    return a;
}

SerialDataEntity::SerialDataEntity(DatafeedType type) : DatafeedEntity(type) { setData(L"TEXT"); }

// The port is not copied: an open connection has one owner, so the copy has to open its own.
SerialDataEntity::SerialDataEntity(const SerialDataEntity& other) : DatafeedEntity(other), m_param(other.m_param) {}

// An open port moves along with the entity.
SerialDataEntity::SerialDataEntity(SerialDataEntity&& other) noexcept
    : DatafeedEntity(std::move(other)), m_param(other.m_param), m_port(std::move(other.m_port)) {}

SerialDataEntity& SerialDataEntity::operator=(const SerialDataEntity& other) {
    if (this != &other) {
        DatafeedEntity::operator=(static_cast<const DatafeedEntity&>(other));
        m_param = other.m_param;
    }
    return *this;
}

SerialDataEntity& SerialDataEntity::operator=(SerialDataEntity&& other) {
    if (this != &other) {
        DatafeedEntity::operator=(static_cast<DatafeedEntity&&>(other));
        m_port = std::move(other.m_port);  // closes ours; the other keeps a closed port
        m_param = std::move(other.m_param);
    }
    return *this;
}

// Opens into a local port and hands it over only on success, so a failed attempt leaves target as
// it was.
SdkError SerialDataEntity::initSocket(SerialDataParam settings, utils::SerialSocket& target) {
    utils::SerialSocket port;
    if (SdkError e = port.open(settings.address())) {
        utils::Logger(utils::kLogError, kModule).printf("open serial port %s  failed: 0x%08x", settings.port.c_str(), e);
        return e;
    }
    target = std::move(port);
    return 0;
}

SdkError SerialDataEntity::generateData() {
    if (!m_port.isOpen()) {
        if (SdkError e = initSocket(m_param, m_port)) {
            utils::Logger(utils::kLogError, kModule).printf("failed to initialize serial socket.");
            return e;
        }
    }
    // Capped before the conversion, since a large unsigned timeout would turn negative: 3000000000
    // becomes 2147483647. The write and the read each get the full time.
    const int timeoutMs = static_cast<int>(std::min<uint32_t>(m_param.timeout, INT32_MAX));
    if (SdkError e = m_port.write(m_param.requestStr.data(), m_param.requestStr.size(), timeoutMs)) {
        utils::Logger(utils::kLogError, kModule)
            .printf("write serial port %s with data \"%s\" failed: 0x%08x", m_param.port.c_str(),
                    m_param.requestStr.c_str(), e);
        return e;
    }
    // An answer may arrive in pieces: it is complete when the line has been quiet for the gap,
    // or when the buffer is full.
    char buf[kAnswerCapacity] = {};
    size_t n = 0;
    if (SdkError e = m_port.read(buf, sizeof buf, n, timeoutMs, kQuietGapMs)) {
        utils::Logger(utils::kLogError, kModule).printf("read serial port %s failed: 0x%08x", m_param.port.c_str(), e);
        return e;
    }
    // A read can succeed with no bytes; stopping here keeps the former value instead of going on
    // with an empty answer.
    if (n == 0) {
        utils::Logger(utils::kLogError, kModule).printf("read serial port %s failed: 0x%08x", m_param.port.c_str(), 0u);
        return kNothingReceived;
    }
    std::wstring text;
    // Only the n received bytes are decoded, so the buffer needs no terminator. Nothing here trims
    // the answer, such as a line end sent by the device.
    if (SdkError e = utils::codec::utf82Unicode(buf, n, text)) {
        // A garbled answer must not be marked as an empty text.
        utils::Logger(utils::kLogError, kModule)
            .printf("read serial port %s failed: answer is no UTF-8 text: 0x%08x", m_param.port.c_str(), e);
        return e;
    }
    // The only place where an answer replaces the value; every failure above returns first and
    // keeps the old text.
    setData(text);
    return 0;
}

SdkError SerialDataEntity::initialize() {
    // The port is opened when marking starts, never while a document is being read.
    return validate();
}

bool SerialDataEntity::markStart(const markContext&, SdkError& error) {
    error = 0;
    // Without a persistent connection the port is opened anew for each start; with one, a port
    // still open from before is used again.
    if (!m_param.persistentConnection) {
        error = initSocket(m_param, m_port);
        if (error) {
            utils::Logger(utils::kLogError, kModule).printf("failed to initialize serial socket.");
            return false;
        }
    }
    // Serves the persistent connection that was not opened yet or has been closed, for example by
    // emergencyStop.
    if (!m_port.isOpen()) {
        utils::Logger(utils::kLogWarn, kModule).printf("serial socket not connected, try to reconnect.");
        error = initSocket(m_param, m_port);
    }
    return error == 0;
}

bool SerialDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    // Asks anew for each mark, so a failed request makes this mark fail rather than repeat the
    // previous answer.
    error = generateData();
    return error == 0;
}

void SerialDataEntity::markFinished(const markContext&) {
    if (!m_param.persistentConnection) m_port.close();
}

// Closes a persistent connection too; the next markStart finds the port closed and opens it again.
void SerialDataEntity::emergencyStop(const markContext&) { m_port.close(); }

SdkError SerialDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError SerialDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}

std::wstring SerialDataEntity::getDescription() const {
    std::wstring text;
    // The request is kept as bytes and may not be valid UTF-8; the description is then empty
    // rather than partly decoded.
    if (utils::codec::utf82Unicode(m_param.requestStr, text) != 0) text.clear();
    return text;
}

void SerialDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}
