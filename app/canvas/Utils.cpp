// The sketch effect: a colour-dodge blend of the grey picture with its blurred negative, cut into
// black and white by a fixed threshold (worked out in the picture module).
#include "Utils.h"

#include "PictureWork.h"
#include "shape/pictureCodec.h"

#include <algorithm>
#include <vector>

QImage Utils::getSketchImg(QImage image, bool invert)
{
    PictureWorkModule* work = PictureWorkModule::instance();
    const QImage sketch = work != nullptr ? work->sketch(image, invert) : QImage();
    if (sketch.isNull())
        return QImage();

    // Through the picture codecs the shape library loads on first use: the codec library and
    // the format libraries beneath it stay out of the application's start-up.
    GreyImage grey8;
    grey8.width = uint32_t(sketch.width());
    grey8.height = uint32_t(sketch.height());
    grey8.pixels.resize(size_t(sketch.width()) * size_t(sketch.height()));
    for (int y = 0; y < sketch.height(); ++y)
        std::copy(sketch.constScanLine(y), sketch.constScanLine(y) + sketch.width(),
                  grey8.pixels.begin() + std::ptrdiff_t(y) * sketch.width());
    std::vector<uint8_t> bmp;
    if (PictureCodec::encode(grey8, ".bmp", bmp) != 0)
        return QImage();
    QImage result;
    result.loadFromData(bmp.data(), int(bmp.size()), "BMP");
    return result;
}
