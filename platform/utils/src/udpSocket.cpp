// UDP sockets over POSIX calls; time-outs through poll so the socket may stay non-blocking.
#include "utils/udpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace utils {

namespace {

// ip() and port() are in host byte order, while the socket calls expect network order.
sockaddr_in toNative(const SocketAddr& a) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(a.ip());
    sa.sin_port = htons(a.port());
    return sa;
}

}  // namespace

UdpSocket::~UdpSocket() { close(); }

// The socket starts out blocking. recvfrom keeps to its time-out all the same, as it passes
// MSG_DONTWAIT on each call.
SdkError UdpSocket::open() {
    if (m_fd >= 0) return err::kAlreadyOpened;
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        m_lastError = errno;
        return err::kAccessFailed;
    }
    return err::kOk;
}

// Resetting m_fd makes a second call harmless and lets open() be used again.
void UdpSocket::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

// Has to be set before bind, which is where the kernel looks at it.
SdkError UdpSocket::setReuseAddress(bool on) {
    if (m_fd < 0) return err::kNotOpened;
    int v = on ? 1 : 0;
    if (::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &v, sizeof v) != 0) {
        m_lastError = errno;
        return err::kAccessFailed;
    }
    return err::kOk;
}

// Without this option the kernel refuses to send to a broadcast address.
SdkError UdpSocket::setBroadcast(bool on) {
    if (m_fd < 0) return err::kNotOpened;
    int v = on ? 1 : 0;
    if (::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &v, sizeof v) != 0) {
        m_lastError = errno;
        return err::kAccessFailed;
    }
    return err::kOk;
}

SdkError UdpSocket::setNonBlocking(bool on) {
    if (m_fd < 0) return err::kNotOpened;
    // The present flags are read first, so that only O_NONBLOCK changes and the others stay.
    int flags = ::fcntl(m_fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(m_fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) != 0) {
        m_lastError = errno;
        return err::kAccessFailed;
    }
    return err::kOk;
}

SdkError UdpSocket::bind(const SocketAddr& local) {
    if (m_fd < 0) return err::kNotOpened;
    if (!local.isValid()) return err::kIllegalParam;
    sockaddr_in sa = toNative(local);
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        m_lastError = errno;
        return err::kAccessFailed;
    }
    return err::kOk;
}

// Asks the kernel rather than remembering what bind was given, so it also shows a port the system
// picked. Without a socket, or on failure, the result is a default address.
SocketAddr UdpSocket::localAddr() const {
    if (m_fd < 0) return {};
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return {};
    return SocketAddr(ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port));
}

// One call sends one datagram. With setNonBlocking(true) a full send buffer is reported as
// kWriteError; there is no wait here.
SdkError UdpSocket::sendto(const void* data, size_t n, const SocketAddr& to) {
    if (m_fd < 0) return err::kNotOpened;
    if (!to.isValid() || (data == nullptr && n > 0)) return err::kIllegalParam;
    sockaddr_in sa = toNative(to);
    ssize_t sent;
    do {
        sent = ::sendto(m_fd, data, n, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0 || size_t(sent) != n) {
        // A short count sets no errno, so EMSGSIZE stands in for it.
        m_lastError = sent < 0 ? errno : EMSGSIZE;
        return err::kWriteError;
    }
    return err::kOk;
}

// received may be larger than capacity: a datagram of 1500 bytes read into 1000 gives 1500, with
// only the first 1000 in buf, so callers must compare the two. On an error or a time-out, received
// and from are left as they were.
SdkError UdpSocket::recvfrom(void* buf, size_t capacity, size_t& received, SocketAddr& from, int timeoutMs) {
    if (m_fd < 0) return err::kNotOpened;
    if (buf == nullptr && capacity > 0) return err::kIllegalParam;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    // Reads first and waits after, so even a time-out of 0 fetches a datagram that is already
    // queued.
    for (;;) {
        sockaddr_in sa{};
        socklen_t len = sizeof sa;
        // MSG_TRUNC makes the result the datagram's real length even when it was cut.
        ssize_t n = ::recvfrom(m_fd, buf, capacity, MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&sa), &len);
        // 0 is a valid result, an empty datagram; it does not mean a closed peer as it does with
        // TCP.
        if (n >= 0) {
            received = size_t(n);
            from = SocketAddr(ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port));
            return err::kOk;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            m_lastError = errno;
            return err::kReadError;
        }
        // Worked out anew on each round, so that signals and wake-ups without a datagram do not
        // lengthen the whole wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return err::kTimeout;
        pollfd p{m_fd, POLLIN, 0};
        int r = ::poll(&p, 1, int(left > 0 ? left : 0));
        if (r < 0 && errno != EINTR) {
            m_lastError = errno;
            return err::kReadError;
        }
        if (r == 0) return err::kTimeout;
    }
}

}  // namespace utils
