// Turns a grey picture into markable dots by the binarisation settings: grey scale,
// thresholds (fixed, Otsu, local), ordered dither, error diffusion (built-in filters or a
// user kernel) and the sketch effect.
#pragma once

#include "param/segmentParam.h"
#include "utils/sdkError.h"

#include <cstdint>
#include <vector>

// An 8-bit grey picture, rows from the top (0 black, 255 white).
struct GreyImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width == 0 || height == 0 || pixels.size() < size_t(width) * height; }
    uint8_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

class ImageSegmenter {
public:
    // Built-in error-diffusion filters (builtinFilter); other numbers use Floyd-Steinberg.
    enum BuiltinFilter : uint8_t { kFloydSteinberg = 0, kJarvisJudiceNinke = 1, kStucki = 2, kAtkinson = 3 };
    // Ordered dither types: Bayer matrices of 2, 4 and 8 cells a side.
    enum DitherType : uint8_t { kBayer2 = 0, kBayer4 = 1, kBayer8 = 2 };

    // The processed picture, same size as in. kIllegalParam for an empty picture or a user
    // kernel without values; kNotLoaded when a method that needs the picture processing
    // module (Otsu, local thresholds, sketch) cannot load it.
    static SdkError process(const GreyImage& in, const SegmentParam& param, GreyImage& out);
    // Error diffusion with a kernel of rows x cols weights; the pixel being set is in the
    // first row, in the middle column, and only weights after it take its error. The error is
    // shared out over the weights' sum, or over divisor when it is positive.
    static void diffuse(GreyImage& img, const std::vector<double>& kernel, int rows, int cols, uint8_t threshold,
                        double divisor = 0);
};
