// A picture of RGBA pixels, rows from the top, for thumbnails and previews of documents.
#pragma once

#include "utils/color.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace utils {

class Image {
public:
    // Largest side and largest pixel count makeImage accepts (a 16384 x 16384 picture is
    // 1 GiB; thumbnails and previews stay far below).
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr size_t kMaxPixels = size_t(1) << 26;

    // A width x height picture filled with fill; empty for a zero or oversized size and
    // when the memory cannot be had.
    static std::shared_ptr<Image> makeImage(uint32_t width, uint32_t height, const Color& fill);

    // The resolution (dots per inch) given to raster pictures that bring none of their own;
    // 200 until set. 0 is ignored.
    static void setDefaultDPI(uint16_t dpi);
    static uint16_t defaultDPI();

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    // (x, y) must lie inside the picture.
    rgba_t pixel(uint32_t x, uint32_t y) const { return m_pixels[size_t(y) * m_width + x]; }
    void setPixel(uint32_t x, uint32_t y, rgba_t value) { m_pixels[size_t(y) * m_width + x] = value; }
    const std::vector<rgba_t>& pixels() const { return m_pixels; }

    // The picture as a file image of the format the extension names ("png" or ".png", in any
    // case): an 8-bit RGBA PNG. Empty for any other format and for an empty picture.
    std::string writeToMemory(const std::string& extension) const;
    // Replaces the picture by the decoded file image: PNG (every colour type and depth, not
    // interlaced) or BMP (1, 4, 8, 16, 24 and 32 bits, uncompressed or with channel masks).
    // Broken, truncated, oversized (beyond the limits of makeImage) or other images give a
    // code and leave the picture as it was.
    SdkError readFromMemory(const char* data, unsigned long size);

private:
    Image() = default;

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<rgba_t> m_pixels;
};

}  // namespace utils
