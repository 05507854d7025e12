// The importer's result against gerbv's rendering of the same file: the area the outlines
// cover and the size of the rectangle around them agree within 0.5 %. gerbv renders each
// file to an antialiased picture (white on black, no border), whose grey levels give the
// covered area and whose size gives the bounds. Skipped where gerbv is not installed; its
// example files are taken from where the Debian package puts them, and files written here
// cover what the examples leave out.
#include "gerberTestSupport.h"
#include "shape/pictureCodec.h"
#include "testing/gerbv.h"
#include "testing/importerTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kExamples = "/usr/share/doc/gerbv/examples";
// gerbv draws thin lines a little thin unless they are several pixels wide: files are
// rendered at up to kDpi pixels to the inch, the picture's longer side kept to kPixels.
constexpr double kDpi = 2000;
constexpr double kPixels = 8000;

struct Measure {
    double area = 0;
    // The rectangle around the covered pixels (mm, from the picture's lower left corner).
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

// Runs gerbv on file, rendering the whole image without a border to png; false when it fails.
bool render(const std::string& file, const std::string& png, double dpi) {
    char resolution[32];
    std::snprintf(resolution, sizeof resolution, "%.3f", dpi);
    return testing_plugins::runGerbv(
        {"-x", "png", "-a", "-B", "0", "-D", resolution, "-b", "#000000", "-f", "#FFFFFFFF", "-o", png, file},
        true);
}

// gerbv's area and bounds of file. gerbv's own bounds may reach past what it draws (it
// widens regions by the current aperture), so the bounds are those of the covered pixels.
bool gerbvMeasure(const std::string& file, const std::string& png, double dpi, Measure& m) {
    if (!render(file, png, dpi)) return false;
    GreyImage picture;
    if (PictureCodec::readFile(png, picture) != 0 || picture.empty()) return false;
    const double pixel = 25.4 / dpi;
    uint64_t covered = 0;
    for (uint32_t row = 0; row < picture.height; ++row) {
        const uint8_t* line = &picture.pixels[size_t(row) * picture.width];
        for (uint32_t column = 0; column < picture.width; ++column) {
            covered += line[column];
            if (line[column] < 128) continue;
            const double x = (column + 0.5) * pixel, y = (picture.height - row - 0.5) * pixel;
            m.x0 = std::min(m.x0, x), m.x1 = std::max(m.x1, x);
            m.y0 = std::min(m.y0, y), m.y1 = std::max(m.y1, y);
        }
    }
    m.area = covered / 255.0 * pixel * pixel;
    return true;
}

// One file per case, so that ctest runs them side by side.
class GerbvComparison : public testing_plugins::ImporterTest, public ::testing::WithParamInterface<std::string> {
protected:
    GerbvComparison() : ImporterTest("libgerberload.so") {}

    void SetUp() override {
        if (!testing_plugins::gerbvInstalled()) GTEST_SKIP() << "gerbv is not installed";
        if (!std::filesystem::exists(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
        ImporterTest::SetUp();
    }
};

std::vector<std::string> examples() {
    // Left out: polarity/6_vbat.gbr (a negative image: gerbv fills a background of its own
    // bounds), protel-pnp/SE_SG_IF_V2.GTL and Mentor-BoardStation/artwork_1.grb (1.1 % apart:
    // gerbv renders their many small pads a few percent off their size, e.g. the 460
    // 0.6 x 0.7 mm pads of artwork_1 come out 3 % small).
    const char* names[] = {
        "am-test/am-test.gbx",        "amacro-ref/1.grb",     "cslk/cslk.gbx",
        "dan/top.gbx",                "dan/top_sr.gbx",       "eaglecad1/top-cop.gbx",
        "jj/l1-2.grb",                "nollezappare/EtchLayer2Bottom.gdo",
        "thermal/dsp.GP1",            "hellboard/hellboard.front.gbr",
    };
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(std::string(kExamples) + "/" + name);
    return paths;
}

std::vector<std::string> generated() {
    std::vector<std::string> paths;
    for (const char* name : {"strokes", "apertures", "macros", "polarity", "quadrant"})
        paths.push_back(std::string(GERBER_TEST_FILES) + "/" + name + ".gbr");
    return paths;
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace

TEST_P(GerbvComparison, AreaAndBounds) {
    const std::string& file = GetParam();
    SdkError e = 1;
    auto shape = importer->parser(file, "", nullptr, e);
    ASSERT_EQ(e, 0u);
    auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
    ASSERT_TRUE(group);
    const PathsF2d outlines = gerber_test::outlinesOf(*group);
    const RectF2d bounds = gerber_test::boundsOf(outlines);
    ASSERT_FALSE(bounds.isEmpty());
    const double dpi = std::min(kDpi, kPixels * 25.4 / std::max(bounds.width, bounds.height));
    Measure reference;
    ASSERT_TRUE(gerbvMeasure(file, files.file("render.png"), dpi, reference));
    // The covered pixels' centres lie within a pixel of the true bounds.
    const double pixel = 25.4 / dpi;
    EXPECT_NEAR(gerber_test::areaOf(outlines), reference.area, 0.005 * reference.area) << "area";
    EXPECT_NEAR(bounds.width, reference.x1 - reference.x0, std::max(0.005 * bounds.width, 2 * pixel)) << "width";
    EXPECT_NEAR(bounds.height, reference.y1 - reference.y0, std::max(0.005 * bounds.height, 2 * pixel)) << "height";
}

INSTANTIATE_TEST_SUITE_P(Examples, GerbvComparison, ::testing::ValuesIn(examples()), caseName);
INSTANTIATE_TEST_SUITE_P(Generated, GerbvComparison, ::testing::ValuesIn(generated()), caseName);

// A layer from Eagle that draws its board frame with the circle aperture of size 0: the frame
// comes as one closed hairline (no area), and the pads and thermals beside it cover what gerbv
// renders of the same file without the frame.
class RealFileAgainstGerbv : public testing_plugins::ImporterTest {
protected:
    RealFileAgainstGerbv() : ImporterTest("libgerberload.so") {}
};

TEST_F(RealFileAgainstGerbv, EagleFrameOfSizeZeroIsAHairline) {
    const std::string file = std::string(GERBER_TEST_FILES) + "/real/eagle-supply-layer.gbr";
    SdkError e = 1;
    auto group = std::dynamic_pointer_cast<GroupEntity>(importer->parser(file, "", nullptr, e));
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(group);
    PathsF2d areas;
    size_t frames = 0;
    for (const auto& shape : group->getShapes()) {
        auto polyline = std::dynamic_pointer_cast<PolylineEntity>(shape);
        if (!polyline || polyline->paths().empty()) continue;
        const PathsF2d& paths = polyline->paths();
        // The frame (inches, 2.4 digits) is the only shape that reaches the board's corner.
        if (std::fabs(gerber_test::boundsOf(paths).x - 0.0181 * 25.4) >= 1e-3) {
            areas.insert(areas.end(), paths.begin(), paths.end());
            continue;
        }
        ++frames;
        double length = 0;
        for (const PathF2d& piece : paths) {
            for (size_t k = 1; k < piece.size(); ++k)
                length += std::hypot(piece[k].x - piece[k - 1].x, piece[k].y - piece[k - 1].y);
        }
        EXPECT_NEAR(length, 4 * 0.55 * 25.4, 1e-3) << "the frame is drawn once, as a line";
        EXPECT_EQ(paths.front().front(), paths.back().back()) << "all the way round";
        EXPECT_FALSE(polyline->canFill()) << "a line, not an outline to fill";
    }
    EXPECT_EQ(frames, 1u);
    ASSERT_EQ(areas.size(), 2u) << "two pads, each with its thermal";

    if (!testing_plugins::gerbvInstalled()) GTEST_SKIP() << "gerbv is not installed";
    // gerbv draws the frame a pixel wide; without it, its picture holds only the pads.
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    const size_t from = text.find("D10*\n"), to = text.find("D11*\n");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    text.erase(from, to - from);
    const double dpi = 2000;
    Measure reference;
    ASSERT_TRUE(gerbvMeasure(files.write("pads.gbr", text), files.file("render.png"), dpi, reference));
    EXPECT_NEAR(gerber_test::areaOf(areas), reference.area, 0.005 * reference.area);
}
