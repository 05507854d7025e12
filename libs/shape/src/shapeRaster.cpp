// Path rasterising with OpenCV.
#include "shape/shapeRaster.h"

#include "utils/sdkError.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Fraction of the picture's smaller side kept free around the drawing (a quiet zone for codes).
constexpr double kMarginFraction = 0.08;
// Sub-pixel bits of the polygon filler.
constexpr int kShiftBits = 4;

}  // namespace

void ShapeRaster::fit(const RectF2d& range, uint32_t width, uint32_t height, double& s, double& ox, double& oy) {
    const double margin = std::min(width, height) * kMarginFraction;
    const double w = std::max(range.width, 1e-9), h = std::max(range.height, 1e-9);
    s = std::min((width - 2 * margin) / w, (height - 2 * margin) / h);
    ox = (width - range.width * s) / 2;
    oy = height - (height - range.height * s) / 2;
}

SdkError ShapeRaster::draw(const MultiPathsF2d& paths, const RectF2d& range, bool fill, uint32_t width,
                           uint32_t height, std::vector<uint8_t>& pixels) {
    if (width == 0 || height == 0) return err::kIllegalParam;
    cv::Mat img(int(height), int(width), CV_8UC1, cv::Scalar(255));
    if (!range.isEmpty()) {
        double s, ox, oy;
        fit(range, width, height, s, ox, oy);
        const double unit = 1 << kShiftBits;
        std::vector<std::vector<cv::Point>> closed;
        for (const auto& group : paths) {
            for (const auto& path : group) {
                if (path.type >= 16 || path.empty()) continue;
                std::vector<cv::Point> pts;
                pts.reserve(path.size());
                for (const auto& p : path)
                    pts.emplace_back(int(std::lround(((p.x - range.x) * s + ox) * unit)),
                                     int(std::lround((oy - (p.y - range.y) * s) * unit)));
                const bool isClosed = path.size() > 2 && path.front() == path.back();
                if (fill && isClosed) {
                    closed.push_back(std::move(pts));
                } else if (pts.size() == 1 || path.type == 2) {
                    for (const auto& q : pts) cv::circle(img, q, int(unit), cv::Scalar(0), cv::FILLED, cv::LINE_8, kShiftBits);
                } else {
                    cv::polylines(img, pts, false, cv::Scalar(0), 1, cv::LINE_8, kShiftBits);
                }
            }
        }
        if (!closed.empty()) cv::fillPoly(img, closed, cv::Scalar(0), cv::LINE_8, kShiftBits);
    }
    pixels.assign(img.data, img.data + size_t(width) * height);
    return 0;
}
