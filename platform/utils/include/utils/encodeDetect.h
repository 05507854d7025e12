// Guessing the encoding of a text from its bytes: UTF-8 (plain ASCII included) is recognised
// exactly, anything else is left to a statistical detector (uchardet).
#pragma once

#include <cstddef>
#include <string>

namespace utils {

// Results beside the codec numbers of utils::codec::CodecType (kCodecGbk 0, kCodecUtf8 1, ...).
constexpr int kEncodeOther = -1;    // a known character set that has no codec number (charset names it)
constexpr int kEncodeUnknown = -2;  // no guess

// The encoding of length bytes at data: kCodecUtf8 (1) when the bytes are valid UTF-8 (so
// an empty or pure ASCII text too), a UTF-16 codec for a byte-order mark, otherwise the
// detector's guess as a codec number (GB2312, GBK and GB18030 all give kCodecGbk), or
// kEncodeOther, or kEncodeUnknown. charset, when given, receives the guess as an iconv name
// ("UTF-8", "GB18030", "WINDOWS-1252", ...; empty with kEncodeUnknown). The detector reads at
// most the first kEncodeSampleBytes bytes that are not plain ASCII.
constexpr size_t kEncodeSampleBytes = size_t(4) << 20;
int encodeDetect(const void* data, size_t length, std::string* charset = nullptr);

// Whether length bytes at data are well-formed UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF; a sequence cut at the end is not).
bool isValidUtf8(const void* data, size_t length);

}  // namespace utils
