// Checksums of byte blocks, as hexadecimal text or as numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace utils::algorithm::crc {

// Algorithm 0: CRC-32 (reflected polynomial 0xEDB88320, initial and final value 0xFFFFFFFF),
// the checksum of zip and PNG files. Other algorithm numbers are not known.
uint32_t crc32(const void* bytes, size_t n, uint32_t previous = 0);
// The checksum as eight lower-case hexadecimal digits; empty for an unknown algorithm.
std::string crcHexString(const void* bytes, size_t n, int algorithm = 0);

}  // namespace utils::algorithm::crc
