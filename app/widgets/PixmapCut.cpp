// Margin trimming of thumbnail pictures.
#include "PixmapCut.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {

// Left and top keep this much of the empty margin.
constexpr int kKeptMargin = 5;

// A drawn pixel: dark but not the pure black of an empty canvas.
bool isDark(QRgb pixel)
{
    auto inRange = [](int channel) { return channel >= 1 && channel <= 127; };
    return inRange(qRed(pixel)) && inRange(qGreen(pixel)) && inRange(qBlue(pixel));
}

}  // namespace

QPixmap PixmapCut(QPixmap& pixmap)
{
    if (pixmap.isNull())
        return pixmap;

    QImage canvas(pixmap.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, pixmap);
    }

    // The bounds are searched over slightly different ranges: columns ignore the last row,
    // rows ignore the last column, and the first column and row never count.
    const int w = canvas.width();
    const int h = canvas.height();
    int left = 0, right = 0, top = 0, bottom = 0;
    bool haveLeft = false, haveTop = false;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!isDark(line[x]))
                continue;
            if (y <= h - 2) {
                if (x >= 1 && x <= w - 2 && (!haveLeft || x < left)) {
                    left = x;
                    haveLeft = true;
                }
                if (x >= 1)
                    right = std::max(right, x);
            }
            if (x <= w - 2) {
                if (y >= 1 && y <= h - 2 && !haveTop) {
                    top = y;
                    haveTop = true;
                }
                if (y >= 1)
                    bottom = std::max(bottom, y);
            }
        }
    }

    const QRect kept(QPoint(std::max(left, kKeptMargin) - kKeptMargin,
                            std::max(top, kKeptMargin) - kKeptMargin),
                     QPoint(right - 1, bottom - 1));
    const QRect clipped = kept.intersected(pixmap.rect());
    if (clipped.isEmpty())
        return pixmap.copy();
    return pixmap.copy(clipped);
}
