// A TCP/IPv4 client: connect, send and receive, each within a time-out.
#pragma once

#include "utils/nonCopyable.h"
#include "utils/sdkError.h"
#include "utils/socketAddr.h"

#include <cstddef>

namespace utils {

class TcpClient : NonCopyable {
public:
    TcpClient() = default;
    TcpClient(TcpClient&& other) noexcept;
    TcpClient& operator=(TcpClient&& other) noexcept;
    ~TcpClient();

    SdkError open();  // kAlreadyOpened when open; kAccessFailed when the system refuses
    void close();
    bool isOpen() const { return m_fd >= 0; }
    bool isConnected() const { return m_fd >= 0 && m_connected; }

    SdkError setSendBufferSize(int bytes);
    SdkError setRecvBufferSize(int bytes);
    SdkError setReuseAddress(bool on);
    SdkError setNoDelay(bool on);

    // kTimeout when the peer did not answer in time, kAccessFailed when it refused.
    SdkError connect(const SocketAddr& to, int timeoutMs);
    // All n bytes or a failure: kTimeout, kWriteError (peer gone).
    SdkError send(const void* data, size_t n, int timeoutMs);
    // Waits at most timeoutMs for the first bytes. With quietMs 0 one receive is returned;
    // otherwise bytes are gathered until the peer is quiet for quietMs, the buffer is full,
    // the peer closes or timeoutMs has passed. kTimeout when nothing came; received 0 with
    // success when the peer closed before sending anything; kReadError on a system failure.
    SdkError recv(void* buf, size_t capacity, size_t& received, int timeoutMs, int quietMs = 0);

    // errno of the last failed call; reading it resets it to 0.
    int takeLastError() {
        int e = m_lastError;
        m_lastError = 0;
        return e;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    int m_lastError = 0;
};

}  // namespace utils
