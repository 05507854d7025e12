// Base64 (standard alphabet, '=' padding, no line breaks).
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <string>

namespace utils::algorithm::base64 {

std::string encode(const void* data, size_t n);
inline std::string encode(const std::string& bytes) { return encode(bytes.data(), bytes.size()); }
// kParserFailed for text that is not Base64 (out unchanged).
SdkError decode(const char* text, size_t n, std::string& out);

}  // namespace utils::algorithm::base64
