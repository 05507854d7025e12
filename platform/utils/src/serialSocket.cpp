// Serial ports through termios(3); the descriptor stays non-blocking and waits are polls.
#include "utils/serialSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

namespace utils {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Opens a terminal device in raw mode and moves bytes over it within time limits. open takes the
// descriptor into m_fd only after the whole setup has succeeded, so m_fd is either -1 or a
// configured port, and the other methods test just that. write tries the call first and polls when
// the line takes no more, while read polls before each call. Deadlines use the steady clock, so
// setting the system time does not stretch or cut them.
bool baudConstant(uint32_t baud, speed_t& out) {
    static const std::pair<uint32_t, speed_t> kRates[] = {
        {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
        {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800},
        {921600, B921600},
    };
    for (const auto& r : kRates) {
        if (r.first == baud) {
            out = r.second;
            return true;
        }
    }
    return false;
}

int msLeft(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    // A negative timeout would make poll wait without limit, so a deadline in the past becomes 0.
    return left > 0 ? static_cast<int>(left) : 0;
}

int waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    // Zero means the time ran out. A positive result can also stand for a hangup or an error,
    // which the following read or write then brings to light.
    return r;
}

}  // namespace

SerialSocket::SerialSocket(SerialSocket&& other) noexcept : m_fd(other.m_fd), m_lastError(other.m_lastError) {
    // The source gives up the descriptor; otherwise both destructors would close it.
    other.m_fd = -1;
}

SerialSocket& SerialSocket::operator=(SerialSocket&& other) noexcept {
    if (this != &other) {
        close();
        // close has set m_fd to -1, so the swap leaves the source with no port.
        std::swap(m_fd, other.m_fd);
        m_lastError = other.m_lastError;
    }
    return *this;
}

SerialSocket::~SerialSocket() { close(); }

SdkError SerialSocket::open(const SerialAddr& addr) {
    if (m_fd >= 0) return err::kAlreadyOpened;
    speed_t speed;
    // The range check on dataBit also keeps the index into kSizes below within 0 to 3.
    if (!baudConstant(addr.baud, speed) || addr.dataBit < 5 || addr.dataBit > 8 || addr.parity > 2 ||
        addr.stopBit < 1 || addr.stopBit > 2 || addr.flowCtl > 2 || addr.port.empty()) {
        return err::kIllegalParam;
    }
    // The path comes from a document: never become its controlling terminal, never block in
    // open(2) on a modem line, and accept nothing but a terminal device.
    int fd = ::open(addr.port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_lastError = errno;
        return err::kNotOpened;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || !::isatty(fd)) {
        ::close(fd);
        return err::kIllegalParam;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        m_lastError = errno;
        ::close(fd);
        return err::kIllegalParam;
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // The size is a field of several bits, so the old value must be cleared before the new one is
    // set: 7 data bits pick index 2, CS7. CLOCAL ignores the modem status lines and CREAD turns
    // the receiver on.
    tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS)) | kSizes[addr.dataBit - 5] | CLOCAL | CREAD;
    // Parity 1 is odd and 2 is even, which is PARENB without PARODD.
    if (addr.parity != 0) tio.c_cflag |= PARENB | (addr.parity == 1 ? PARODD : 0);
    if (addr.stopBit == 2) tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Flow control 1 uses the RTS/CTS lines, 2 the XON/XOFF characters in the data stream.
    if (addr.flowCtl == 1) tio.c_cflag |= CRTSCTS;
    if (addr.flowCtl == 2) tio.c_iflag |= IXON | IXOFF;
    // With both at 0 a read returns at once with what is there; the waiting is left to poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        m_lastError = errno;
        ::close(fd);
        return err::kIllegalParam;
    }
    ::tcflush(fd, TCIOFLUSH);
    m_fd = fd;
    return err::kOk;
}

void SerialSocket::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

// The timeout covers the whole buffer, not each piece. On kTimeout or an error, part of the data
// may already have gone out.
SdkError SerialSocket::write(const void* data, size_t n, int timeoutMs) {
    if (m_fd < 0) return err::kNotOpened;
    if (data == nullptr && n > 0) return err::kIllegalParam;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t w = ::write(m_fd, p, n);
        if (w > 0) {
            p += w;
            n -= size_t(w);
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EINTR) {
            m_lastError = errno;
            return err::kWriteError;
        }
        int r = waitFor(m_fd, POLLOUT, msLeft(deadline));
        if (r == 0) return err::kTimeout;
        if (r < 0) {
            m_lastError = errno;
            return err::kWriteError;
        }
    }
    return err::kOk;
}

// timeoutMs limits the wait for the first byte, and intervalMs each later pause. With 1000 and 20,
// a message that starts after 300 ms is returned once the line has been quiet for 20 ms or the
// buffer is full.
SdkError SerialSocket::read(void* buf, size_t capacity, size_t& received, int timeoutMs, int intervalMs) {
    received = 0;
    if (m_fd < 0) return err::kNotOpened;
    if (buf == nullptr && capacity > 0) return err::kIllegalParam;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    char* p = static_cast<char*>(buf);
    while (received < capacity) {
        const int wait = received == 0 ? msLeft(deadline) : std::max(intervalMs, 0);
        int r = waitFor(m_fd, POLLIN, wait);
        if (r < 0) {
            m_lastError = errno;
            return err::kReadError;
        }
        if (r == 0) break;
        ssize_t got = ::read(m_fd, p + received, capacity - received);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got == 0 || (got < 0 && errno == EIO)) {
            // The line hung up (the device or the other end went away): what came is the
            // answer; nothing at all is a successful read of no bytes.
            m_lastError = EIO;
            return err::kOk;
        }
        if (got < 0) {
            m_lastError = errno;
            // Bytes that arrived before the error are still delivered as a success; the cause
            // stays in m_lastError.
            return received > 0 ? err::kOk : err::kReadError;
        }
        received += size_t(got);
    }
    if (received == 0) return err::kTimeout;
    return err::kOk;
}

}  // namespace utils
