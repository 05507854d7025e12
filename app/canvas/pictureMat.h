// The canvas's picture effects on OpenCV matrices. Only the picture module (PictureWork.h) and the
// tests link this code: the program's own libraries never map OpenCV.
#pragma once

#include <QImage>

#include <opencv2/core/mat.hpp>

// Conversions between pictures and OpenCV matrices. Grayscale8 to CV_8UC1, and CV_8UC1 or
// CV_8UC4 to a picture, share the pixel buffer: the result is valid only while its source
// lives unchanged and must not be written through.
cv::Mat QImageToMat(const QImage& image);
QImage matToQImage(const cv::Mat& mat);
// A copy of the three-channel matrix as an RGB picture (channels taken as B, G, R).
QImage cvMatToQImage(const cv::Mat& m);

namespace picture_mat {

// What PictureWorkModule's calls of the same names give.
QImage dotEffect(const QImage& picture);
QImage greyDotEffect(const QImage& picture);
QImage sketch(const QImage& image, bool invert);

}  // namespace picture_mat
