/*
 * Turns dotted version text into up to four 32-bit numbers and back, and orders versions by them.
 * fromString fills a local object and returns a default one at the first mistake, so a half-read
 * version does not get out. The count of parts read matters to toString alone; compare looks at
 * the four numbers.
 */
#include "utils/version.h"

#include <cctype>

#ifndef SDK_BUILD_VERSION
#define SDK_BUILD_VERSION "1.0.0.0"
#endif

namespace utils {

const Version Version::g_sdkBuildVersion = Version::fromString(SDK_BUILD_VERSION);

Version::Version(uint32_t major, uint32_t minor, uint32_t patch, uint32_t build)
    : m_parts{major, minor, patch, build}, m_count(4), m_valid(true) {}

Version Version::fromString(const std::string& text) {
    Version v;
    size_t i = 0;
    uint8_t count = 0;
    while (i < text.size()) {
        if (count == 4 || !std::isdigit(static_cast<unsigned char>(text[i]))) return Version();
        uint64_t part = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            part = part * 10 + static_cast<uint64_t>(text[i] - '0');
            // Checked after each digit, so the 64-bit value cannot wrap however long the number
            // is.
            if (part > 0xFFFFFFFFu) return Version();
            ++i;
        }
        v.m_parts[count++] = static_cast<uint32_t>(part);
        if (i < text.size()) {
            // Refuses a dot at the end, as in "1.2."; a doubled dot fails the digit test above.
            if (text[i] != '.' || i + 1 == text.size()) return Version();
            ++i;
        }
    }
    if (count < 2) return Version();
    v.m_count = count;
    v.m_valid = true;
    return v;
}

std::string Version::toString() const {
    if (!m_valid) return std::string();
    std::string s;
    for (uint8_t i = 0; i < m_count; ++i) {
        if (i) s.push_back('.');
        s += std::to_string(m_parts[i]);
    }
    return s;
}

int Version::compare(const Version& o) const {
    for (int i = 0; i < 4; ++i) {
        if (m_parts[i] != o.m_parts[i]) return m_parts[i] < o.m_parts[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace utils
