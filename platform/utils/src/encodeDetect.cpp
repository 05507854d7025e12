// Encoding guesses: an exact UTF-8 check first (fast on ASCII, which most data files are),
// then uchardet on the lines that hold other bytes.
#include "utils/encodeDetect.h"

#include "utils/textCodec.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace utils {

namespace {

// Detector names that have a codec number of their own.
struct CharsetCodec {
    const char* name;
    int codec;
};
constexpr CharsetCodec kCharsetCodecs[] = {
    {"UTF-8", codec::kCodecUtf8},        {"GB18030", codec::kCodecGbk},       {"GB2312", codec::kCodecGbk},
    {"GBK", codec::kCodecGbk},           {"BIG5", codec::kCodecBig5},         {"SHIFT_JIS", codec::kCodecShiftJis},
    {"EUC-KR", codec::kCodecEucKr},      {"UTF-16LE", codec::kCodecUnicode},  {"UTF-16BE", codec::kCodecUnicodeBE},
};

bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b)) return false;
    }
    return *a == *b;
}

int codecOf(const char* charset) {
    for (const CharsetCodec& c : kCharsetCodecs) {
        if (equalsIgnoringCase(charset, c.name)) return c.codec;
    }
    return kEncodeOther;
}

int answer(int codec, const char* name, std::string* charset) {
    if (charset != nullptr) *charset = name;
    return codec;
}

// Length of the well-formed UTF-8 sequence at p (at most n bytes there), 0 when malformed.
size_t sequenceLength(const unsigned char* p, size_t n) {
    const unsigned char c = p[0];
    size_t len;
    uint32_t code;
    uint32_t minimum;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        len = 2, code = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, code = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, code = c & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (len > n) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[k] & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return len;
}

bool highBitIn(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (p[i] & 0x80) return true;
    }
    return false;
}

}  // namespace

bool isValidUtf8(const void* data, size_t length) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < length) {
        // Eight ASCII bytes at a time: the common case of data files.
        if (length - i >= 8) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const size_t len = sequenceLength(p + i, length - i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

int encodeDetect(const void* data, size_t length, std::string* charset) {
    const auto* p = static_cast<const unsigned char*>(data);
    if (length >= 2 && p[0] == 0xFF && p[1] == 0xFE) return answer(codec::kCodecUnicode, "UTF-16LE", charset);
    if (length >= 2 && p[0] == 0xFE && p[1] == 0xFF) return answer(codec::kCodecUnicodeBE, "UTF-16BE", charset);
    if (isValidUtf8(data, length)) return answer(codec::kCodecUtf8, "UTF-8", charset);

    std::unique_ptr<struct uchardet, void (*)(uchardet_t)> detector(uchardet_new(), &uchardet_delete);
    if (!detector) return answer(kEncodeUnknown, "", charset);
    // Only the lines that hold other bytes than ASCII tell encodings apart; a file of
    // hundreds of megabytes with a few such lines is judged on those.
    size_t fed = 0;
    for (size_t start = 0; start < length && fed < kEncodeSampleBytes;) {
        const void* feed = std::memchr(p + start, '\n', length - start);
        const size_t end = feed ? static_cast<const unsigned char*>(feed) - p + 1 : length;
        const size_t n = std::min(end - start, kEncodeSampleBytes - fed);
        if (highBitIn(p + start, n)) {
            if (uchardet_handle_data(detector.get(), reinterpret_cast<const char*>(p + start), n) != 0) break;
            fed += n;
        }
        start = end;
    }
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    if (name == nullptr || *name == '\0') return answer(kEncodeUnknown, "", charset);
    return answer(codecOf(name), name, charset);
}

}  // namespace utils
