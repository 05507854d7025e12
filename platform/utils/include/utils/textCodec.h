// Legacy and UTF-16 text encodings of data files, decoded into the wide strings of texts.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace utils::codec {

// Stored as a number in files; the order is fixed.
enum CodecType : uint8_t {
    kCodecGbk = 0,
    kCodecUtf8 = 1,
    kCodecBig5 = 2,
    kCodecShiftJis = 3,
    kCodecEucKr = 4,
    kCodecUnicode = 5,    // UTF-16 little-endian
    kCodecUnicodeBE = 6,  // UTF-16 big-endian
};

// The encoding's name as shown to the user ("GBK", "UTF-8", ...); empty for an unknown one.
const char* codecName(CodecType type);

// 0 on success, out replaced; kNotSupported for an unknown type, kParserFailed for bytes
// that are not valid in the encoding (out unchanged).
SdkError toUnicode(const char* bytes, size_t length, CodecType type, std::wstring& out);
inline SdkError toUnicode(const std::string& bytes, CodecType type, std::wstring& out) {
    return toUnicode(bytes.data(), bytes.size(), type, out);
}

}  // namespace utils::codec
