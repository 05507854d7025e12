// Scratch files for the firmware tests: a fresh folder per test, whole-file reads and writes.
#pragma once

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fpgatest {

// The shared temporary folder, with the wide-string paths the library's entry points take.
class ScratchDir : public testing_fakes::TempDir {
public:
    ScratchDir() : TempDir("fpgaflash") {}
    std::wstring wfile(const std::string& name) const {
        const std::string p = file(name);
        return std::wstring(p.begin(), p.end());
    }
};

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that differ from page to page and from their bit-reversed selves.
inline std::vector<uint8_t> pattern(size_t n, uint32_t seed = 1) {
    std::vector<uint8_t> v(n);
    uint32_t x = seed;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        v[i] = uint8_t(x >> 24);
    }
    return v;
}

}  // namespace fpgatest
