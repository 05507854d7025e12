// Reads and writes picture files through the codec library, loaded on first use from the
// folder of the shape library.
#pragma once

#include "shape/imageSegmenter.h"

#include <string>
#include <vector>

class PictureCodec {
public:
    // kNotLoaded when the codec library is missing; kParserFailed for data that is not a
    // picture; kNoMemory.
    static SdkError readFile(const std::string& path, GreyImage& out);
    static SdkError decode(const std::vector<uint8_t>& data, GreyImage& out);
    // The bytes of a file of the format named by extension (".png", ".jpg", ".tiff", ...).
    static SdkError encode(const GreyImage& in, const std::string& extension, std::vector<uint8_t>& out);
};
