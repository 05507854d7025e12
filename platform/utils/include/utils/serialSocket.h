// A serial port (a terminal device) in raw mode: open with line settings, write, read
// within a time-out.
#pragma once

#include "utils/nonCopyable.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace utils {

// Where and how to talk: the device path and the line settings, numbers as stored in files.
struct SerialAddr {
    std::string port;        // device path, for example /dev/ttyUSB0
    uint32_t baud = 9600;
    uint8_t dataBit = 8;     // 5..8
    uint8_t parity = 0;      // 0 none, 1 odd, 2 even
    uint8_t stopBit = 1;     // 1 or 2
    uint8_t flowCtl = 0;     // 0 none, 1 RTS/CTS, 2 XON/XOFF
};

class SerialSocket : NonCopyable {
public:
    SerialSocket() = default;
    SerialSocket(SerialSocket&& other) noexcept;
    SerialSocket& operator=(SerialSocket&& other) noexcept;
    ~SerialSocket();

    // Opens the device without making it the controlling terminal. kIllegalParam when the
    // path names no terminal device or a setting is out of range; kNotOpened when it cannot
    // be opened; kAlreadyOpened when this port is open.
    SdkError open(const SerialAddr& addr);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    SdkError write(const void* data, size_t n, int timeoutMs = 1000);
    // Waits at most timeoutMs for the first byte, then gathers bytes until the line is quiet
    // for intervalMs or the buffer is full. kTimeout when nothing came.
    SdkError read(void* buf, size_t capacity, size_t& received, int timeoutMs, int intervalMs);

    int lastError() const { return m_lastError; }

private:
    int m_fd = -1;
    int m_lastError = 0;
};

}  // namespace utils
