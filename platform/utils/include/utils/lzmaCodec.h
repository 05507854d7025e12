// LZMA compression in the .xz container (readable with `xz -d`), with a bound on the
// decoded size so that a small crafted input cannot exhaust memory.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <string>

namespace utils::algorithm::lzma {

// Largest decoded size accepted by default; far above any settings file or document text.
constexpr size_t kDefaultMaxDecoded = size_t(512) << 20;

SdkError compress(const void* data, size_t n, std::string& out);
// kParserFailed for input that is not one complete .xz stream; kOutOfRange when the
// decoded text would exceed maxDecoded. out is unchanged on failure.
SdkError decompress(const void* data, size_t n, std::string& out, size_t maxDecoded = kDefaultMaxDecoded);

}  // namespace utils::algorithm::lzma
