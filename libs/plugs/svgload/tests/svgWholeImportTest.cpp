// A whole drawing through the plug-in, compared with the shapes it made when this test was
// written, segment for segment and point for point: paths of every command, absolute and
// relative, the basic shapes, nested groups with transforms, an inner viewport. A change made
// for speed or memory must leave every shape as it was.
#include "testing/importerTest.h"
#include "testing/shapeDigest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SvgWholeImport : public testing_plugins::ImporterTest {
protected:
    SvgWholeImport() : ImporterTest("libsvgload.so") {}
};

std::string num(int n, int scale) { return std::to_string(n / scale) + "." + std::to_string(n % scale); }

std::string drawing() {
    std::string s =
        "<svg xmlns='http://www.w3.org/2000/svg' width='210mm' height='297mm' viewBox='0 0 840 1188'>\n";
    constexpr int kCells = 600;
    for (int n = 0; n < kCells; ++n) {
        const int x = (n % 30) * 28, y = (n / 30) * 28;
        const std::string at = num(x * 10 + n % 7, 10) + "," + num(y * 10 + n % 3, 10);
        switch (n % 8) {
            case 0:  // straight runs, closed, with a second subpath drawn on after the close
                s += "<path d='M" + at + " L" + std::to_string(x + 20) + " " + std::to_string(y) + " h-3.5 v12.25 H" +
                     std::to_string(x) + " V" + std::to_string(y + 4) + " z l2,2 l3 0 3,3 Z m1 1 l1 1'/>\n";
                break;
            case 1:  // curves of every kind, relative
                s += "<path d='m" + at + " c2,-4 6,-4 8,0 s6,4 8,0 q4,-6 8,0 t8,0 t4,4 Q" + std::to_string(x + 10) +
                     " " + std::to_string(y + 20) + " " + std::to_string(x) + " " + std::to_string(y + 10) + "z'/>\n";
                break;
            case 2:  // arcs: large, small, turned, degenerate radii, to its own start
                s += "<path d='M" + at + " a6 4 30 1 0 10 5 A3 3 0 0 1 " + std::to_string(x + 4) + " " +
                     std::to_string(y + 18) + " a0 5 0 0 1 3 3 a5 5 0 0 1 0 0 a2e0 1.5 -45 0 0 -4 -4z'/>\n";
                break;
            case 3:
                s += "<rect x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" + num(150 + n % 90, 10) +
                     "' height='11'" + (n % 16 == 3 ? " rx='2' ry='1.5'" : "") + "/>\n";
                break;
            case 4:
                s += "<circle cx='" + std::to_string(x + 10) + "' cy='" + std::to_string(y + 10) + "' r='" +
                     num(50 + n % 40, 10) + "'/><ellipse cx='" + std::to_string(x + 5) + "' cy='" +
                     std::to_string(y + 5) + "' rx='4' ry='2.5'/>\n";
                break;
            case 5:
                s += "<line x1='" + std::to_string(x) + "' y1='" + std::to_string(y) + "' x2='" +
                     std::to_string(x + 17) + "' y2='" + std::to_string(y + 9) + "'/><polyline points='" + at + " " +
                     std::to_string(x + 5) + "," + std::to_string(y + 9) + " " + std::to_string(x + 12) + "," +
                     std::to_string(y + 2) + "'/>\n";
                break;
            case 6:
                s += "<polygon points='" + at + " " + std::to_string(x + 20) + "," + std::to_string(y + 3) + " " +
                     std::to_string(x + 9) + "," + std::to_string(y + 21) + "'/>\n";
                break;
            default:  // groups with transforms, an inner viewport
                s += "<g transform='translate(" + std::to_string(x) + " " + std::to_string(y) +
                     ") rotate(15) scale(1.25 0.8)'><g transform='matrix(1 0.2 -0.1 1 3 4) skewX(10)'>"
                     "<path d='M0 0 C5 -5 10 5 15 0 L15 10 Z'/></g><svg x='2' y='2' width='10' height='10' "
                     "viewBox='0 0 100 50'><rect width='100' height='50'/><path d='M10 10 l80 30'/></svg></g>\n";
                break;
        }
    }
    // One long subpath, as an outline traced from a bitmap gives.
    s += "<path d='M0 1100";
    for (int i = 1; i <= 4000; ++i) s += " L" + num(i * 21 % 8400, 10) + " " + num(11000 + (i * 37) % 700, 10);
    s += "'/>\n</svg>\n";
    return s;
}

}  // namespace

TEST_F(SvgWholeImport, MakesTheShapesItMadeBefore) {
    SdkError e = 1;
    auto shape = importer->parser(files.write("drawing.svg", drawing()), "", nullptr, e);
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(shape);
    testing_plugins::ShapeDigest digest;
    digest.add(*shape);
    EXPECT_EQ(digest.shapes(), 902u);
    EXPECT_EQ(digest.points(), 37316u);
    EXPECT_EQ(digest.value(), 12132286368734728338ull);
}
