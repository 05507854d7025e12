// RGBA pictures.
#include "utils/image.h"

#include <atomic>
#include <new>

namespace utils {

namespace {

// Atomic so that the default can be read and changed from different threads without a lock.
std::atomic<uint16_t> g_defaultDpi{200};

}  // namespace

void Image::setDefaultDPI(uint16_t dpi) {
    // Zero is ignored and the previous value stays.
    if (dpi != 0) g_defaultDpi = dpi;
}

uint16_t Image::defaultDPI() { return g_defaultDpi; }

std::shared_ptr<Image> Image::makeImage(uint32_t width, uint32_t height, const Color& fill) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    // Widening one factor first makes the product size_t arithmetic, not 32-bit, which could wrap
    // and pass the limit.
    if (size_t(width) * height > kMaxPixels) return nullptr;
    try {
        std::shared_ptr<Image> img(new Image());
        img->m_width = width;
        img->m_height = height;
        img->m_pixels.assign(size_t(width) * height, fill.toRgba());
        return img;
    } catch (const std::bad_alloc&) {
        // Running out of memory looks the same to callers as a refused size.
        return nullptr;
    }
}

}  // namespace utils
