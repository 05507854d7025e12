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

// Bytes in the character set charset (an iconv name: "CP1252", "GB18030", "SHIFT_JIS") as
// UTF-8 text. 0 on success, out replaced; kNotSupported for a character set iconv does not
// know, kParserFailed for bytes that are not valid in it (out unchanged).
SdkError toUtf8(const char* bytes, size_t length, const char* charset, std::string& out);
// GBK (code page 936) text as UTF-8, the same way.
SdkError gbk2Utf8(const char* bytes, size_t length, std::string& out);
inline SdkError gbk2Utf8(const std::string& gbk, std::string& out) { return gbk2Utf8(gbk.data(), gbk.size(), out); }

}  // namespace utils::codec
