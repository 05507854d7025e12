// Colour modes and their conversion to RGBA.
#include "utils/color.h"

#include <cmath>
#include <cstring>

namespace utils {

const Color Color::Black{rgba_t{0, 0, 0, 255}};
const Color Color::Transparent{rgba_t{0, 0, 0, 0}};

namespace {

// Copies bytes instead of casting the pointer, since the byte buffer need not be aligned for T.
template <class T>
void store(uint8_t* dst, const T& v) {
    std::memcpy(dst, &v, sizeof v);
}

template <class T>
T fetch(const uint8_t* src) {
    T v;
    std::memcpy(&v, src, sizeof v);
    return v;
}

// Clamps before rounding, so the cast cannot overflow: 127.5 gives 128, 300 gives 255.
uint8_t toByte(double v) {
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(std::lround(v));
}

// Hue in degrees, chroma and offset in 0..1 to RGBA.
rgba_t fromHue(double h, double c, double m) {
    // fmod keeps the sign, so -30 stays -30 and is then moved to 330.
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360.0;
    double hp = h / 60.0;
    // The middle channel, rising and falling between 0 and c within each pair of 60-degree
    // sectors. Hue 90 with c = 1 and m = 0 gives hp = 1.5 and x = 0.5, hence 128, 255, 0.
    double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        // Sector 5, and also 6, which a tiny negative hue reaches when adding 360 rounds to
        // exactly 360; x is then 0, giving the same red as hue 0.
        default: r = c; b = x; break;
    }
    return rgba_t{toByte((r + m) * 255), toByte((g + m) * 255), toByte((b + m) * 255), 255};
}

}  // namespace

// A value outside the enum gives 0, which the constructor from bytes uses to detect an unknown
// mode.
size_t Color::byteSize(color_modes mode) {
    switch (mode) {
        case gray: return 1;
        case rgb: return sizeof(rgb_t);
        case rgba: return sizeof(rgba_t);
        case cmy: return sizeof(cmy_t);
        case cmyk: return sizeof(cmyk_t);
        case hsl: return sizeof(hsl_t);
        case hsv: return sizeof(hsv_t);
    }
    return 0;
}

Color::Color(color_modes mode, const uint8_t* bytes, size_t n) : m_mode(mode) {
    size_t size = byteSize(mode);
    if (size == 0) {
        *this = Color();
        return;
    }
    // Copies no more than the mode needs, whatever n says; surplus input is ignored.
    if (bytes) std::memcpy(m_bytes, bytes, n < size ? n : size);
}

Color::Color(uint8_t grayLevel) : m_mode(gray) { m_bytes[0] = grayLevel; }
Color::Color(rgb_t v) : m_mode(rgb) { store(m_bytes, v); }
Color::Color(rgba_t v) : m_mode(rgba) { store(m_bytes, v); }
Color::Color(cmy_t v) : m_mode(cmy) { store(m_bytes, v); }
Color::Color(cmyk_t v) : m_mode(cmyk) { store(m_bytes, v); }
Color::Color(hsl_t v) : m_mode(hsl) { store(m_bytes, v); }
Color::Color(hsv_t v) : m_mode(hsv) { store(m_bytes, v); }

// Modes without an alpha of their own come out opaque.
rgba_t Color::toRgba() const {
    switch (m_mode) {
        case gray: return rgba_t{m_bytes[0], m_bytes[0], m_bytes[0], 255};
        case rgb: {
            auto v = fetch<rgb_t>(m_bytes);
            return rgba_t{v.r, v.g, v.b, 255};
        }
        case rgba: return fetch<rgba_t>(m_bytes);
        case cmy: {
            auto v = fetch<cmy_t>(m_bytes);
            return rgba_t{uint8_t(255 - v.c), uint8_t(255 - v.m), uint8_t(255 - v.y), 255};
        }
        case cmyk: {
            auto v = fetch<cmyk_t>(m_bytes);
            // Black scales the other three inks' result: c = 55 and k = 51 give 200 * 0.8 = 160.
            double k = 1 - v.k / 255.0;
            return rgba_t{toByte((255 - v.c) * k), toByte((255 - v.m) * k), toByte((255 - v.y) * k), 255};
        }
        case hsl: {
            auto v = fetch<hsl_t>(m_bytes);
            double s = v.s / 255.0, l = v.l / 255.0;
            // Chroma is greatest at half lightness and 0 at both ends, so l = 1 is white for any
            // hue. The offset l - c / 2 centres the channels on l.
            double c = (1 - std::fabs(2 * l - 1)) * s;
            return fromHue(v.h, c, l - c / 2);
        }
        case hsv: {
            auto v = fetch<hsv_t>(m_bytes);
            double s = v.s / 255.0, val = v.v / 255.0;
            // Here val is the largest channel, so the offset is val - c rather than the centred
            // one of HSL.
            double c = val * s;
            return fromHue(v.h, c, val - c);
        }
    }
    return rgba_t{0, 0, 0, 255};
}

uint32_t Color::rgbaValue() const {
    rgba_t v = toRgba();
    // Red is the lowest byte whatever the host's byte order: 1, 2, 3, 255 gives 0xFF030201.
    return uint32_t(v.r) | uint32_t(v.g) << 8 | uint32_t(v.b) << 16 | uint32_t(v.a) << 24;
}

// Compares the stored form, not the look: gray 0 and rgb 0, 0, 0 are unequal though toRgba gives
// the same for both.
bool Color::operator==(const Color& o) const {
    return m_mode == o.m_mode && std::memcmp(m_bytes, o.m_bytes, byteSize()) == 0;
}

}  // namespace utils
