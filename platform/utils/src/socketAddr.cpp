// IPv4 socket addresses built from dotted text.
#include "utils/socketAddr.h"

#include "utils/ipv4Helper.h"

namespace utils {

SocketAddr::SocketAddr(const std::string& ip, uint16_t port) : m_port(port) {
    m_valid = IPv4Helper::strIP2HostInt(ip, m_ip);
}

std::string SocketAddr::ipText() const { return IPv4Helper::hostInt2StrIP(m_ip); }

std::string SocketAddr::toString() const { return ipText() + ":" + std::to_string(m_port); }

}  // namespace utils
