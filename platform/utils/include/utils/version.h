// Dotted version numbers ("1.2.3" or "1.2.3.4"), and the build version of this SDK.
#pragma once

#include <cstdint>
#include <string>

namespace utils {

class Version {
public:
    Version() = default;
    Version(uint32_t major, uint32_t minor, uint32_t patch, uint32_t build = 0);

    // Parses "a.b", "a.b.c" or "a.b.c.d" (decimal parts); anything else gives an invalid version.
    static Version fromString(const std::string& text);
    std::string toString() const;
    bool isValid() const { return m_valid; }

    uint32_t major() const { return m_parts[0]; }
    uint32_t minor() const { return m_parts[1]; }
    uint32_t patch() const { return m_parts[2]; }
    uint32_t build() const { return m_parts[3]; }

    int compare(const Version& other) const;
    bool operator==(const Version& o) const { return compare(o) == 0 && m_valid == o.m_valid; }
    bool operator!=(const Version& o) const { return !(*this == o); }
    bool operator<(const Version& o) const { return compare(o) < 0; }

    // The version this SDK was built as.
    static const Version g_sdkBuildVersion;

private:
    uint32_t m_parts[4] = {0, 0, 0, 0};
    uint8_t m_count = 0;  // how many parts the text had (kept so "1.2.3" is written back as such)
    bool m_valid = false;
};

}  // namespace utils
