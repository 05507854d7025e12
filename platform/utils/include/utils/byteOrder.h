// Host/network byte order helpers for code that writes wire formats by hand.
#pragma once

#include <cstdint>

namespace utils {

bool isBigEndian();
uint32_t ut_htonl(uint32_t value);  // host to network (big-endian) order; its own inverse
uint16_t ut_htons(uint16_t value);

}  // namespace utils
