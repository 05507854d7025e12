// Wide texts of the SDK's interface and the UTF-8 the libraries beneath it take.
#pragma once

#include "utils/codec.h"

#include <cwchar>
#include <string>

namespace qovlink {

// UTF-8 of a wide text; empty for null or for a text that is no Unicode.
inline std::string toUtf8(const wchar_t* text) {
    std::string out;
    if (text == nullptr || utils::codec::unicode2Utf8(text, std::wcslen(text), out) != 0) return std::string();
    return out;
}

// The wide form of UTF-8; empty for bytes that are no UTF-8.
inline std::wstring toWide(const std::string& utf8) {
    std::wstring out;
    if (utils::codec::utf82Unicode(utf8, out) != 0) return std::wstring();
    return out;
}

}  // namespace qovlink
