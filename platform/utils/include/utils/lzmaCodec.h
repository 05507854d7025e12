// LZMA compression in the .xz container (readable with `xz -d`), with a bound on the
// decoded size so that a small crafted input cannot exhaust memory.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <string>

namespace utils::algorithm::lzma {

// Largest decoded size accepted by default; far above any settings file or document text.
constexpr size_t kDefaultMaxDecoded = size_t(512) << 20;

// Decoded text beyond this many times the size of its stream is refused by the envelope (see
// plausibleDecoded). Parameter sets decode to at most some 20 times their stream, projects of
// varied shapes to some 15, and a project of thousands of copies of one shape that differ
// only in their place to some 750; a stream of one pattern over and over reaches LZMA's
// ceiling of about 6,800.
constexpr size_t kMaxRatio = 4096;
// Streams too small for the ratio to say much may decode to this much regardless.
constexpr size_t kRatioFloor = size_t(1) << 20;

// The most text a stream of `compressed` bytes is allowed to decode to: kMaxRatio times its
// size (at least kRatioFloor), within kDefaultMaxDecoded.
constexpr size_t plausibleDecoded(size_t compressed) {
    const size_t byRatio = compressed > kDefaultMaxDecoded / kMaxRatio ? kDefaultMaxDecoded : compressed * kMaxRatio;
    const size_t bound = byRatio > kRatioFloor ? byRatio : kRatioFloor;
    return bound < kDefaultMaxDecoded ? bound : kDefaultMaxDecoded;
}

SdkError compress(const void* data, size_t n, std::string& out);
// kParserFailed for input that is not one complete .xz stream; kOutOfRange when the
// decoded text would exceed maxDecoded. out is unchanged on failure.
SdkError decompress(const void* data, size_t n, std::string& out, size_t maxDecoded = kDefaultMaxDecoded);

}  // namespace utils::algorithm::lzma
