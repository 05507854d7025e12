// RGBA pictures: accepted and refused sizes, the fill and pixel access, and file images in
// memory: PNG written and read back, BMP forms read, broken images refused.
#include "utils/crc.h"
#include "utils/image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

TEST(ImageTest, SizesOutsideTheLimitsGiveNoPicture) {
    struct Case {
        const char* name;
        uint32_t width, height;
        bool made;
    };
    const uint32_t side = utils::Image::kMaxSide;
    // The last case divides rounding down and adds one row, so side times that height is just
    // above kMaxPixels although neither factor is zero.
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
            // Widening before the multiplication keeps the expected count from wrapping in 32
            // bits.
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
    // Index is y * width + x, here 1 * 3 + 2 = 5.
    EXPECT_EQ(img->pixels()[5].r, 9) << "the last pixel of the second row";
    EXPECT_EQ(img->pixel(2, 1).a, 6);
    // The pixel above in the same column keeps the fill, so the write touched one row only.
    EXPECT_EQ(img->pixel(2, 0).r, 1);
}

// ---- file images in memory ----

namespace {

using Bytes = std::string;

// Builds a picture whose four channels follow different formulas, so swapped channels, shifted
// rows or a lost alpha show up in a comparison. Values wrap at 256. Pixel (3, 2) is {113, 182, 1,
// 250}: 3 * 37 + 2, 2 * 91, 3 ^ 2 and 5 * 50.
std::shared_ptr<utils::Image> sample(uint32_t w, uint32_t h) {
    auto img = utils::Image::makeImage(w, h, utils::Color::Transparent);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            img->setPixel(x, y, utils::rgba_t{uint8_t(x * 37 + y), uint8_t(y * 91), uint8_t(x ^ y), uint8_t((x + y) * 50)});
    return img;
}

bool samePixels(const utils::Image& a, const utils::Image& b) {
    // Both sides must match, not just the pixel count: 2x3 and 3x2 hold six pixels each. Equal
    // sides also keep the index into b within range below.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const auto p = a.pixels()[i], q = b.pixels()[i];
        if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
    }
    return true;
}

// Reads four bytes, highest first; the caller makes sure that at + 3 lies inside b. Each byte goes
// through uint8_t because a signed char of 0x80 or more would otherwise spread its sign over the
// upper bits.
uint32_t be32(const Bytes& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint8_t(b[at + 3]);
}

// Overwrites four existing bytes, highest first, and leaves the length of b as it is.
void putBe32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (24 - 8 * i));
}

// The PNG's chunk that starts at `at` gets its CRC again after an edit of its data.
void resealChunk(Bytes& png, size_t at) {
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC over type and data. For
    // the IHDR at 8 with 13 data bytes, the CRC covers the 17 bytes from 12 and is stored at 29.
    // The length is read from the chunk itself, so it must still be right when this is called.
    const uint32_t length = be32(png, at);
    putBe32(png, at + 8 + length, utils::algorithm::crc::crc32(png.data() + at + 4, length + 4));
}

constexpr size_t kIhdrAt = 8;  // behind the signature
// Skips the chunk's length and type. Offsets from here are 0 for the width, 4 for the height, 8
// for the depth, 9 for the colour type and 12 for interlacing.
constexpr size_t kIhdrData = kIhdrAt + 8;
// IHDR takes 12 bytes of framing and 13 of data, which puts the next chunk at 33. The edits below
// rely on the writer placing IDAT directly there.
constexpr size_t kIdatAt = kIhdrAt + 12 + 13;

// Appends the low n bytes of v, lowest first: 0x1234 with n = 2 adds 34 12.
void putLe(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(char(v >> (8 * i)));
}

// A BMP file image: file header, information header of `infoSize` bytes (the fields it has),
// then `extra` (masks or palette) and the rows as given.
Bytes bmp(int32_t w, int32_t h, uint16_t bits, uint32_t compression, const Bytes& extra, const Bytes& rows,
          uint32_t infoSize = 40, uint32_t colours = 0) {
    Bytes b = "BM";
    putLe(b, uint32_t(14 + infoSize + extra.size() + rows.size()), 4);
    putLe(b, 0, 4);
    // Where the rows start: 54 with a 40-byte header and no extra, so a palette or masks push them
    // back by their own size.
    putLe(b, uint32_t(14 + infoSize + extra.size()), 4);
    putLe(b, infoSize, 4);
    putLe(b, uint32_t(w), 4);
    // The cast keeps the bit pattern of a negative height, so -2 is stored as FE FF FF FF and
    // marks a top-down picture.
    putLe(b, uint32_t(h), 4);
    putLe(b, 1, 2);
    putLe(b, bits, 2);
    putLe(b, compression, 4);
    putLe(b, uint32_t(rows.size()), 4);
    putLe(b, 2835, 4);
    putLe(b, 2835, 4);
    putLe(b, colours, 4);
    putLe(b, 0, 4);
    // The fields above fill exactly 14 + 40 bytes. A longer header gets zeros for the rest, while
    // an infoSize under 40 would cut fields off.
    b.resize(14 + infoSize, '\0');
    return b + extra + rows;
}

// Serves masks and palettes alike. The palette word 0x00FF8000 becomes the bytes 00 80 FF 00,
// which is the stored order blue, green, red, unused.
Bytes le32s(std::initializer_list<uint32_t> words) {
    Bytes b;
    for (uint32_t w : words) putLe(b, w, 4);
    return b;
}

}  // namespace

TEST(ImageMemoryTest, PngRoundTripKeepsEveryPixelAndItsAlpha) {
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {3, 2}, {17, 5}, {64, 3}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        auto original = sample(w, h);
        const Bytes png = original->writeToMemory(".png");
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png.substr(0, 8), Bytes("\x89PNG\r\n\x1a\n", 8));
        // Starting from a 1x1 picture shows that reading replaces the size as well as the pixels.
        auto decoded = utils::Image::makeImage(1, 1, utils::Color::Transparent);
        ASSERT_EQ(decoded->readFromMemory(png.data(), png.size()), err::kOk);
        EXPECT_TRUE(samePixels(*decoded, *original));
    }
}

TEST(ImageMemoryTest, OnlyThePngExtensionWritesBytes) {
    auto img = sample(2, 2);
    const Bytes png = img->writeToMemory(".png");
    EXPECT_FALSE(png.empty());
    // The dot is optional and case does not matter, but the name must match whole: ".pngx" and "p"
    // below give nothing.
    EXPECT_EQ(img->writeToMemory("png"), png);
    EXPECT_EQ(img->writeToMemory(".PNG"), png);
    for (const char* other : {"", ".", ".bmp", ".jpg", ".pngx", "p"})
        EXPECT_TRUE(img->writeToMemory(other).empty()) << other;
}

// Every broken or refused image gives its code and leaves the picture as it was.
TEST(ImageMemoryTest, BrokenImagesLeaveThePictureUnchanged) {
    const Bytes png = sample(4, 3)->writeToMemory(".png");
    // Applies one edit to a fresh copy, so no case inherits the damage of another.
    auto edited = [&png](const std::function<void(Bytes&)>& edit) {
        Bytes b = png;
        edit(b);
        return b;
    };
    // Sets one byte of the IHDR data and renews the CRC; without that the reader would stop at
    // kIllegalChecksum and never reach the check of the field.
    auto ihdrField = [&edited](size_t offset, uint8_t value) {
        return edited([=](Bytes& b) {
            b[kIhdrData + offset] = char(value);
            resealChunk(b, kIhdrAt);
        });
    };
    // One pixel of three bytes and one byte of padding. Cutting the last byte removes only
    // padding, and the row still counts as incomplete.
    const Bytes rgb24 = bmp(1, 1, 24, 0, "", Bytes("\x01\x02\x03\x00", 4));
    struct Case {
        const char* name;
        Bytes bytes;
        SdkError code;
    };
    // Cutting 12 bytes removes exactly the empty end chunk. The width edits declare 5 or 3 where
    // the data holds rows of 4 pixels, so too little and too much data are both length errors. A
    // first data byte of 0xFF is no valid zlib header. "IDAX" is critical because its first letter
    // is a capital, so it may not be skipped. Among the palettes, 3 colours exceed the 2 that one
    // bit can select, 256 colours need 1024 bytes where 8 are given, and index 5 lies past 2
    // entries.
    const Case cases[] = {
        {"empty", "", err::kIllegalParam},
        {"neither PNG nor BMP", "GIF89a....", err::kParserFailed},
        {"PNG signature only", png.substr(0, 8), err::kIllegalLength},
        {"PNG cut in its data", png.substr(0, png.size() - 20), err::kIllegalLength},
        {"PNG without its end chunk", png.substr(0, png.size() - 12), err::kIllegalLength},
        {"PNG chunk CRC wrong", edited([](Bytes& b) { b[kIhdrData] ^= 1; }), err::kIllegalChecksum},
        {"PNG chunk longer than the file", edited([](Bytes& b) { putBe32(b, kIdatAt, 0x7FFFFFF0u); }), err::kIllegalLength},
        {"PNG zero width", edited([](Bytes& b) { putBe32(b, kIhdrData, 0); resealChunk(b, kIhdrAt); }), err::kOutOfRange},
        {"PNG side too long", edited([](Bytes& b) { putBe32(b, kIhdrData, utils::Image::kMaxSide + 1); resealChunk(b, kIhdrAt); }),
         err::kOutOfRange},
        {"PNG depth 3", ihdrField(8, 3), err::kParserFailed},
        {"PNG colour type 5", ihdrField(9, 5), err::kParserFailed},
        {"PNG interlaced", ihdrField(12, 1), err::kNotSupportedContent},
        {"PNG wider than its data", edited([](Bytes& b) { putBe32(b, kIhdrData, 5); resealChunk(b, kIhdrAt); }),
         err::kIllegalLength},
        {"PNG narrower than its data", edited([](Bytes& b) { putBe32(b, kIhdrData, 3); resealChunk(b, kIhdrAt); }),
         err::kIllegalLength},
        {"PNG data not deflate", edited([](Bytes& b) { b[kIdatAt + 8] = char(0xFF); resealChunk(b, kIdatAt); }),
         err::kParserFailed},
        {"PNG unknown critical chunk", edited([](Bytes& b) { std::memcpy(&b[kIdatAt + 4], "IDAX", 4); resealChunk(b, kIdatAt); }),
         err::kNotSupportedContent},
        {"BMP cut in its rows", rgb24.substr(0, rgb24.size() - 1), err::kIllegalLength},
        {"BMP header size unknown", bmp(1, 1, 24, 0, "", Bytes(4, '\0'), 64), err::kNotSupportedContent},
        {"BMP run-length coded", bmp(1, 1, 8, 1, Bytes(1024, '\0'), Bytes(4, '\0')), err::kNotSupportedContent},
        {"BMP zero width", bmp(0, 1, 24, 0, "", Bytes(4, '\0')), err::kParserFailed},
        {"BMP too high", bmp(1, int32_t(utils::Image::kMaxSide + 1), 24, 0, "", Bytes(4, '\0')), err::kOutOfRange},
        {"BMP 7 bits", bmp(1, 1, 7, 0, "", Bytes(4, '\0')), err::kParserFailed},
        {"BMP more colours than its bits hold", bmp(1, 1, 1, 0, Bytes(12, '\0'), Bytes(4, '\0'), 40, 3), err::kParserFailed},
        {"BMP palette cut", bmp(1, 1, 8, 0, Bytes(8, '\0'), "", 40, 256), err::kIllegalLength},
        {"BMP index past its palette", bmp(1, 1, 8, 0, Bytes(8, '\0'), Bytes("\x05\0\0\0", 4), 40, 2), err::kParserFailed},
    };
    for (const Case& c : cases) {
        auto img = sample(2, 2);
        // Copied before the read, so a decode that fails halfway after changing size or pixels is
        // noticed.
        const auto before = *img;
        EXPECT_EQ(img->readFromMemory(c.bytes.data(), c.bytes.size()), c.code) << c.name;
        EXPECT_TRUE(samePixels(*img, before)) << c.name;
    }
    auto img = sample(2, 2);
    // A null pointer is refused by its own check, even with a length that is not zero.
    EXPECT_EQ(img->readFromMemory(nullptr, 10), err::kIllegalParam);
}

// BMP forms written byte by byte: rows bottom-up unless the height is negative, padded to four
// bytes, blue before green before red.
TEST(ImageMemoryTest, BmpFormsDecode) {
    using utils::rgba_t;
    struct Case {
        const char* name;
        Bytes bytes;
        uint32_t width, height;
        std::vector<rgba_t> pixels;  // rows from the top
    };
    const Bytes palette2 = le32s({0x00000000, 0x00FF8000});  // black, then r=FF g=80 b=00
    // Two 24-bit pixels take 6 bytes plus 2 of padding, and the first stored row ends up as the
    // lower one. In 5-5-5, 0x7C00 is red 31, scaled to 255; in 5-6-5, 0x07E0 is green 63, also
    // 255. Packed indices start at the high bits: 0xA0 gives 1, 0, 1 at one bit each, and 0x10
    // gives 1, 0 at four. A colour count of 0 means the full palette, hence 2 + 14 entries for
    // four bits.
    const Case cases[] = {
        {"24 bits, bottom-up, padded rows", bmp(2, 2, 24, 0, "", Bytes("\x03\x02\x01\x06\x05\x04\0\0" "\x30\x20\x10\x60\x50\x40\0\0", 16)), 2, 2,
         {{0x10, 0x20, 0x30, 255}, {0x40, 0x50, 0x60, 255}, {1, 2, 3, 255}, {4, 5, 6, 255}}},
        {"24 bits, top-down", bmp(1, -2, 24, 0, "", Bytes("\x03\x02\x01\0" "\x06\x05\x04\0", 8)), 1, 2,
         {{1, 2, 3, 255}, {4, 5, 6, 255}}},
        {"32 bits uncompressed: the fourth byte unused", bmp(1, 1, 32, 0, "", Bytes("\x03\x02\x01\x00", 4)), 1, 1,
         {{1, 2, 3, 255}}},
        {"32 bits with masks and alpha (long header)",
         [] {
             Bytes b = bmp(1, 1, 32, 3, "", Bytes("\x11\x22\x33\x44", 4), 108);
             // Masks inside the header: red, green, blue, alpha.
             const Bytes masks = le32s({0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000});
             // The masks start at byte 54, right behind the first 40 header bytes. Replacing 16
             // bytes with 16 keeps the row offset valid. The pixel reads as 0x44332211, so the red
             // mask picks 0x11 and the alpha mask 0x44.
             b.replace(14 + 40, 16, masks);
             return b;
         }(),
         1, 1, {{0x11, 0x22, 0x33, 0x44}}},
        {"16 bits 5-5-5", bmp(2, 1, 16, 0, "", Bytes("\x00\x7C\x1F\x00", 4)), 2, 1,
         {{255, 0, 0, 255}, {0, 0, 255, 255}}},
        {"16 bits 5-6-5 masks behind a short header", bmp(1, 1, 16, 3, le32s({0xF800, 0x07E0, 0x001F}), Bytes("\xE0\x07\0\0", 4)), 1, 1,
         {{0, 255, 0, 255}}},
        {"1 bit, two colours", bmp(3, 1, 1, 0, palette2, Bytes("\xA0\0\0\0", 4), 40, 2), 3, 1,
         {{0xFF, 0x80, 0, 255}, {0, 0, 0, 255}, {0xFF, 0x80, 0, 255}}},
        {"4 bits, full palette", bmp(2, 1, 4, 0, le32s({0, 0x000000FF}) + Bytes(14 * 4, '\0'), Bytes("\x10\0\0\0", 4)), 2, 1,
         {{0, 0, 0xFF, 255}, {0, 0, 0, 255}}},
        {"8 bits", bmp(1, 1, 8, 0, le32s({0, 0, 0x00123456}), Bytes("\x02\0\0\0", 4), 40, 3), 1, 1,
         {{0x12, 0x34, 0x56, 255}}},
    };
    for (const Case& c : cases) {
        auto img = utils::Image::makeImage(1, 1, utils::Color::Transparent);
        ASSERT_EQ(img->readFromMemory(c.bytes.data(), c.bytes.size()), err::kOk) << c.name;
        // These stop the test on a wrong size, before the loop indexes pixels that might not be
        // there.
        ASSERT_EQ(img->width(), c.width) << c.name;
        ASSERT_EQ(img->height(), c.height) << c.name;
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            const rgba_t p = img->pixels()[i], q = c.pixels[i];
            // Channels are printed as int because a uint8_t would be streamed as a character.
            EXPECT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a)
                << c.name << " pixel " << i << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a);
        }
    }
}
