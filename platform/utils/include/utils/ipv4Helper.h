// Dotted IPv4 text to 32-bit numbers and back. "Host order" means a.b.c.d is a·2^24 + b·2^16 + c·2^8 + d.
#pragma once

#include <cstdint>
#include <string>

namespace utils {

class IPv4Helper {
public:
    // Strict: four decimal fields of 0-255 and nothing else; on failure value is left unchanged.
    static bool strIP2HostInt(const std::string& text, uint32_t& value);
    static bool strIP2NetworkInt(const std::string& text, uint32_t& value);
    static std::string hostInt2StrIP(uint32_t value);
    static std::string networkInt2StrIP(uint32_t value);
    // True when both addresses parse and agree on every bit the mask (which must parse too) keeps.
    static bool isSameSubnet(const std::string& a, const std::string& b, const std::string& netmask);
};

}  // namespace utils
