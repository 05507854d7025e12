// A colour in one of seven modes, kept as the raw bytes of that mode's value type, with
// its conversion to a packed 32-bit RGBA value for display.
#pragma once

#include <cstddef>
#include <cstdint>

namespace utils {

enum color_modes : uint8_t {
    gray = 1,
    rgb = 2,
    rgba = 3,
    cmy = 4,
    cmyk = 5,
    hsl = 6,
    hsv = 7,
};

#pragma pack(push, 1)
struct rgb_t { uint8_t r, g, b; };
struct rgba_t { uint8_t r, g, b, a; };
struct cmy_t { uint8_t c, m, y; };
struct cmyk_t { uint8_t c, m, y, k; };
// Hue in degrees 0-359 (little-endian); saturation and lightness/value 0-255.
struct hsl_t { uint16_t h; uint8_t s, l; };
struct hsv_t { uint16_t h; uint8_t s, v; };
#pragma pack(pop)
static_assert(sizeof(rgb_t) == 3 && sizeof(rgba_t) == 4 && sizeof(cmy_t) == 3 && sizeof(cmyk_t) == 4 &&
              sizeof(hsl_t) == 4 && sizeof(hsv_t) == 4, "colour value types are stored byte for byte");

class Color {
public:
    static constexpr size_t kMaxBytes = 4;

    // Opaque black.
    Color() : Color(rgba_t{0, 0, 0, 255}) {}
    // The colour of mode made of the first min(n, byteSize(mode)) bytes; missing bytes are 0.
    // An unknown mode gives opaque black.
    Color(color_modes mode, const uint8_t* bytes, size_t n);
    explicit Color(uint8_t grayLevel);
    Color(rgb_t v);
    Color(rgba_t v);
    Color(cmy_t v);
    Color(cmyk_t v);
    Color(hsl_t v);
    Color(hsv_t v);

    // Bytes of the value type of a mode (1, 3, 4, 3, 4, 4, 4), 0 for an unknown mode.
    static size_t byteSize(color_modes mode);

    color_modes mode() const { return m_mode; }
    const uint8_t* bytes() const { return m_bytes; }
    size_t byteSize() const { return byteSize(m_mode); }

    rgba_t toRgba() const;
    // r | g << 8 | b << 16 | a << 24.
    uint32_t rgbaValue() const;

    bool operator==(const Color& o) const;
    bool operator!=(const Color& o) const { return !(*this == o); }

    static const Color Black;
    static const Color Transparent;

private:
    color_modes m_mode;
    uint8_t m_bytes[kMaxBytes] = {0, 0, 0, 0};
};

}  // namespace utils
