// Scratch folder and raw file access for the file tests.
#pragma once

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vrexcal::testing {

using testing_fakes::TempDir;

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so the bytes can be read back at once.
inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps line ends exactly as given.
inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Little-endian fields of a byte image.
template <class T>
T le(const std::vector<uint8_t>& b, size_t at) {
    // Byte at + i supplies bits 8 * i and up; at() throws when the field runs past the end.
    uint64_t u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= uint64_t(b.at(at + i)) << (8 * i);
    T v;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&v, &u, 8);
    } else {
        // Copying bits instead of converting the number lets floats be read: 00 00 80 3F becomes
        // 0x3F800000, which is 1.0f.
        const uint32_t u32 = static_cast<uint32_t>(u);
        std::memcpy(&v, &u32, sizeof(T));
    }
    return v;
}

template <class T>
void putLe(std::vector<uint8_t>& b, size_t at, T v) {
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof(T));
    // Patches bytes in place; at() throws rather than growing the image.
    for (size_t i = 0; i < sizeof(T); ++i) b.at(at + i) = static_cast<uint8_t>(u >> (8 * i));
}

}  // namespace vrexcal::testing
