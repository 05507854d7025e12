// The shape library's picture processing on OpenCV's core and image processing modules, in a
// module the shape library loads on first use (see src/shapeImaging.h).
#include "shapeImaging.h"

#include <opencv2/imgproc.hpp>

namespace {

using shape_imaging::RasterPath;

// Wraps the caller's bytes without copying them, with rows taken as tightly packed. The const_cast
// is there only because cv::Mat takes a plain pointer: use the result as a source only, and no
// longer than the buffer lives.
cv::Mat view(const uint8_t* pixels, uint32_t width, uint32_t height) {
    return cv::Mat(int(height), int(width), CV_8UC1, const_cast<uint8_t*>(pixels));
}

void fromMat(const cv::Mat& m, std::vector<uint8_t>& out) {
    // The copy below reads one unbroken run of bytes, so a matrix with gaps between its rows is
    // packed by clone first.
    const cv::Mat c = m.isContinuous() ? m : m.clone();
    out.assign(c.data, c.data + size_t(c.cols) * c.rows);
}

void resize(const uint8_t* in, uint32_t inWidth, uint32_t inHeight, uint32_t width, uint32_t height,
            shape_imaging::Resize how, std::vector<uint8_t>& out) {
    const cv::Mat src = view(in, inWidth, inHeight);
    if (width == inWidth && height == inHeight) {
        fromMat(src, out);
        return;
    }
    cv::Mat dst;
    cv::resize(src, dst, cv::Size(int(width), int(height)), 0, 0,
               how == shape_imaging::kResizeArea ? cv::INTER_AREA : cv::INTER_LINEAR);
    fromMat(dst, out);
}

void otsu(const uint8_t* in, uint32_t width, uint32_t height, std::vector<uint8_t>& out) {
    cv::Mat dst;
    // With THRESH_OTSU the 0 is ignored and the threshold comes from the picture's histogram.
    cv::threshold(view(in, width, height), dst, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    fromMat(dst, out);
}

void localThreshold(const uint8_t* in, uint32_t width, uint32_t height, bool gaussian, int block, double c,
                    std::vector<uint8_t>& out) {
    cv::Mat dst;
    // The threshold of a pixel is its neighbourhood's mean, plain or Gaussian weighted, less c.
    // OpenCV accepts only an odd block greater than 1.
    cv::adaptiveThreshold(view(in, width, height), dst, 255,
                          gaussian ? cv::ADAPTIVE_THRESH_GAUSSIAN_C : cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                          block, c);
    fromMat(dst, out);
}

void sketch(const uint8_t* in, uint32_t width, uint32_t height, double threshold, std::vector<uint8_t>& out) {
    const cv::Mat src = view(in, width, height);
    cv::Mat inv, blur, divided, dst;
    cv::bitwise_not(src, inv);
    cv::GaussianBlur(inv, blur, cv::Size(21, 21), 0);
    // Divides each pixel by its blurred surroundings: in an even area of 100 this gives 100 * 256
    // / 100, capped at 255, while a 50 among about 200 gives 64 and turns black at a threshold of
    // 64 or more.
    cv::divide(src, 255 - blur, divided, 256.0);
    cv::threshold(divided, dst, threshold, 255, cv::THRESH_BINARY);
    fromMat(dst, out);
}

void draw(const std::vector<RasterPath>& paths, int shiftBits, uint32_t width, uint32_t height,
          std::vector<uint8_t>& pixels) {
    cv::Mat img(int(height), int(width), CV_8UC1, cv::Scalar(255));
    // Coordinates are fixed point with shiftBits fraction bits, so unit is one pixel, the radius
    // of a dot; with 4 bits, 24 means 1.5 pixels.
    const int unit = 1 << shiftBits;
    std::vector<std::vector<cv::Point>> filled;
    for (const RasterPath& path : paths) {
        std::vector<cv::Point> pts;
        pts.reserve(path.xy.size() / 2);
        for (size_t i = 0; i + 1 < path.xy.size(); i += 2) pts.emplace_back(path.xy[i], path.xy[i + 1]);
        if (pts.empty()) continue;
        switch (path.kind) {
        case RasterPath::kFilled: filled.push_back(std::move(pts)); break;
        case RasterPath::kDots:
            for (const auto& q : pts) cv::circle(img, q, unit, cv::Scalar(0), cv::FILLED, cv::LINE_8, shiftBits);
            break;
        case RasterPath::kLine: cv::polylines(img, pts, false, cv::Scalar(0), 1, cv::LINE_8, shiftBits); break;
        }
    }
    // All filled contours go into one call because fillPoly works by even-odd parity: a contour
    // inside another stays a hole, where separate calls would paint it over.
    if (!filled.empty()) cv::fillPoly(img, filled, cv::Scalar(0), cv::LINE_8, shiftBits);
    pixels.assign(img.data, img.data + size_t(width) * height);
}

// Filled by position, so the order must match the members of Api.
const shape_imaging::Api kApi = {resize, otsu, localThreshold, sketch, draw};

}  // namespace

extern "C" __attribute__((visibility("default"))) const shape_imaging::Api* shape_imaging_api() { return &kApi; }
