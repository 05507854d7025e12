// Byte order helpers; the test on the host order is made once at run time.
#include "utils/byteOrder.h"

namespace utils {

bool isBigEndian() {
    const uint16_t probe = 0x0102;
    return *reinterpret_cast<const uint8_t*>(&probe) == 0x01;
}

uint32_t ut_htonl(uint32_t value) {
    if (isBigEndian()) return value;
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

uint16_t ut_htons(uint16_t value) {
    if (isBigEndian()) return value;
    return uint16_t((value >> 8) | (value << 8));
}

}  // namespace utils
