// The canvas's picture effects and picture/matrix conversions on OpenCV (the picture module's part
// of the canvas).
#include "pictureMat.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <vector>

namespace {

// Converts pictures to OpenCV matrices and back and builds three effects on that. The two dot
// effects go through QImageToMat() and cvMatToQImage(), the grey one by handing a grey picture to
// the other. sketch() wraps the pixels itself and works on a cropped region. Input that cannot be
// handled ends as an empty matrix or a null picture, not as an exception of this code.
constexpr int kSketchBlock = 4;        // sides rounded down to multiples of this
// GaussianBlur() accepts odd kernel sizes only.
constexpr int kSketchBlurKernel = 35;  // the blur of the negative
constexpr double kSketchDodgeScale = 255;
// Since 210 / 255 is about 0.82, a pixel turns black when it is darker than about 82 percent of
// its blurred surroundings.
constexpr double kSketchThreshold = 210;

}  // namespace

cv::Mat QImageToMat(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
        // Mono formats pack eight pixels into a byte, which no matrix type can describe, so they
        // are widened first. The clone is needed because the local picture dies on return.
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        return cv::Mat(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                       size_t(grey.bytesPerLine()))
            .clone();
    }
    case QImage::Format_Indexed8:
        // The matrix holds palette indices, not grey values; the colour table is not consulted.
        return cv::Mat(image.height(), image.width(), CV_8UC1, const_cast<uchar*>(image.constBits()),
                       size_t(image.bytesPerLine()))
            .clone();
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        const cv::Mat bgra(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                           size_t(image.bytesPerLine()));
        std::vector<cv::Mat> planes;
        cv::split(bgra, planes);
        // Drops the fourth plane, alpha. split() and merge() copy, so the result does not depend
        // on the picture's buffer.
        planes.pop_back();
        cv::Mat bgr;
        cv::merge(planes, bgr);
        return bgr;
    }
    case QImage::Format_RGB888:
        return cv::Mat(image.height(), image.width(), CV_8UC3, const_cast<uchar*>(image.constBits()),
                       size_t(image.bytesPerLine()))
            .clone();
    case QImage::Format_Grayscale8:
        return cv::Mat(image.height(), image.width(), CV_8UC1, const_cast<uchar*>(image.constBits()),
                       size_t(image.bytesPerLine()));
    case QImage::Format_RGBA64: {
        const cv::Mat rgba(image.height(), image.width(), CV_16UC4, const_cast<uchar*>(image.constBits()),
                           size_t(image.bytesPerLine()));
        cv::Mat bgra;
        cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
        return bgra;
    }
    default: return cv::Mat();
    }
}

QImage matToQImage(const cv::Mat& mat)
{
    const int w = mat.cols;
    const int h = mat.rows;
    // The row stride is passed on because matrix rows can be longer than width times pixel size,
    // as in a cropped region.
    const int step = int(mat.step);
    switch (mat.type() & 0xfff) {
    case CV_8UC1: return QImage(mat.data, w, h, step, QImage::Format_Grayscale8);
    // rgbSwapped() returns a new picture, so this result owns its pixels.
    case CV_8UC3: return QImage(mat.data, w, h, step, QImage::Format_RGB888).rgbSwapped();
    case CV_8UC4: return QImage(mat.data, w, h, step, QImage::Format_ARGB32);
    case CV_16UC4: return QImage(mat.data, w, h, step, QImage::Format_RGBA64).rgbSwapped();
    default: return QImage();
    }
}

QImage cvMatToQImage(const cv::Mat& m)
{
    if (m.type() != CV_8UC3)
        return QImage();
    cv::Mat rgb;
    cv::cvtColor(m, rgb, cv::COLOR_BGR2RGB);
    QImage image(rgb.cols, rgb.rows, QImage::Format_RGB888);
    // Picture rows are padded to four bytes: at a width of 5, 15 bytes go into a row of 16, so one
    // copy of the whole block would shift the rows.
    for (int y = 0; y < rgb.rows; ++y)
        std::memcpy(image.scanLine(y), rgb.ptr(y), size_t(rgb.cols) * 3);
    return image;
}

namespace picture_mat {

QImage dotEffect(const QImage& picture)
{
    cv::Mat m = QImageToMat(picture);
    if (m.empty())
        return QImage();
    cv::Mat d;
    // An empty size means half of each side, rounded up: 5 by 4 becomes 3 by 2.
    cv::pyrDown(m, d, cv::Size(), cv::BORDER_DEFAULT);
    // A one-channel matrix gives a null picture here, which is why greyDotEffect() widens its grey
    // to three channels.
    return cvMatToQImage(d);
}

QImage greyDotEffect(const QImage& picture)
{
    cv::Mat m = QImageToMat(picture);
    if (m.empty())
        return QImage();
    cv::Mat grey;
    if (m.type() == CV_8UC1)
        grey = m;
    else if (m.channels() == 3)
        cv::cvtColor(m, grey, cv::COLOR_BGR2GRAY);
    else
        return QImage();
    // The dot effect works on three channels.
    cv::Mat bgr;
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    return dotEffect(cvMatToQImage(bgr));
}

QImage sketch(const QImage& image, bool invert)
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
    // 103 becomes 100; a side below 4 becomes 0 and ends in a null picture.
    const int height = picture.height() - picture.height() % kSketchBlock;
    const int width = picture.width() - picture.width() % kSketchBlock;
    if (picture.isNull() || width <= 0 || height <= 0)
        return QImage();

    const bool threeChannels = picture.format() == QImage::Format_RGB888;
    // bits() detaches the copy from the caller's picture, so the conversion in place below leaves
    // the argument unchanged.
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
    // With sigma 0 OpenCV derives it from the kernel: 0.3 * (17 - 1) + 0.8 = 5.6.
    cv::GaussianBlur(negative, blurred, cv::Size(kSketchBlurKernel, kSketchBlurKernel), 0, 0, cv::BORDER_DEFAULT);
    cv::Mat dodge;
    // Divides each grey by its blurred surroundings. Flat grey 100 gives 100 * 255 / 100 = 255,
    // white; a line of 60 amid 200 gives about 76, black after the threshold.
    cv::divide(grey, cv::Mat(255 - blurred), dodge, kSketchDodgeScale);
    cv::Mat sketch;
    cv::threshold(dodge, sketch, kSketchThreshold, 255, cv::THRESH_BINARY);
    if (invert)
        cv::bitwise_not(sketch, sketch);

    QImage result(sketch.cols, sketch.rows, QImage::Format_Grayscale8);
    for (int y = 0; y < sketch.rows; ++y)
        std::memcpy(result.scanLine(y), sketch.ptr<uchar>(y), size_t(sketch.cols));
    return result;
}

}  // namespace picture_mat
