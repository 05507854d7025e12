// Table-driven CRC-32.
#include "utils/crc.h"

#include <array>
#include <cstdio>

namespace utils::algorithm::crc {

namespace {

// The CRC-32 polynomial in bit-reversed form, which is why the table and crc32 shift right and
// take the lowest bit first.
constexpr uint32_t kPolynomial = 0xEDB88320u;

std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

const std::array<uint32_t, 256> kTable = makeTable();

}  // namespace

// Pass the result for earlier bytes as previous to continue over split data: the first inversion
// undoes the last one of that call. 0 starts afresh.
uint32_t crc32(const void* bytes, size_t n, uint32_t previous) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t c = previous ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = kTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string crcHexString(const void* bytes, size_t n, int algorithm) {
    if (algorithm != 0) return std::string();
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc32(bytes, n));
    return text;
}

}  // namespace utils::algorithm::crc
