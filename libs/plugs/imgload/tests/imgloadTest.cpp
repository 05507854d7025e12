// The picture importer, loaded with dlopen: every listed format decodes through the shape
// library's codecs; missing, broken and oversized files give codes.
#include "shape/imageEntity.h"
#include "shape/pictureCodec.h"
#include "shape/shapeMgr.h"
#include "testing/importerTest.h"
#include "utils/crc.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// CPU time of the whole process: what reading a picture costs, which other load on the machine
// does not stretch as it stretches the wall clock. The whole process, not the calling thread:
// the codecs may hand part of the decoding to worker threads of their own.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Each row ramps from 0 at the left edge to 255 at the right: with 64 columns, column 1 gets 255 /
// 63 = 4. Dividing by w - 1 needs a width of at least 2.
GreyImage gradient(uint32_t w, uint32_t h) {
    GreyImage g;
    g.width = w;
    g.height = h;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) g.pixels.push_back(uint8_t((x * 255) / (w - 1)));
    }
    return g;
}

// Each cast keeps the low 8 bits of its shift, so 100000 (0x000186A0) becomes the bytes 00 01 86
// A0.
std::string bigEndian(uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The length counts the data alone, while the checksum covers type and data together, as the PNG
// format demands.
std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return bigEndian(uint32_t(data.size())) + body + bigEndian(utils::algorithm::crc::crc32(body.data(), body.size()));
}

class ImageImport : public testing_plugins::ImporterTest {
protected:
    ImageImport() : ImporterTest("libimgload.so") {}
};

}  // namespace

TEST_F(ImageImport, Descriptor) {
    expectDescriptor(2, "image importer", "1.0.2627", "Standard image file import pluginInterface");
    const auto* types = importer->supporttedFileTypes();
    ASSERT_EQ(types->size(), 6u);
    EXPECT_EQ((*types)[0], FileExtension("*.jpg;*.jpe;*.jpeg", "JPEG files"));
    EXPECT_EQ((*types)[5], FileExtension("*.tiff;*.tif", "Tagged image file format"));
}

// Only the size of the decoded picture is compared, not its pixels, so lossy formats pass as well.
TEST_F(ImageImport, EveryListedFormat) {
    const GreyImage picture = gradient(64, 48);
    for (const char* ext : {".jpg", ".jp2", ".bmp", ".png", ".webp", ".tiff"}) {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(PictureCodec::encode(picture, ext, bytes), 0u) << ext;
        const std::string path = files.write(std::string("picture") + ext, std::string(bytes.begin(), bytes.end()));
        // Starts at a value other than 0, so the check below proves that the parser itself writes
        // the success code.
        SdkError e = 1;
        auto shape = std::dynamic_pointer_cast<ImageEntity>(importer->parser(path, "", nullptr, e));
        ASSERT_EQ(e, 0u) << ext;
        ASSERT_TRUE(shape) << ext;
        EXPECT_EQ(shape->name, "new shape");
        EXPECT_EQ(shape->filePath(), path);
        EXPECT_EQ(shape->originalImage().width, 64u) << ext;
        EXPECT_EQ(shape->originalImage().height, 48u) << ext;
    }
}

TEST_F(ImageImport, TargetsAndFailures) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PictureCodec::encode(gradient(8, 8), ".png", bytes), 0u);
    const std::string first = files.write("a.png", std::string(bytes.begin(), bytes.end()));
    // The same bytes under another name: the change expected later can come only from the
    // differing path, not from the contents.
    const std::string second = files.write("b.png", std::string(bytes.begin(), bytes.end()));
    SdkError e = 1;
    auto target = std::dynamic_pointer_cast<ImageEntity>(importer->parser(first, "", nullptr, e));
    ASSERT_TRUE(target);
    // Settles the change flags raised by the first load; otherwise the next import could not show
    // that it raises none.
    target->generateLogicPath();
    ASSERT_FALSE(target->isChanged());

    EXPECT_EQ(importer->parser(first, "", target, e), target) << "the same file again";
    EXPECT_EQ(e, 0u);
    EXPECT_FALSE(target->isChanged()) << "no change is raised for the same file";

    EXPECT_EQ(importer->parser(second, "", target, e), target);
    EXPECT_EQ(target->filePath(), second);
    EXPECT_TRUE(target->isChanged());
    EXPECT_TRUE(target->isPathChanged());

    struct Case {
        const char* name;
        std::string path;
        SdkError code;
    };
    const std::string png = "\x89PNG\r\n\x1a\n";
    // A header that asks for 100000 x 100000 pixels, which the codecs refuse before allocating.
    const std::string huge = png + pngChunk("IHDR", bigEndian(100000) + bigEndian(100000) + std::string("\x08\x00\x00\x00\x00", 5)) +
                             pngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", "");
    // The truncated file keeps 40 bytes: the signature takes 8 and the IHDR chunk 25, so the cut
    // falls 7 bytes into the next chunk, before any of its data.
    const Case cases[] = {
        {"missing file", files.file("missing.png"), err::kNotFound},
        {"a folder", files.file(""), err::kNotFound},
        {"no picture", files.write("text.png", "plain text"), err::kParserFailed},
        {"truncated", files.write("cut.png", std::string(bytes.begin(), bytes.begin() + 40)), err::kParserFailed},
        {"oversized", files.write("huge.png", huge), err::kParserFailed},
    };
    for (const Case& c : cases) {
        const double start = processCpuSeconds();
        // Cleared for each case, so that a code left by the case before cannot satisfy the check.
        e = 0;
        EXPECT_EQ(importer->parser(c.path, "", target, e), nullptr) << c.name;
        EXPECT_EQ(e, c.code) << c.name;
        EXPECT_EQ(target->filePath(), second) << c.name << ": the target stays as it was";
        EXPECT_LT(processCpuSeconds() - start, 3.0) << c.name;
        // The same path without a target takes the branch that creates a shape, and that new shape
        // must not be returned after a failure.
        EXPECT_EQ(importer->parser(c.path, "", nullptr, e), nullptr) << c.name;
    }
    auto notAPicture = ShapeMgr::instance()->createShape(kShapeCircle, "c");
    // The path is that of a good picture, so the code can only stem from the shape's type.
    EXPECT_EQ(importer->parser(first, "", notAPicture, e), nullptr);
    EXPECT_EQ(e, err::kIllegalShapeType);
}
