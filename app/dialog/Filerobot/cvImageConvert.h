// Conversions between toolkit images and OpenCV matrices for the picture editor's filters and
// magic wand.
#pragma once

#include <QImage>

#include <opencv2/core/mat.hpp>

// A 32-bit image (RGB32, ARGB32, ARGB32_Premultiplied; others are converted to ARGB32 first) as a
// deep-copied 8-bit 4-channel matrix in the order red, green, blue, alpha.
cv::Mat QImageToCvMat(const QImage& image);
// A matrix in OpenCV's own channel order (BGRA, BGR or grey) as an ARGB32 image; a null image
// for any other type.
QImage CvMatToQImage(const cv::Mat& mat);
// What a lossless PNG of the matrix (BGRA, BGR or grey, 8 bits) reads back as: ARGB32, RGB32
// or Grayscale8; a null image for any other type.
QImage CvMatToQImageByPng(const cv::Mat& mat);
// The filtered image with the fully transparent pixels of the source image put back; colours
// stay as they are.
QImage RestoreTransparent(const QImage& filtered, const QImage& source);
