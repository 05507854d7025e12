// The picture work that needs OpenCV's image processing (resizing, thresholds, the sketch
// effect, path rasterising) lives in a module of its own beside the shape library, loaded on
// the first call: a program that never touches a picture or a thumbnail then loads none of
// OpenCV. Shared by the shape library and the module only; both are built together, so the
// table passes C++ types. Pictures are 8-bit grey, rows from the top, width * height bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shape_imaging {

// One path in picture pixels, each coordinate in units of 1 / (1 << shiftBits) pixel.
struct RasterPath {
    enum Kind : uint8_t { kLine, kDots, kFilled };
    Kind kind = kLine;
    std::vector<int> xy;  // x0, y0, x1, y1, ...
};

enum Resize : uint8_t { kResizeLinear, kResizeArea };

struct Api {
    // Resized to width x height (linear or area averaging); a copy when the size is the same.
    void (*resize)(const uint8_t* in, uint32_t inWidth, uint32_t inHeight, uint32_t width, uint32_t height,
                   Resize how, std::vector<uint8_t>& out);
    // Otsu's threshold.
    void (*otsu)(const uint8_t* in, uint32_t width, uint32_t height, std::vector<uint8_t>& out);
    // Local threshold over an odd block (mean, or Gaussian-weighted), offset by c.
    void (*localThreshold)(const uint8_t* in, uint32_t width, uint32_t height, bool gaussian, int block, double c,
                           std::vector<uint8_t>& out);
    // Pencil sketch: the picture divided by its blurred negative, then the threshold.
    void (*sketch)(const uint8_t* in, uint32_t width, uint32_t height, double threshold, std::vector<uint8_t>& out);
    // A white width x height picture with the paths drawn black: lines, dots of one pixel's
    // radius, filled outlines.
    void (*draw)(const std::vector<RasterPath>& paths, int shiftBits, uint32_t width, uint32_t height,
                 std::vector<uint8_t>& pixels);
};

// The module's table, loading it on the first call; null when it cannot be loaded (the reason
// goes to the log) — a later call tries again.
const Api* api();

// dlopen of a module of the shape library's own folder (then by plain name); null with the
// reason in error.
void* openBesideShape(const char* file, std::string& error);

}  // namespace shape_imaging

// The module's entry point.
extern "C" const shape_imaging::Api* shape_imaging_api();
