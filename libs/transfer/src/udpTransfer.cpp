// Network transport of a controller card: one socket, one card address, both channels.
#include "transfer/udpTransfer.h"

#include "utils/logger.h"

#include <algorithm>
#include <chrono>

namespace {

// Carries packages between the host and one card over a single UDP socket. openDev turns the
// parameters into the host and card addresses and binds the socket; writePortCore then sends to
// the card address, and readPortCore accepts datagrams from that address alone. The command and
// data channels share socket and address, so the port argument affects only log texts. Opening,
// closing, reading, writing and draining run under m_lock, so a read that is waiting holds up the
// other calls.
const char* const kLogModule = "transfer";

}  // namespace

UdpTransfer::UdpTransfer(const UdpControlParam* param) {
    m_transferType = COMM_UDP;
    if (param != nullptr) m_param = *param;
    m_devAddr = utils::SocketAddr(std::string("0.0.0.0"), 0);
    m_hostAddr = utils::SocketAddr(std::string("0.0.0.0"), 0);
}

UdpTransfer::~UdpTransfer() = default;

bool UdpTransfer::isOpen() const { return isVirtual() || m_socketOpen; }

utils::SocketAddr UdpTransfer::getHostAddr() const {
    utils::LockGuard guard(const_cast<utils::Mutex&>(m_lock));
    // An open socket is asked for its real address, which matters when hostPort is 0 and the
    // system picks the port at bind. Otherwise the configured address is returned.
    return m_socket.isOpen() ? m_socket.localAddr() : m_hostAddr;
}

// Can be called on an open card: the old socket is closed and a new one bound, so changed
// parameters take effect. A virtual card gets its addresses and success but no socket.
bool UdpTransfer::openDev() {
    utils::LockGuard guard(m_lock);
    m_hostAddr = utils::SocketAddr(m_param.hostIP, m_param.hostPort);
    m_devAddr = utils::SocketAddr(m_param.devIP, m_param.devPort);
    const std::string devText = m_devAddr.ipText();
    if (isVirtual()) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("UdpTransfer::OpenDev visual path=%s", devText.c_str());
        return true;
    }
    if (m_socket.isOpen()) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("UdpTransfer::OpenDev close prev path=%s", devText.c_str());
        m_socketOpen = false;
        m_socket.close();
    }
    utils::Logger(utils::kLogInfo, kLogModule)
        .printf("UdpTransfer::OpenDev dev ip=%s host ip=%s", devText.c_str(), m_hostAddr.ipText().c_str());
    SdkError rc = m_socket.open();
    if (rc != err::kOk) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("UdpTransfer::OpenDev socket fail err=%x", rc);
        return false;
    }
    rc = m_socket.setNonBlocking(true);
    if (rc == err::kOk) rc = m_socket.bind(m_hostAddr);
    if (rc != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::openDev bind port:%d fail wsa err=%x", m_param.hostPort, m_socket.lastError());
        m_socket.close();
        return false;
    }
    // Set last, so isOpen does not report a real card as open before the bind has succeeded.
    m_socketOpen = true;
    setDevPath(devText);
    return true;
}

void UdpTransfer::closeDev() {
    utils::LockGuard guard(m_lock);
    utils::Logger(utils::kLogInfo, kLogModule).printf("UdpTransfer::CloseDev %s", getDevPath().c_str());
    m_socketOpen = false;
    if (m_socket.isOpen()) m_socket.close();
}

bool UdpTransfer::writePortCore(PortType port, TransferPackage* package) {
    utils::LockGuard guard(m_lock);
    if (!m_socket.isOpen() || package == nullptr) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::writePortCore fail, not open");
        return false;
    }
    SdkError rc = m_socket.sendto(package->getDataPtr(), package->getPackageLen(), m_devAddr);
    if (rc == err::kOk) return true;
    if (port == PORT_DATA) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::writeDataCore fail, err=%x m_dwSeqData=%d ip=%s", m_socket.lastError(), getSeqData(),
                    m_devAddr.ipText().c_str());
    } else {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::writeCmdCore fail, err=%x m_dwSeqCmd=%d ip=%s", m_socket.lastError(), getSeqCmd(),
                    m_devAddr.ipText().c_str());
    }
    return false;
}

bool UdpTransfer::readPortCore(PortType port, TransferPackage* package) {
    if (package == nullptr) return false;
    utils::LockGuard guard(m_lock);
    if (!m_socket.isOpen()) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::readPortCore fail, not open");
        return false;
    }
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once for the whole call, so ignored datagrams cannot prolong it. With
    // a recvTimeout of 1000 ms and a stray datagram after 300 ms, the next wait is about 700 ms.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_param.recvTimeout);
    const size_t capacity = std::min<size_t>(package->getCapacity(), TransferPackage::kMaxFrameLen);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        size_t received = 0;
        utils::SocketAddr from;
        // The data goes straight into the package before the sender is checked. After a false
        // return its buffer may therefore hold bytes of an ignored datagram; the length is set
        // only for an accepted one. A deadline already passed gives a wait of 0, not a negative
        // one.
        SdkError rc = m_socket.recvfrom(package->getDataPtr(), capacity, received, from, int(std::max<long long>(left, 0)));
        if (rc != err::kOk) break;
        // Whatever else reaches this port (another host, a stray card) is no reply of this card.
        if (from != m_devAddr) {
            utils::Logger(utils::kLogWarn, kLogModule)
                .printf("UdpTransfer::readPortCore ignored datagram from %s", from.toString().c_str());
            continue;
        }
        // A datagram longer than the buffer arrives cut, and the cut head may look like a frame.
        if (received > capacity) {
            utils::Logger(utils::kLogWarn, kLogModule)
                .printf("UdpTransfer::readPortCore ignored datagram of %zu bytes", received);
            continue;
        }
        package->setPackageLenCore(uint16_t(received));
        return true;
    }
    if (port == PORT_DATA) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::readPortCore data time out, seq=%d ip=%s", getSeqData(), m_devAddr.ipText().c_str());
    } else {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::readPortCore cmd time out, seq=%d ip=%s", getSeqCmd(), m_devAddr.ipText().c_str());
    }
    return false;
}

// Empties the receive queue without waiting and without looking at the sender. A late answer to an
// earlier request would otherwise be the first thing the next readPortCore returns. As both
// channels share the socket, waiting replies of either one are lost.
void UdpTransfer::drainPortCore(PortType) {
    utils::LockGuard guard(m_lock);
    if (!m_socket.isOpen()) return;
    uint8_t scratch[TransferPackage::kDefaultCapacity];
    size_t received = 0;
    utils::SocketAddr from;
    int dropped = 0;
    while (m_socket.recvfrom(scratch, sizeof scratch, received, from, 0) == err::kOk) ++dropped;
    if (dropped > 0) {
        utils::Logger(utils::kLogWarn, kLogModule).printf("UdpTransfer dropped %d late datagram(s)", dropped);
    }
}
