// XOR with a repeating key: a reversible scrambling of text, not a cipher.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <string>

namespace utils::algorithm::XOR {

// XORs text in place with the key repeated over it; kIllegalParam for an empty key.
SdkError encode(std::string& text, const void* key, size_t keyLength);
// The bytes XORed with the key repeated over them.
SdkError decode(const void* data, size_t n, const void* key, size_t keyLength, std::string& out);

}  // namespace utils::algorithm::XOR
