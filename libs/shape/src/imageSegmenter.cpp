// Binarisation and dithering of grey pictures.
#include "shape/imageSegmenter.h"

#include "shapeImaging.h"

#include <algorithm>
#include <cmath>

namespace {

// Built-in diffusion kernels: first row starts at the pixel's own column (middle column).
const std::vector<double> kFloyd = {0, 0, 7, 3, 5, 1};  // 2 x 3
// The weights add up to 48, which diffuse works out itself. The leading zeros stand for pixels
// already visited.
const std::vector<double> kJarvis = {0, 0, 0, 7, 5, 3, 5, 7, 5, 3, 1, 3, 5, 3, 1};  // 3 x 5
// Same layout as above, with weights adding up to 42.
const std::vector<double> kStuckiKernel = {0, 0, 0, 8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2, 1};  // 3 x 5
// Atkinson passes on only 6/8 of the error: six weights of 1 over a divisor of 8.
const std::vector<double> kAtkinsonKernel = {0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0};  // 3 x 5

// Returns the rank of a pixel's cell in the repeating matrix, from 0 to n - 1, and sets n to the
// number of ranks. For kBayer2 at (1, 1) the rank is 1 of 4. Any type other than the two tested
// gets the 8 x 8 matrix.
uint8_t bayer(int type, uint32_t x, uint32_t y, int& n) {
    static const uint8_t b2[4] = {0, 2, 3, 1};
    static const uint8_t b4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    if (type == ImageSegmenter::kBayer2) {
        n = 4;
        return b2[(y % 2) * 2 + x % 2];
    }
    if (type == ImageSegmenter::kBayer4) {
        n = 16;
        return b4[(y % 4) * 4 + x % 4];
    }
    // 8 x 8 from the 4 x 4 one: 4 * b4 + b2 offset.
    n = 64;
    return uint8_t(4 * b4[((y / 2) % 4) * 4 + (x / 2) % 4] + b2[(y % 2) * 2 + x % 2]);
}

}  // namespace

// Thresholds each pixel in reading order and hands the rounding error to neighbours not yet
// visited. The kernel must hold rows * cols weights, row by row. A divisor above 0 replaces the
// sum of the weights, so part of the error can be left out on purpose.
void ImageSegmenter::diffuse(GreyImage& img, const std::vector<double>& kernel, int rows, int cols,
                             uint8_t threshold, double divisor) {
    double sum = 0;
    const int centre = (cols - 1) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (r > 0 || c > centre) sum += kernel[size_t(r * cols + c)];
    if (divisor > 0) sum = divisor;
    // Doubles hold fractions and values outside 0..255, which bytes would lose while the errors
    // add up.
    std::vector<double> work(img.pixels.begin(), img.pixels.end());
    const int w = int(img.width), h = int(img.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double old = work[size_t(y) * w + x];
            const double v = old >= threshold ? 255.0 : 0.0;
            work[size_t(y) * w + x] = v;
            // With a threshold of 128, a value of 100 turns black and leaves an error of 100;
            // under kFloyd the pixel to the right then receives 100 * 7 / 16 = 43.75.
            const double error = old - v;
            // Without a positive divisor no error is passed on, and the result is a plain
            // threshold.
            if (sum <= 0) continue;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    // Pixels to the left in the current row, and the pixel itself, are already
                    // final and must not change again.
                    if (r == 0 && c <= centre) continue;
                    const int xx = x + c - centre, yy = y + r;
                    // Shares that fall outside the picture are dropped, not given to other
                    // neighbours.
                    if (xx < 0 || xx >= w || yy >= h) continue;
                    work[size_t(yy) * w + xx] += error * kernel[size_t(r * cols + c)] / sum;
                }
            }
        }
    }
    // Each pixel is final once visited, so work holds only 0 and 255 here and 128 merely tells
    // them apart.
    for (size_t i = 0; i < work.size(); ++i) img.pixels[i] = work[i] >= 128 ? 255 : 0;
}

// Works on a copy and assigns out only at the end, so a failure leaves out untouched. The unlisted
// methods pass the grey levels through unchanged.
SdkError ImageSegmenter::process(const GreyImage& in, const SegmentParam& param, GreyImage& out) {
    if (in.empty()) return err::kIllegalParam;
    GreyImage result = in;
    result.pixels.resize(size_t(in.width) * in.height);
    // The methods of OpenCV's image processing load its module on first use.
    const bool needsImaging = param.method == kSegmentPlain || param.method == kSegmentLocal ||
                              param.method == kSegmentLocalAlt || param.method == kSegmentSketch;
    const shape_imaging::Api* imaging = needsImaging ? shape_imaging::api() : nullptr;
    if (needsImaging && imaging == nullptr) return err::kNotLoaded;
    switch (param.method) {
    case kSegmentBlackWhite:
        // The threshold itself counts as white: at 128, a level of 128 gives 255 and 127 gives 0.
        for (auto& p : result.pixels) p = p >= param.blackWhiteBin.threshold ? 255 : 0;
        break;
    case kSegmentPlain:
        imaging->otsu(in.pixels.data(), in.width, in.height, result.pixels);
        break;
    case kSegmentLocal:
    case kSegmentLocalAlt: {
        // Block size odd and at least 3, as the local threshold needs a centre pixel.
        int block = std::max(3, int(param.localBin.blockSize));
        // An even size goes up to the next odd one, so 10 becomes 11, while 0 has already become
        // 3.
        if (block % 2 == 0) ++block;
        imaging->localThreshold(in.pixels.data(), in.width, in.height, param.method == kSegmentLocalAlt, block,
                                param.localBin.C, result.pixels);
        break;
    }
    case kSegmentOrderedDither: {
        // The matrix spreads thresholds around the set threshold (128: the plain pattern).
        const double shift = double(param.orderedDit.threshold) - 128.0;
        for (uint32_t y = 0; y < in.height; ++y) {
            for (uint32_t x = 0; x < in.width; ++x) {
                int n = 0;
                const uint8_t cell = bayer(param.orderedDit.type, x, y, n);
                // The half step centres each threshold in its band: with n = 4 and no shift they
                // are 32, 96, 160 and 224. None reaches 0 or 255, so without a shift pure black
                // stays black and pure white stays white.
                const double t = (cell + 0.5) * 256.0 / n + shift;
                uint8_t& p = result.pixels[size_t(y) * in.width + x];
                p = p >= t ? 255 : 0;
            }
        }
        break;
    }
    case kSegmentErrorDiffusion: {
        const auto& ed = param.errorDiffusion;
        if (ed.useBuiltinFilter) {
            switch (ed.builtinFilter) {
            case kJarvisJudiceNinke: diffuse(result, kJarvis, 3, 5, ed.threshold); break;
            case kStucki: diffuse(result, kStuckiKernel, 3, 5, ed.threshold); break;
            case kAtkinson: diffuse(result, kAtkinsonKernel, 3, 5, ed.threshold, 8); break;
            default: diffuse(result, kFloyd, 2, 3, ed.threshold); break;
            }
        } else {
            const int rows = ed.userFileterRows(), cols = ed.userFileterCols();
            // Checked before the copy below, which reads rows * cols values through the pointer.
            if (ed.userFileterValues() == nullptr || rows == 0 || cols == 0) return err::kIllegalParam;
            std::vector<double> k(ed.userFileterValues(), ed.userFileterValues() + size_t(rows) * cols);
            diffuse(result, k, rows, cols, ed.threshold);
        }
        break;
    }
    case kSegmentSketch:
        imaging->sketch(in.pixels.data(), in.width, in.height, param.sketch.threshold, result.pixels);
        break;
    default:  // 0 and 1: the grey picture as it is
        break;
    }
    out = std::move(result);
    return 0;
}
