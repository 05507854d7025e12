// A whole layer through the plug-in, compared with the shapes it made when this test was
// written, point for point: rows of pads of four aperture kinds, traces between them, an arc,
// a region, and a clear flash that cuts the pads under it. A change made for speed or memory
// must leave every shape as it was.
#include "testing/importerTest.h"
#include "testing/shapeDigest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GerberWholeImport : public testing_plugins::ImporterTest {
protected:
    GerberWholeImport() : ImporterTest("libgerberload.so") {}
};

std::string padLayer() {
    std::string s =
        "G04 pads, traces, an arc, a region and a clear flash*\n%FSLAX35Y35*%\n%MOMM*%\n"
        "%ADD10C,0.60000*%\n%ADD11R,0.80000X0.50000*%\n%ADD12O,1.00000X0.50000*%\n"
        "%ADD13P,0.90000X8X22.5*%\n%ADD14C,0.20000*%\n%ADD15C,2.00000*%\n";
    constexpr int kColumns = 60, kFlashes = 3000;
    for (int n = 0; n < kFlashes; ++n) {
        const long x = long(n % kColumns) * 127000, y = long(n / kColumns) * 127000;
        if (n % 8 == 0) s += "D" + std::to_string(10 + (n / 8) % 4) + "*\n";
        s += "X" + std::to_string(x) + "Y" + std::to_string(y) + "D03*\n";
        if (n % 50 == 49) {
            s += "D14*\nX" + std::to_string(x) + "Y" + std::to_string(y + 63500) + "D02*\nX" +
                 std::to_string(x - 127000 * 20) + "D01*\n";
        }
    }
    s += "D14*\nG75*\nX0Y-500000D02*\nG03X1000000Y-500000I500000J0D01*\nG01*\n";
    s += "G36*\nX2000000Y-200000D02*\nX2600000Y-200000D01*\nX2600000Y-900000D01*\nX2000000Y-200000D01*\nG37*\n";
    s += "%LPC*%\nD15*\nX254000Y254000D03*\n%LPD*%\nM02*\n";
    return s;
}

}  // namespace

TEST_F(GerberWholeImport, MakesTheShapesItMadeBefore) {
    SdkError e = 1;
    auto shape = importer->parser(files.write("pads.gbr", padLayer()), "", nullptr, e);
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(shape);
    testing_plugins::ShapeDigest digest;
    digest.add(*shape);
    EXPECT_EQ(digest.shapes(), 3063u);
    EXPECT_EQ(digest.points(), 214665u);
    EXPECT_EQ(digest.value(), 489034097916987846ull);
}
