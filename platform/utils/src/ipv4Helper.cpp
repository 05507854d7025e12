// Dotted IPv4 conversions; parsing is strict so that a typo never becomes 0.0.0.0.
#include "utils/ipv4Helper.h"

#include "utils/byteOrder.h"

#include <cstdio>

namespace utils {

// Converts IPv4 addresses between dotted text and 32-bit integers in host or network byte order.
// Text is parsed here for the other methods as well: four decimal fields up to 255 with nothing
// after them, and value is written only on success. The network-order methods add a byte swap to
// the host-order ones, and the subnet test compares two addresses under a mask.
bool IPv4Helper::strIP2HostInt(const std::string& text, uint32_t& value) {
    uint32_t result = 0;
    size_t pos = 0;
    for (int field = 0; field < 4; ++field) {
        if (field > 0) {
            if (pos >= text.size() || text[pos] != '.') return false;
            ++pos;
        }
        size_t start = pos;
        uint32_t number = 0;
        // The three-digit cap keeps number at 999 or less; in "1234.0.0.1" the 4 is left over and
        // fails the dot check.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3) {
            number = number * 10 + uint32_t(text[pos] - '0');
            ++pos;
        }
        if (pos == start || number > 255) return false;
        result = (result << 8) | number;
    }
    if (pos != text.size()) return false;
    value = result;
    return true;
}

bool IPv4Helper::strIP2NetworkInt(const std::string& text, uint32_t& value) {
    uint32_t host = 0;
    if (!strIP2HostInt(text, host)) return false;
    value = ut_htonl(host);
    return true;
}

std::string IPv4Helper::hostInt2StrIP(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", (value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF,
                  value & 0xFF);
    return buf;
}

// Swapping bytes is its own inverse, so ut_htonl also turns network order back into host order.
std::string IPv4Helper::networkInt2StrIP(uint32_t value) { return hostInt2StrIP(ut_htonl(value)); }

bool IPv4Helper::isSameSubnet(const std::string& a, const std::string& b, const std::string& netmask) {
    uint32_t ia = 0, ib = 0, mask = 0;
    if (!strIP2HostInt(a, ia) || !strIP2HostInt(b, ib) || !strIP2HostInt(netmask, mask)) return false;
    return (ia & mask) == (ib & mask);
}

}  // namespace utils
