// The sketch effect: a colour-dodge blend of the grey picture with its blurred negative, cut into
// black and white by a fixed threshold.
#include "Utils.h"

#include "shape/pictureCodec.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSketchBlock = 4;        // sides rounded down to multiples of this
constexpr int kSketchBlurKernel = 35;  // the blur of the negative
constexpr double kSketchDodgeScale = 255;
constexpr double kSketchThreshold = 210;

}  // namespace

QImage Utils::getSketchImg(QImage image, bool invert)
{
    QImage picture = image;
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
        break;
    default:
        // Palette indices or other layouts are no colours the grey conversion could read.
        picture = picture.convertToFormat(QImage::Format_RGB32);
        break;
    }
    const int height = picture.height() - picture.height() % kSketchBlock;
    const int width = picture.width() - picture.width() % kSketchBlock;
    if (picture.isNull() || width <= 0 || height <= 0)
        return QImage();

    const bool threeChannels = picture.format() == QImage::Format_RGB888;
    cv::Mat pixels(picture.height(), picture.width(), threeChannels ? CV_8UC3 : CV_8UC4, picture.bits(),
                   size_t(picture.bytesPerLine()));
    if (threeChannels)
        cv::cvtColor(pixels, pixels, cv::COLOR_BGR2RGB);  // bytes in the order blue, green, red
    const cv::Mat region = pixels(cv::Rect(0, 0, width, height));

    cv::Mat grey;
    cv::cvtColor(region, grey, cv::COLOR_BGR2GRAY);
    cv::Mat negative;
    cv::bitwise_not(grey, negative);
    cv::Mat blurred;
    cv::GaussianBlur(negative, blurred, cv::Size(kSketchBlurKernel, kSketchBlurKernel), 0, 0, cv::BORDER_DEFAULT);
    cv::Mat dodge;
    cv::divide(grey, cv::Mat(255 - blurred), dodge, kSketchDodgeScale);
    cv::Mat sketch;
    cv::threshold(dodge, sketch, kSketchThreshold, 255, cv::THRESH_BINARY);
    if (invert)
        cv::bitwise_not(sketch, sketch);

    // Through the picture codecs the shape library loads on first use: the codec library and
    // the format libraries beneath it stay out of the application's start-up.
    GreyImage grey8;
    grey8.width = uint32_t(sketch.cols);
    grey8.height = uint32_t(sketch.rows);
    grey8.pixels.resize(size_t(sketch.cols) * size_t(sketch.rows));
    for (int y = 0; y < sketch.rows; ++y)
        std::copy(sketch.ptr<uchar>(y), sketch.ptr<uchar>(y) + sketch.cols,
                  grey8.pixels.begin() + std::ptrdiff_t(y) * sketch.cols);
    std::vector<uint8_t> bmp;
    if (PictureCodec::encode(grey8, ".bmp", bmp) != 0)
        return QImage();
    QImage result;
    result.loadFromData(bmp.data(), int(bmp.size()), "BMP");
    return result;
}
