// Draws marking paths into a grey picture (thumbnails and previews): black on white, the
// paths' bounds fitted into the picture with a margin, closed outlines filled when asked.
#pragma once

#include "param/shapePath.h"
#include "utils/sdkError.h"

#include <cstdint>
#include <vector>

class ShapeRaster {
public:
    // A width x height picture of 8-bit grey values, rows from the top. kIllegalParam for an
    // empty size, kNotLoaded when the picture processing module cannot be loaded.
    static SdkError draw(const MultiPathsF2d& paths, const RectF2d& range, bool fill, uint32_t width,
                         uint32_t height, std::vector<uint8_t>& pixels);
    // The document-to-pixel mapping draw uses: scale and offsets (pixel = (x - x0) * s + ox,
    // row = oy - (y - y0) * s).
    static void fit(const RectF2d& range, uint32_t width, uint32_t height, double& s, double& ox, double& oy);
};
