// A UDP/IPv4 socket: bind, broadcast, send one datagram, receive one datagram within a time-out.
#pragma once

#include "utils/nonCopyable.h"
#include "utils/sdkError.h"
#include "utils/socketAddr.h"

#include <cstddef>

namespace utils {

class UdpSocket : NonCopyable {
public:
    UdpSocket() = default;
    ~UdpSocket();

    SdkError open();  // kAlreadyOpened when open; kAccessFailed when the system refuses
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Lets other sockets bind the same address and port (several listeners of one broadcast).
    SdkError setReuseAddress(bool on);
    SdkError setBroadcast(bool on);
    SdkError setNonBlocking(bool on);
    SdkError bind(const SocketAddr& local);
    SocketAddr localAddr() const;

    // One datagram; kWriteError when the system refuses or sends it short.
    SdkError sendto(const void* data, size_t n, const SocketAddr& to);
    // Waits at most timeoutMs (0: only what is queued) for one datagram. A datagram longer than
    // capacity is cut, and received gives its whole length so the caller can see the cut.
    // kTimeout when nothing came, kReadError on a system failure.
    SdkError recvfrom(void* buf, size_t capacity, size_t& received, SocketAddr& from, int timeoutMs);

    int lastError() const { return m_lastError; }  // errno of the last failed call
    int nativeHandle() const { return m_fd; }       // for poll() over several sockets

private:
    int m_fd = -1;
    int m_lastError = 0;
};

}  // namespace utils
