// RGBA pictures: accepted and refused sizes, the fill and pixel access.
#include "utils/image.h"

#include <gtest/gtest.h>

TEST(ImageTest, SizesOutsideTheLimitsGiveNoPicture) {
    struct Case {
        const char* name;
        uint32_t width, height;
        bool made;
    };
    const uint32_t side = utils::Image::kMaxSide;
    const Case cases[] = {
        {"one pixel", 1, 1, true},
        {"longest side", side, 1, true},
        {"zero width", 0, 5, false},
        {"zero height", 5, 0, false},
        {"side too long", side + 1, 1, false},
        {"too many pixels", side, uint32_t(utils::Image::kMaxPixels / side) + 1, false},
    };
    for (const Case& c : cases) {
        auto img = utils::Image::makeImage(c.width, c.height, utils::Color::Transparent);
        EXPECT_EQ(img != nullptr, c.made) << c.name;
        if (img) {
            EXPECT_EQ(img->width(), c.width) << c.name;
            EXPECT_EQ(img->height(), c.height) << c.name;
            EXPECT_EQ(img->pixels().size(), size_t(c.width) * c.height) << c.name;
        }
    }
}

TEST(ImageTest, FillAndPixelsAreRowsFromTheTop) {
    auto img = utils::Image::makeImage(3, 2, utils::Color(utils::rgba_t{1, 2, 3, 4}));
    ASSERT_TRUE(img);
    for (const auto& p : img->pixels()) {
        EXPECT_EQ(p.r, 1);
        EXPECT_EQ(p.a, 4);
    }
    img->setPixel(2, 1, utils::rgba_t{9, 8, 7, 6});
    EXPECT_EQ(img->pixels()[5].r, 9) << "the last pixel of the second row";
    EXPECT_EQ(img->pixel(2, 1).a, 6);
    EXPECT_EQ(img->pixel(2, 0).r, 1);
}
