// Network interfaces through getifaddrs.
#include "utils/network.h"

#include "utils/ipv4Helper.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace utils {

// Walks the getifaddrs list and turns each IPv4 address of an interface that is up into one
// record, so an interface with two such addresses appears twice. The caller's vector is replaced
// only at the end; when getifaddrs fails it keeps its old content.
SdkError getNetworkInterfaces(std::vector<NetworkInterface>& interfaces, bool skipLoopback) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return err::kAccessFailed;
    std::vector<NetworkInterface> found;
    for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
        if (!(it->ifa_flags & IFF_UP)) continue;
        if (skipLoopback && (it->ifa_flags & IFF_LOOPBACK)) continue;
        auto text = [](const sockaddr* sa) {
            if (sa == nullptr) return std::string();
            return IPv4Helper::networkInt2StrIP(reinterpret_cast<const sockaddr_in*>(sa)->sin_addr.s_addr);
        };
        NetworkInterface ni;
        ni.ip = text(it->ifa_addr);
        ni.netmask = text(it->ifa_netmask);
        // The broadcast address shares its storage with the peer address of a point-to-point link,
        // so the flag decides whether it may be read as one.
        if (it->ifa_flags & IFF_BROADCAST) ni.broadcast = text(it->ifa_broadaddr);
        ni.name = it->ifa_name ? it->ifa_name : "";
        found.push_back(std::move(ni));
    }
    ::freeifaddrs(list);
    interfaces = std::move(found);
    return err::kOk;
}

}  // namespace utils
