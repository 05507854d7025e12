// Path rasterising, drawn by the picture processing module.
#include "shape/shapeRaster.h"

#include "utils/sdkError.h"

#include "shapeImaging.h"

#include <algorithm>
#include <cmath>

namespace {

// Fraction of the picture's smaller side kept free around the drawing (a quiet zone for codes).
constexpr double kMarginFraction = 0.08;
// Sub-pixel bits of the polygon filler.
constexpr int kShiftBits = 4;

}  // namespace

// One scale serves both axes, so the drawing keeps its proportions and is centred. Shape y grows
// upwards and pixel rows grow downwards, so oy is the row of the range's lower edge. A 10 by 10
// range in a 200 by 100 picture has margin 8, s = 8.4, ox = 58 and oy = 92, and its top lands on
// row 8.
void ShapeRaster::fit(const RectF2d& range, uint32_t width, uint32_t height, double& s, double& ox, double& oy) {
    const double margin = std::min(width, height) * kMarginFraction;
    // The floor avoids a division by zero when the range has no width or no height.
    const double w = std::max(range.width, 1e-9), h = std::max(range.height, 1e-9);
    s = std::min((width - 2 * margin) / w, (height - 2 * margin) / h);
    ox = (width - range.width * s) / 2;
    oy = height - (height - range.height * s) / 2;
}

SdkError ShapeRaster::draw(const MultiPathsF2d& paths, const RectF2d& range, bool fill, uint32_t width,
                           uint32_t height, std::vector<uint8_t>& pixels) {
    if (width == 0 || height == 0) return err::kIllegalParam;
    const shape_imaging::Api* imaging = shape_imaging::api();
    if (imaging == nullptr) return err::kNotLoaded;
    std::vector<shape_imaging::RasterPath> drawn;
    // With an empty range the picture is still drawn, with no paths in it.
    if (!range.isEmpty()) {
        double s, ox, oy;
        fit(range, width, height, s, ox, oy);
        const double unit = 1 << kShiftBits;
        for (const auto& group : paths) {
            for (const auto& path : group) {
                if (path.type >= 16 || path.empty()) continue;
                shape_imaging::RasterPath out;
                out.xy.reserve(path.size() * 2);
                for (const auto& p : path) {
                    // Fixed-point coordinates with kShiftBits fraction bits: pixel 58.5 becomes
                    // 936.
                    out.xy.push_back(int(std::lround(((p.x - range.x) * s + ox) * unit)));
                    out.xy.push_back(int(std::lround((oy - (p.y - range.y) * s) * unit)));
                }
                // The end points must match exactly. An open path is not filled, even when fill is
                // set.
                const bool isClosed = path.size() > 2 && path.front() == path.back();
                out.kind = fill && isClosed                      ? shape_imaging::RasterPath::kFilled
                           : path.size() == 1 || path.type == 2 ? shape_imaging::RasterPath::kDots
                                                                 : shape_imaging::RasterPath::kLine;
                drawn.push_back(std::move(out));
            }
        }
    }
    imaging->draw(drawn, kShiftBits, width, height, pixels);
    return 0;
}
