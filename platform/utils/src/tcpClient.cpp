// TCP client over POSIX sockets; the socket stays non-blocking and every wait is a poll.
#include "utils/tcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace utils {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Rounds down to whole milliseconds and stops at 0, because poll takes a negative time-out as a
// wait without end.
int msLeft(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// 1 ready, 0 time-out, -1 failure (errno set).
int waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int r;
    do {
        // A signal can end poll early with EINTR; that is no failure of the socket, so the call is
        // made again.
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

TcpClient::TcpClient(TcpClient&& other) noexcept
    : m_fd(other.m_fd), m_connected(other.m_connected), m_lastError(other.m_lastError) {
    // The descriptor belongs to this object now; if other kept the number, its destructor would
    // close the socket under us.
    other.m_fd = -1;
    other.m_connected = false;
}

TcpClient& TcpClient::operator=(TcpClient&& other) noexcept {
    // Without this test a self-assignment would close the very socket it should keep.
    if (this != &other) {
        close();
        // close() has just left -1 and false here, so the swap hands those to other, which ends up
        // closed.
        std::swap(m_fd, other.m_fd);
        std::swap(m_connected, other.m_connected);
        m_lastError = other.m_lastError;
    }
    return *this;
}

TcpClient::~TcpClient() { close(); }

SdkError TcpClient::open() {
    if (m_fd >= 0) return err::kAlreadyOpened;
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) {
        m_lastError = errno;
        return err::kAccessFailed;
    }
    return err::kOk;
}

// May be called repeatedly: the -1 keeps a second call, such as the destructor's, from closing a
// number the system may have given to another file since.
void TcpClient::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_connected = false;
}

// The whole body of a setter. Its returns leave the method that uses it, so nothing placed after
// the macro there would run.
#define TCP_SETOPT(level, name, value)                                      \
    do {                                                                    \
        if (m_fd < 0) return err::kNotOpened;                               \
        int v_ = (value);                                                   \
        if (::setsockopt(m_fd, level, name, &v_, sizeof v_) != 0) {         \
            m_lastError = errno;                                            \
            return err::kAccessFailed;                                      \
        }                                                                   \
        return err::kOk;                                                    \
    } while (0)

SdkError TcpClient::setSendBufferSize(int bytes) { TCP_SETOPT(SOL_SOCKET, SO_SNDBUF, bytes); }
SdkError TcpClient::setRecvBufferSize(int bytes) { TCP_SETOPT(SOL_SOCKET, SO_RCVBUF, bytes); }
SdkError TcpClient::setReuseAddress(bool on) { TCP_SETOPT(SOL_SOCKET, SO_REUSEADDR, on ? 1 : 0); }
SdkError TcpClient::setNoDelay(bool on) { TCP_SETOPT(IPPROTO_TCP, TCP_NODELAY, on ? 1 : 0); }

#undef TCP_SETOPT

SdkError TcpClient::connect(const SocketAddr& to, int timeoutMs) {
    if (m_fd < 0) return err::kNotOpened;
    if (!to.isValid()) return err::kIllegalParam;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(to.ip());
    sa.sin_port = htons(to.port());
    // On a non-blocking socket, connect usually fails with EINPROGRESS while the handshake goes
    // on; a result of 0 means it is already done and needs no wait.
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        if (errno != EINPROGRESS) {
            m_lastError = errno;
            return err::kAccessFailed;
        }
        int r = waitFor(m_fd, POLLOUT, std::max(timeoutMs, 0));
        if (r == 0) {
            m_lastError = ETIMEDOUT;
            return err::kTimeout;
        }
        int soErr = 0;
        socklen_t len = sizeof soErr;
        // poll reports a refused connection as ready too, so readiness alone proves nothing;
        // SO_ERROR holds the outcome of the handshake, 0 for success.
        if (r < 0 || ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &soErr, &len) != 0 || soErr != 0) {
            m_lastError = r < 0 ? errno : soErr;
            return err::kAccessFailed;
        }
    }
    m_connected = true;
    return err::kOk;
}

SdkError TcpClient::send(const void* data, size_t n, int timeoutMs) {
    if (m_fd < 0 || !m_connected) return err::kNotOpened;
    if (data == nullptr && n > 0) return err::kIllegalParam;
    // One deadline covers the whole call however many partial sends it takes, and the steady clock
    // keeps it unaffected by changes of the system time.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        // MSG_NOSIGNAL turns a connection closed by the peer into EPIPE instead of a SIGPIPE that
        // would end the process. The kernel may take only a part: of 5000 bytes it takes 3000, p
        // moves on by 3000 and the loop goes on with 2000.
        ssize_t sent = ::send(m_fd, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            p += sent;
            n -= size_t(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            m_lastError = errno;
            return err::kWriteError;
        }
        // The send buffer is full; wait until the kernel has room again. On a time-out some of the
        // data may already have been sent, and the caller is not told how much.
        int r = waitFor(m_fd, POLLOUT, msLeft(deadline));
        if (r == 0) {
            m_lastError = ETIMEDOUT;
            return err::kTimeout;
        }
        if (r < 0) {
            m_lastError = errno;
            return err::kWriteError;
        }
    }
    return err::kOk;
}

// Gathers bytes until the buffer is full, the peer closes, or the wait runs out. With timeoutMs
// 500 and quietMs 20, the first byte may take 500 ms; after it, a gap of 20 ms ends the call with
// what has come.
SdkError TcpClient::recv(void* buf, size_t capacity, size_t& received, int timeoutMs, int quietMs) {
    received = 0;
    if (m_fd < 0 || !m_connected) return err::kNotOpened;
    if (buf == nullptr && capacity > 0) return err::kIllegalParam;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    char* p = static_cast<char*>(buf);
    while (received < capacity) {
        // Before the first byte the whole time-out applies; after it, only the quiet gap.
        const int wait = received == 0 ? msLeft(deadline) : std::min(quietMs, msLeft(deadline));
        int r = waitFor(m_fd, POLLIN, wait);
        if (r < 0) {
            m_lastError = errno;
            return err::kReadError;
        }
        if (r == 0) {
            // Silence after some data counts as the end of the message, not as a time-out.
            if (received > 0) return err::kOk;
            m_lastError = ETIMEDOUT;
            return err::kTimeout;
        }
        ssize_t got = ::recv(m_fd, p + received, capacity - received, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            m_lastError = errno;
            // Bytes already read are handed over as a success; the error stays in m_lastError.
            return received > 0 ? err::kOk : err::kReadError;
        }
        if (got == 0) return err::kOk;  // the peer closed its side
        received += size_t(got);
        // Without a quiet gap to wait for, the first successful read ends the call.
        if (quietMs <= 0) return err::kOk;
    }
    return err::kOk;
}

}  // namespace utils
