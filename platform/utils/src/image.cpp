// RGBA pictures.
#include "utils/image.h"

#include <new>

namespace utils {

std::shared_ptr<Image> Image::makeImage(uint32_t width, uint32_t height, const Color& fill) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    if (size_t(width) * height > kMaxPixels) return nullptr;
    try {
        std::shared_ptr<Image> img(new Image());
        img->m_width = width;
        img->m_height = height;
        img->m_pixels.assign(size_t(width) * height, fill.toRgba());
        return img;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace utils
