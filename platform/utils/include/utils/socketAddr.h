// An IPv4 address and UDP/TCP port, as the socket classes take and report them.
#pragma once

#include <cstdint>
#include <string>

namespace utils {

class SocketAddr {
public:
    SocketAddr() = default;
    // ip in host order (a.b.c.d = a·2^24 + ...).
    SocketAddr(uint32_t ip, uint16_t port) : m_ip(ip), m_port(port), m_valid(true) {}
    // An unparsable text gives an invalid address (isValid false).
    SocketAddr(const std::string& ip, uint16_t port);

    bool isValid() const { return m_valid; }
    uint32_t ip() const { return m_ip; }
    uint16_t port() const { return m_port; }
    std::string ipText() const;
    std::string toString() const;  // "a.b.c.d:port"

    bool operator==(const SocketAddr& o) const {
        return m_valid == o.m_valid && m_ip == o.m_ip && m_port == o.m_port;
    }
    bool operator!=(const SocketAddr& o) const { return !(*this == o); }

private:
    uint32_t m_ip = 0;
    uint16_t m_port = 0;
    bool m_valid = false;
};

}  // namespace utils
