// UTF-8 <-> UTF-32 by hand: the two directions every record with a display text needs.
#include "utils/codec.h"

#include <cstdint>

namespace utils::codec {

SdkError utf82Unicode(const std::string& utf8, std::wstring& out) {
    return utf82Unicode(utf8.data(), utf8.size(), out);
}

// Strict decoder: the result is built in w and moved to out only at the end, so out is unchanged
// on failure. Example: E2 82 AC starts with c = 2, becomes 0x82 after the second byte and 0x20AC
// after the third.
SdkError utf82Unicode(const char* s, size_t n, std::wstring& out) {
    if (!s && n) return err::kIllegalParam;
    std::wstring w;
    // Each character takes at least one byte, so n is enough room.
    w.reserve(n);
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    size_t i = 0;
    while (i < n) {
        uint32_t c = p[i];
        int extra = 0;
        uint32_t minimum = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F; extra = 1; minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F; extra = 2; minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07; extra = 3; minimum = 0x10000;
        } else {
            // A continuation byte (80 to BF) with no lead before it, or a byte from F8 up.
            return err::kParserFailed;
        }
        // The sequence would run past the end; checked first, so the loop below never reads beyond
        // n.
        if (i + static_cast<size_t>(extra) >= n && extra) return err::kParserFailed;
        for (int k = 1; k <= extra; ++k) {
            uint32_t b = p[i + k];
            if ((b & 0xC0) != 0x80) return err::kParserFailed;
            c = (c << 6) | (b & 0x3F);
        }
        // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and
        // values past 0x10FFFF are no characters either.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return err::kParserFailed;
        w.push_back(static_cast<wchar_t>(c));
        i += extra + 1;
    }
    out = std::move(w);
    return err::kOk;
}

SdkError unicode2Utf8(const std::wstring& text, std::string& out) {
    return unicode2Utf8(text.data(), text.size(), out);
}

// The reverse of utf82Unicode with the same limits, so what it writes can be read back; 0x20AC
// becomes E2 82 AC. On failure out keeps its old value.
SdkError unicode2Utf8(const wchar_t* text, size_t n, std::string& out) {
    if (!text && n) return err::kIllegalParam;
    std::string s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // As unsigned, a negative wchar_t becomes a huge value and fails the range test.
        uint32_t c = static_cast<uint32_t>(text[i]);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return err::kParserFailed;
        if (c < 0x80) {
            s.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (c >> 6)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (c >> 12)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (c >> 18)));
            s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    out = std::move(s);
    return err::kOk;
}

}  // namespace utils::codec
