// Image and matrix conversions of the picture editor.
#include "cvImageConvert.h"

#include <QDebug>

#include <opencv2/imgproc.hpp>

#include <vector>

cv::Mat QImageToCvMat(const QImage& image)
{
    QImage source = image;
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32 &&
        source.format() != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(QImage::Format_ARGB32);
    if (source.isNull())
        return cv::Mat();
    const cv::Mat wrapped(source.height(), source.width(), CV_8UC4, const_cast<uchar*>(source.constBits()),
                          size_t(source.bytesPerLine()));
    cv::Mat rgba;
    cv::cvtColor(wrapped, rgba, cv::COLOR_BGRA2RGBA);
    return rgba;
}

QImage CvMatToQImage(const cv::Mat& mat)
{
    switch (mat.type()) {
    case CV_8UC4: {
        qDebug() << "CV_8UC4";
        const QImage view(mat.data, mat.cols, mat.rows, int(mat.step), QImage::Format_ARGB32);
        return view.copy();
    }
    case CV_8UC3: {
        const QImage view(mat.data, mat.cols, mat.rows, int(mat.step), QImage::Format_RGB888);
        return view.rgbSwapped().convertToFormat(QImage::Format_ARGB32);
    }
    case CV_8UC1: {
        QImage grey(mat.cols, mat.rows, QImage::Format_Indexed8);
        QVector<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = qRgb(i, i, i);
        grey.setColorTable(table);
        for (int y = 0; y < mat.rows; ++y)
            std::copy(mat.ptr<uchar>(y), mat.ptr<uchar>(y) + mat.cols, grey.scanLine(y));
        return grey.convertToFormat(QImage::Format_ARGB32);
    }
    default:
        qDebug() << "ERROR: Mat could not be converted to QImage.";
        return QImage();
    }
}

QImage CvMatToQImageByPng(const cv::Mat& mat)
{
    // What a lossless round trip through a PNG gives, read straight from the matrix: the
    // toolkit reads a 4-channel PNG as ARGB32, a 3-channel one as RGB32 and a grey one as
    // Grayscale8. No image codec library is loaded for it.
    if (mat.empty() || mat.depth() != CV_8U)
        return QImage();
    switch (mat.channels()) {
    case 4: {
        // Blue, green, red, alpha bytes are ARGB32 words on a little-endian machine.
        const QImage view(mat.data, mat.cols, mat.rows, int(mat.step), QImage::Format_ARGB32);
        return view.copy();
    }
    case 3: {
        const QImage view(mat.data, mat.cols, mat.rows, int(mat.step), QImage::Format_RGB888);
        return view.rgbSwapped().convertToFormat(QImage::Format_RGB32);
    }
    case 1: {
        const QImage view(mat.data, mat.cols, mat.rows, int(mat.step), QImage::Format_Grayscale8);
        return view.copy();
    }
    default:
        return QImage();
    }
}

QImage RestoreTransparent(const QImage& filtered, const QImage& source)
{
    const cv::Mat f = QImageToCvMat(filtered);
    const cv::Mat o = QImageToCvMat(source);
    cv::Mat out = f.clone();
    if (o.size() == f.size()) {
        for (int y = 0; y < o.rows; ++y) {
            const auto* src = o.ptr<cv::Vec4b>(y);
            auto* dst = out.ptr<cv::Vec4b>(y);
            for (int x = 0; x < o.cols; ++x)
                if (src[x][3] == 0)
                    dst[x] = cv::Vec4b(src[x][0], src[x][1], src[x][2], 0);
        }
    }
    // The encoder reads blue, green, red, alpha.
    cv::Mat bgra;
    if (!out.empty())
        cv::cvtColor(out, bgra, cv::COLOR_RGBA2BGRA);
    return CvMatToQImageByPng(bgra).convertToFormat(QImage::Format_ARGB32);
}
