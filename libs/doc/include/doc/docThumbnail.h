// The picture kept as text under the project file's "thumbnail" key: the Base64 of a PNG,
// JPEG or BMP file. Decoding is bounded, since the text comes from outside files: the
// text's length, and the picture's size as its header states it before anything is
// decoded.
#pragma once

#include "utils/image.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace doc {

// Longest thumbnail text read (characters of Base64).
constexpr size_t kMaxThumbnailText = size_t(16) << 20;
// Largest side of a thumbnail picture (pixels).
constexpr uint32_t kMaxThumbnailSide = 4096;

// The picture of a thumbnail text (opaque grey), or an empty pointer and error:
// kIllegalLength for a text longer than kMaxThumbnailText, kParserFailed for text that is
// not Base64 or a picture that does not decode, kNotSupportedContent for bytes that are
// no PNG, JPEG or BMP file, kOutOfRange for a picture with a side of 0 or above
// kMaxThumbnailSide, kNotLoaded without the picture codecs, kNoMemory.
std::shared_ptr<utils::Image> imageFromThumbnailText(const std::string& text, SdkError& error);

}  // namespace doc
