// Text codecs: UTF-8 and the wide (UTF-32 on Linux) strings used for display texts.
#pragma once

#include "utils/sdkError.h"

#include <string>

namespace utils::codec {

// 0 on success; kParserFailed for a malformed UTF-8 sequence (out unchanged).
SdkError utf82Unicode(const std::string& utf8, std::wstring& out);
SdkError utf82Unicode(const char* utf8, size_t length, std::wstring& out);
// 0 on success; kParserFailed for a code point that is no Unicode scalar (out unchanged).
SdkError unicode2Utf8(const std::wstring& text, std::string& out);
SdkError unicode2Utf8(const wchar_t* text, size_t length, std::string& out);

}  // namespace utils::codec
