// The picture editor's filters and magic wand on OpenCV. Only the picture module (PictureWork.h)
// and the tests link this code.
#pragma once

#include <QImage>
#include <QPoint>

#include <vector>

namespace picture_filters {

// What PictureWorkModule's calls of the same names give.
std::vector<QImage> filters(const QImage& picture);
void clearFilled(QImage& picture, QPoint seed, int tolerance);

}  // namespace picture_filters
