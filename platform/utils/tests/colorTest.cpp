// Colour modes: byte sizes, raw-byte construction and conversion to packed RGBA.
#include "utils/color.h"

#include <gtest/gtest.h>

// Builds colours in several modes and checks their byte size and packed RGBA value from one table.
// The second test builds colours from raw byte arrays that are longer or shorter than the mode
// needs, and compares them with typed values.
TEST(ColorTest, ModesConvertToPackedRgba) {
    struct Case {
        const char* name;
        utils::Color color;
        size_t bytes;
        uint32_t rgba;  // r | g << 8 | b << 16 | a << 24
    };
    // Modes without alpha come out opaque. For rgb {1, 2, 3} that is 1 | 2 << 8 | 3 << 16 | 255 <<
    // 24 = 0xFF030201; cmy {255, 0, 255} inverts to 0, 255, 0.
    const Case cases[] = {
        {"gray", utils::Color(uint8_t(0x80)), 1, 0xFF808080},
        {"rgb", utils::Color(utils::rgb_t{1, 2, 3}), 3, 0xFF030201},
        {"rgba", utils::Color(utils::rgba_t{1, 2, 3, 4}), 4, 0x04030201},
        {"cmy", utils::Color(utils::cmy_t{255, 0, 255}), 3, 0xFF00FF00},
        {"cmyk full black", utils::Color(utils::cmyk_t{0, 0, 0, 255}), 4, 0xFF000000},
        {"hsl unsaturated is gray", utils::Color(utils::hsl_t{120, 0, 255}), 4, 0xFFFFFFFF},
        {"hsv pure green", utils::Color(utils::hsv_t{120, 255, 255}), 4, 0xFF00FF00},
        {"hsv pure blue", utils::Color(utils::hsv_t{240, 255, 255}), 4, 0xFFFF0000},
        {"black", utils::Color::Black, 4, 0xFF000000},
        {"transparent", utils::Color::Transparent, 4, 0x00000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.byteSize(), c.bytes) << c.name;
        EXPECT_EQ(c.color.rgbaValue(), c.rgba) << c.name;
    }
    // A number outside the known modes has size 0.
    EXPECT_EQ(utils::Color::byteSize(static_cast<utils::color_modes>(9)), 0u);
}

TEST(ColorTest, RawBytesFillTheModeValueAndMissingBytesAreZero) {
    const uint8_t bytes[] = {10, 20, 30, 40, 50};
    // Five bytes for a three-byte mode: 40 and 50 are ignored.
    utils::Color rgb(utils::rgb, bytes, 5);
    EXPECT_EQ(rgb, utils::Color(utils::rgb_t{10, 20, 30}));
    utils::Color shortRgba(utils::rgba, bytes, 2);
    EXPECT_EQ(shortRgba, utils::Color(utils::rgba_t{10, 20, 0, 0}));
    EXPECT_NE(utils::Color(utils::rgba, bytes, 4), utils::Color(utils::cmyk, bytes, 4)) << "the mode is part of the colour";
}
