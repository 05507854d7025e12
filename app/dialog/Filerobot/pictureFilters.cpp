// The picture editor's seven filters and the magic wand's flood fill on OpenCV.
#include "pictureFilters.h"

#include "cvImageConvert.h"

#include "canvas/pictureMat.h"

#include <opencv2/imgproc.hpp>

namespace {

// Colour relief: each channel of the pixel becomes its neighbour difference plus 128; the
// one-pixel border keeps the picture. forward: lower-right minus upper-left.
cv::Mat relief(const cv::Mat& bgr, bool forward)
{
    CV_Assert(bgr.channels() == 3);
    cv::Mat out = bgr.clone();
    for (int y = 1; y + 1 < bgr.rows; ++y) {
        for (int x = 1; x + 1 < bgr.cols; ++x) {
            const cv::Vec3b& a = bgr.at<cv::Vec3b>(y + 1, x + 1);
            const cv::Vec3b& b = bgr.at<cv::Vec3b>(y - 1, x - 1);
            cv::Vec3b& p = out.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) {
                const int d = forward ? int(a[c]) - int(b[c]) : int(b[c]) - int(a[c]);
                p[c] = cv::saturate_cast<uchar>(d + 128);
            }
        }
    }
    return out;
}

cv::Mat pencil(const cv::Mat& grey, int kernel, double sigma, double scale)
{
    cv::Mat negative;
    cv::bitwise_not(grey, negative);
    cv::GaussianBlur(negative, negative, cv::Size(kernel, kernel), sigma, sigma, cv::BORDER_DEFAULT);
    cv::Mat out;
    cv::divide(grey, cv::Mat(255 - negative), out, scale);
    return out;
}

}  // namespace

namespace picture_filters {

std::vector<QImage> filters(const QImage& picture)
{
    const cv::Mat src = QImageToCvMat(picture);
    if (src.empty())
        return {};

    // src holds red, green, blue, alpha: the grey weights follow that order.
    cv::Mat grey;
    cv::cvtColor(src, grey, cv::COLOR_RGBA2GRAY);
    cv::Mat bgr;
    cv::cvtColor(src, bgr, cv::COLOR_RGBA2BGR);
    cv::Mat median;
    cv::medianBlur(grey, median, 7);
    cv::Mat edges;
    cv::Laplacian(median, edges, CV_8U, 5, 1, 0, cv::BORDER_DEFAULT);
    cv::Mat comic;
    cv::threshold(edges, comic, 80, 255, cv::THRESH_BINARY_INV);
    cv::Mat twoLevel;
    cv::threshold(grey, twoLevel, 127, 255, cv::THRESH_BINARY);

    const cv::Mat filtered[] = {
        grey, pencil(grey, 15, 50, 255), pencil(grey, 75, 0, 250), comic, twoLevel, relief(bgr, true), relief(bgr, false),
    };
    std::vector<QImage> results;
    for (const cv::Mat& f : filtered)
        results.push_back(RestoreTransparent(CvMatToQImage(f), picture));
    return results;
}

void clearFilled(QImage& picture, QPoint seed, int tolerance)
{
    // Blue, green and red: the alpha is not compared.
    cv::Mat bgr = QImageToMat(picture);

    const int t = tolerance;
    cv::Mat mask = cv::Mat::zeros(picture.height() + 2, picture.width() + 2, CV_8UC1);
    const int flags = 4 | (127 << 8) | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY;
    cv::floodFill(bgr, mask, cv::Point(seed.x(), seed.y()), cv::Scalar(255, 255, 255, 0), nullptr,
                  cv::Scalar(t, t, t, 0), cv::Scalar(t, t, t, 0), flags);

    for (int y = 0; y < picture.height(); ++y) {
        const uchar* marks = mask.ptr<uchar>(y + 1) + 1;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (marks[x] != 0)
                line[x] = 0;
    }
}

}  // namespace picture_filters
