// The Gerber reader: statements, number formats and units, and what the plotter's
// operations leave, worked out by hand (millimetres).
#include "gerberload/gerberInterpreter.h"
#include "gerberload/gerberScanner.h"
#include "gerberTestSupport.h"
#include "shape/pathOperation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// CPU time of the calling thread: what the reading costs, which other load on the machine does
// not stretch as it stretches the wall clock.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using gerber_test::areaOf;
using gerber_test::boundsOf;

struct Result {
    SdkError error = 0;
    PathsF2d outlines;
    PointF2d current;
};

Result read(const std::string& text, size_t maxPoints = GerberInterpreter::kMaxPoints) {
    GerberInterpreter in(maxPoints);
    Result r;
    r.error = in.run(text);
    r.current = in.currentPoint();
    if (!r.error) r.error = in.finish(r.outlines);
    return r;
}

// Millimetres, four decimals.
const std::string kMm = "%FSLAX34Y34*%%MOMM*%";

}  // namespace

TEST(GerberScanner, Statements) {
    using Kind = GerberScanner::Kind;
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<Kind, std::string>> statements;
    };
    const Case cases[] = {
        {"blocks of one line", "X1Y2D01*X3D01*", {{Kind::Data, "X1Y2D01"}, {Kind::Data, "X3D01"}}},
        {"statements of one pair", "%FSLAX24Y24*MOMM*%", {{Kind::Extended, "FSLAX24Y24"}, {Kind::Extended, "MOMM"}}},
        {"a block over lines", "X1\nY2\r\nD01*", {{Kind::Data, "X1Y2D01"}}},
        {"a macro is one statement", "%AMC1*1,1,$1,0,0*\n1,0,0.5,0,0*%", {{Kind::Macro, "AMC1*1,1,$1,0,0*1,0,0.5,0,0*"}}},
        {"a last block without its star", "X1D02", {{Kind::Data, "X1D02"}}},
        {"a block cut by a statement", "X1%MOMM*%Y2*", {{Kind::Data, "X1"}, {Kind::Extended, "MOMM"}, {Kind::Data, "Y2"}}},
        {"an unclosed statement runs to the end", "%MOMM*", {{Kind::Extended, "MOMM"}}},
        {"blank blocks", "**\n*", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<Kind, std::string>> got;
        EXPECT_TRUE(GerberScanner::scan(c.text, [&](Kind k, const std::string& s) {
            got.emplace_back(k, s);
            return true;
        }));
        EXPECT_EQ(got, c.statements) << c.name;
    }
}

TEST(GerberReader, NumberFormatsAndUnits) {
    struct Case {
        const char* name;
        std::string text;
        double x, y;
    };
    // Coordinates are read in single precision: 1 divided four times by 10, times 10000,
    // times 25.4 is 25.399996 (not 25.4).
    const Case cases[] = {
        {"inches without MO", "%FSLAX24Y24*%X10000Y0D02*", 25.399996f, 0},
        {"MO after FS in one pair", "%FSLAX24Y24*MOMM*%X10000Y0D02*", 0.99999988f, 0},
        {"MO wherever it stands", "%FSLAX24Y24*%%IPPOS*MOMM*%X10000D02*", 0.99999988f, 0},
        {"trailing zeros: X1", "%FSTAX24Y24*MOMM*%X1D02*", 10, 0},
        {"trailing zeros: the sign is not counted", "%FSTAX24Y24*MOMM*%X-25D02*", -25, 0},
        {"trailing zeros: X125", "%FSTAX24Y24*MOMM*%X125D02*", 12.5, 0},
        {"a coordinate left out stays", kMm + "X10000Y20000D02*X30000D02*", 3, 2},
        {"incremental", "%FSLIX34Y34*MOMM*%X10000Y10000D02*X10000D02*", 2, 1},
        {"G91 and G90", kMm + "X10000D02*G91*X10000D02*G90*Y10000D02*", 2, 1},
        {"G71 then G70", "%FSLAX34Y34*%G71*X10000D02*G70*Y10000D02*", 1, 25.399996f},
        {"a written decimal point", kMm + "X1.5Y-2.5D02*", 1.5, -2.5},
        {"words in any order", kMm + "Y10000X20000D02*", 2, 1},
        {"sequence numbers", kMm + "N10X10000D02*", 1, 0},
        {"several blocks on a line", kMm + "X10000D02*Y20000D02*", 1, 2},
        {"a comment", kMm + "G04 X10000D02*", 0, 0},
        {"blocks after M02", kMm + "M02*X10000D02*", 1, 0},
        {"coordinates alone repeat the operation", kMm + "X10000D02*X20000*", 2, 0},
        {"an unknown word drops its block", kMm + "X10000D02*Q5X20000D02*", 1, 0},
    };
    for (const Case& c : cases) {
        const Result r = read(c.text);
        EXPECT_EQ(r.error, 0u) << c.name;
        EXPECT_NEAR(r.current.x, c.x, 1e-6) << c.name;
        EXPECT_NEAR(r.current.y, c.y, 1e-6) << c.name;
    }
    // The format digits: "FSLAX23Y25" reads x with 3 decimals and y with 5.
    const Result r = read("%FSLAX23Y25*MOMM*%X1500Y150000D02*");
    EXPECT_NEAR(r.current.x, 1.5, 1e-6);
    EXPECT_NEAR(r.current.y, 1.5, 1e-6);
}

TEST(GerberReader, Operations) {
    struct Case {
        const char* name;
        std::string text;
        double area;
        RectF2d bounds;  // empty: not checked
    };
    const double pi = M_PI;
    const Case cases[] = {
        {"a round stroke", kMm + "%ADD10C,1*%D10*X0Y0D02*X100000D01*", 10 + pi / 4, RectF2d(-0.5, -0.5, 11, 1)},
        {"a rectangle swept along x", kMm + "%ADD10R,1X2*%D10*X0Y0D02*X100000D01*", 11 * 2, RectF2d(-0.5, -1, 11, 2)},
        // The rectangle is not turned by the draw: along y it sweeps its width of 1.
        {"a rectangle swept along y", kMm + "%ADD10R,1X2*%D10*X0Y0D02*Y100000D01*", 1 * 12, RectF2d(-0.5, -1, 1, 12)},
        {"a diagonal sweep is the hull", kMm + "%ADD10R,1X1*%D10*X0Y0D02*X10000Y10000D01*", 1 + 2 * 1, RectF2d()},
        {"a draw of no length is a dot", kMm + "%ADD10C,2*%D10*X10000Y0D02*D01*", pi, RectF2d(0, -1, 2, 2)},
        {"a flash", kMm + "%ADD10C,2*%D10*X10000Y10000D03*", pi, RectF2d(0, 0, 2, 2)},
        {"a hole in a flash", kMm + "%ADD10C,2X1*%D10*D03*", pi * 0.75, RectF2d(-1, -1, 2, 2)},
        {"an undefined aperture keeps the last", kMm + "%ADD10C,2*%D10*D11*D03*", pi, RectF2d()},
        {"a flash before any aperture draws nothing", kMm + "X10000D03*%ADD10C,2*%", 0, RectF2d()},
        {"a region", kMm + "G36*X0Y0D02*X20000D01*Y10000D01*X0D01*Y0D01*G37*", 2, RectF2d(0, 0, 2, 1)},
        {"a region need not close exactly", kMm + "G36*X0Y0D02*X20000D01*Y10000D01*X0D01*G37*", 2, RectF2d()},
        {"a region of two contours", kMm + "G36*X0Y0D02*X10000D01*Y10000D01*X0D01*X30000Y0D02*X40000D01*Y10000D01*G37*",
         1 + 0.5, RectF2d(0, 0, 4, 1)},
        // A region crossing itself is filled even-odd, as writers cut holes with it.
        {"a region round a hole", kMm + "G36*X0Y0D02*X30000D01*Y30000D01*X0D01*Y0D01*X10000Y10000D01*X20000D01*"
                                        "Y20000D01*X10000D01*Y10000D01*X0Y0D01*G37*",
         9 - 1, RectF2d(0, 0, 3, 3)},
        {"a full circle region (G75)", kMm + "G75*G36*X10000Y0D02*G03X10000Y0I-10000J0D01*G37*", pi, RectF2d(-1, -1, 2, 2)},
        // Single quadrant: I and J carry no sign; the centre is (0, 0) for both arcs.
        {"single quadrant arcs (G74)", kMm + "G74*G36*X0Y0D02*X10000D01*G03X0Y10000I10000J0D01*G01X0Y0D01*G37*", pi / 4,
         RectF2d(0, 0, 1, 1)},
        {"clockwise, no mode given", kMm + "G36*X0Y10000D02*G02X10000Y0I0J-10000D01*G01X0Y0D01*G37*", pi / 4,
         RectF2d(0, 0, 1, 1)},
        {"a round arc stroke", kMm + "%ADD10C,0.2*%G75*D10*X10000Y0D02*G03X-10000Y0I-10000J0D01*",
         pi / 2 * (1.1 * 1.1 - 0.9 * 0.9) + pi * 0.01, RectF2d(-1.1, -0.1, 2.2, 1.2)},
        // Dark 2 x 2 at x = 0, clear at x = 1, dark at x = 2: the clear one cuts the first
        // square only.
        {"a clear flash cuts only what came before", kMm + "%ADD10R,2X2*%D10*X0D03*%LPC*%X10000D03*%LPD*%X20000D03*",
         2 + 4, RectF2d(-1, -1, 4, 2)},
        {"step and repeat", kMm + "%ADD10R,1X1*%%SRX3Y2I2J3*%D10*X0Y0D03*%SR*%", 6, RectF2d(-0.5, -0.5, 5, 4)},
        {"step and repeat closed by the end", kMm + "%ADD10R,1X1*%%SRX2Y1I2J0*%D10*X0Y0D03*", 2, RectF2d(-0.5, -0.5, 3, 1)},
        {"mirrored in x (MIA1)", kMm + "%MIA1B0*%%ADD10R,1X1*%D10*X50000D03*", 1, RectF2d(-5.5, -0.5, 1, 1)},
        {"mirrored in y (MIB1)", kMm + "%MIB1*%%ADD10R,1X1*%D10*Y50000D03*", 1, RectF2d(-0.5, -5.5, 1, 1)},
        // The image's bounds less the two squares at its ends.
        {"a negative image", kMm + "%IPNEG*%%ADD10R,1X1*%D10*X0D03*X40000D03*", 5 - 2, RectF2d(0.5, -0.5, 3, 1)},
    };
    for (const Case& c : cases) {
        const Result r = read(c.text);
        ASSERT_EQ(r.error, 0u) << c.name;
        // Curves are flattened to 1 um: a circle of radius 1 loses 0.13 % of its area.
        EXPECT_NEAR(areaOf(r.outlines), c.area, 3e-3 * std::max(1.0, c.area)) << c.name;
        if (c.bounds.isEmpty()) continue;
        const RectF2d b = boundsOf(r.outlines);
        // Curves' corners fall up to a few micrometres short of the true extremes.
        EXPECT_NEAR(b.x, c.bounds.x, 3e-3) << c.name;
        EXPECT_NEAR(b.y, c.bounds.y, 3e-3) << c.name;
        EXPECT_NEAR(b.width, c.bounds.width, 3e-3) << c.name;
        EXPECT_NEAR(b.height, c.bounds.height, 3e-3) << c.name;
    }
}

TEST(GerberReader, RoundStrokeIsOneStadium) {
    const Result r = read(kMm + "%ADD10C,1*%D10*X0Y0D02*X100000D01*");
    ASSERT_EQ(r.error, 0u);
    ASSERT_EQ(r.outlines.size(), 1u);
    const PathF2d& p = r.outlines[0];
    EXPECT_EQ(p.front(), p.back()) << "closed";
    for (const auto& pt : p) {
        // Every point lies on the stadium's edge: 0.5 from the segment from (0, 0) to (10, 0).
        const double dx = pt.x < 0 ? pt.x : pt.x > 10 ? pt.x - 10 : 0;
        EXPECT_NEAR(std::hypot(dx, pt.y), 0.5, 1e-3);
    }
}

TEST(GerberReader, BareDrawsOutsideARegionAreLines) {
    const Result r = read(kMm + "X0Y0D02*X10000D01*Y10000D01*");
    ASSERT_EQ(r.error, 0u);
    ASSERT_EQ(r.outlines.size(), 1u);
    EXPECT_EQ(r.outlines[0].size(), 3u) << "an open line, not closed";
    EXPECT_NE(r.outlines[0].front(), r.outlines[0].back());
}

TEST(GerberReader, ZeroSizeAperturesDrawHairlines) {
    // CAD programs draw board outlines and silkscreen with a circle of size 0: its draws are
    // lines without width (hairlines), closed or not, and the rest of the layer is read as
    // usual. The merge lists the areas first, then the lines.
    struct Case {
        const char* name;
        std::string text;
        size_t areas, lines;
        double area, lineLength;
    };
    const std::string frame = "X0Y0D02*X100000Y0D01*Y100000D01*X0D01*Y0D01*";
    const Case cases[] = {
        {"a closed frame stays a line", kMm + "%ADD10C,0.0000*%D10*" + frame, 0, 1, 0, 40},
        {"a frame round a pad", kMm + "%ADD10C,0.0000*%%ADD11R,2X1*%D10*" + frame + "D11*X50000Y50000D03*", 1, 1, 2, 40},
        {"a square of size 0", kMm + "%ADD10R,0X0*%D10*" + frame, 0, 1, 0, 40},
        {"a half circle", kMm + "%ADD10C,0*%D10*G75*X100000Y0D02*G03X-100000Y0I-100000J0D01*", 0, 1, 0, 10 * M_PI},
        {"a flash places nothing", kMm + "%ADD10C,0*%D10*X0Y0D03*", 0, 0, 0, 0},
        {"lines go on under a stroke",
         kMm + "%ADD10C,0*%%ADD11C,1*%D10*X0Y0D02*X100000D01*D11*X200000D01*D10*X300000D01*", 1, 2, 10 + M_PI / 4, 20},
    };
    for (const Case& c : cases) {
        const Result r = read(c.text);
        ASSERT_EQ(r.error, 0u) << c.name;
        ASSERT_EQ(r.outlines.size(), c.areas + c.lines) << c.name;
        const PathsF2d areas(r.outlines.begin(), r.outlines.begin() + c.areas);
        double length = 0;
        for (size_t i = c.areas; i < r.outlines.size(); ++i) {
            const PathF2d& p = r.outlines[i];
            for (size_t k = 1; k < p.size(); ++k) length += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
        }
        // Round ends and arcs are flattened to a micrometre.
        EXPECT_NEAR(areaOf(areas), c.area, 0.05) << c.name;
        EXPECT_NEAR(length, c.lineLength, 0.05) << c.name;
    }
}

TEST(GerberReader, HairlinesComeOutWholeUnlessClearObjectsCutThem) {
    // A hairline is marked along all its length: dark objects, wherever they lie, leave it
    // whole; clear objects after it cut it, those before it do not. A 50 mm board edge along
    // the bottom of the layer with a small pad above it is the case that lost the line.
    struct Case {
        const char* name;
        std::string text;
        size_t areas, lines;
        double area, lineLength;
    };
    const std::string apertures = kMm + "%ADD10C,0*%%ADD11R,0.1X0.2*%%ADD12C,1*%";
    const std::string edge = "D10*X0Y0D02*X500000Y0D01*";
    const std::string pad = "D11*X200000Y100000D03*";
    const std::string padOnEdge = "D11*X200000Y0D03*";
    const Case cases[] = {
        {"an edge, then a pad above it", apertures + edge + pad, 1, 1, 0.02, 50},
        {"a pad, then an edge below it", apertures + pad + edge, 1, 1, 0.02, 50},
        {"an edge drawn leftwards", apertures + "D10*X500000Y0D02*X0Y0D01*" + pad, 1, 1, 0.02, 50},
        {"an edge in three points", apertures + "D10*X0Y0D02*X250000D01*X500000D01*" + pad, 1, 1, 0.02, 50},
        {"a slanted edge", apertures + "D10*X0Y0D02*X500000Y10000D01*" + pad, 1, 1, 0.02, std::hypot(50, 1)},
        {"an upright edge", apertures + "D10*X0Y0D02*Y500000D01*" + "D11*X100000Y200000D03*", 1, 1, 0.02, 50},
        {"an edge under a pad", apertures + edge + padOnEdge, 1, 1, 0.02, 50},
        {"an edge under a stroke", apertures + edge + "D12*X100000Y0D02*X200000D01*", 1, 1, 10 + M_PI / 4, 50},
        {"an edge, then a clear pad apart", apertures + edge + "%LPC*%" + pad, 0, 1, 0, 50},
        {"an edge, then a clear pad over it", apertures + edge + "%LPC*%" + padOnEdge, 0, 2, 0, 49.9},
        {"a clear pad over it, then the edge", apertures + "%LPC*%" + padOnEdge + "%LPD*%" + edge, 0, 1, 0, 50},
        {"an edge and a pad, cut by a clear pad", apertures + edge + pad + "%LPC*%" + padOnEdge, 1, 2, 0.02, 49.9},
        {"two level edges and a pad", apertures + edge + "X0Y-10000D02*X500000D01*" + pad, 1, 2, 0.02, 100},
    };
    for (const Case& c : cases) {
        const Result r = read(c.text);
        ASSERT_EQ(r.error, 0u) << c.name;
        EXPECT_EQ(r.outlines.size(), c.areas + c.lines) << c.name;
        const size_t areas = std::min(c.areas, r.outlines.size());
        double length = 0;
        for (size_t i = areas; i < r.outlines.size(); ++i) {
            const PathF2d& p = r.outlines[i];
            for (size_t k = 1; k < p.size(); ++k) length += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
        }
        EXPECT_NEAR(areaOf(PathsF2d(r.outlines.begin(), r.outlines.begin() + areas)), c.area, 0.05) << c.name;
        EXPECT_NEAR(length, c.lineLength, 1e-3) << c.name;
    }
}

TEST(GerberReader, LinesComeApartFromAreas) {
    // A hairline that returns to its start looks like an outline; the reader hands it over
    // with the lines, never with the areas that a fill would take.
    struct Case {
        const char* name;
        std::string text;
        size_t areas, lines;
        double area;
        RectF2d lineBounds;
    };
    const std::string frame = "X0Y0D02*X100000Y0D01*Y100000D01*X0D01*Y0D01*";
    const std::string hairline = "%ADD10C,0*%%ADD11R,2X1*%D10*";
    const std::string pad = "D11*X50000Y50000D03*";
    const Case cases[] = {
        {"a hairline frame", kMm + hairline + frame, 0, 1, 0, RectF2d(0, 0, 10, 10)},
        {"a hairline frame round a pad", kMm + hairline + frame + pad, 1, 1, 2, RectF2d(0, 0, 10, 10)},
        {"an open hairline", kMm + hairline + "X0Y0D02*X100000Y0D01*Y100000D01*", 0, 1, 0, RectF2d(0, 0, 10, 10)},
        {"a region", kMm + "G36*" + frame + "G37*", 1, 0, 100, RectF2d()},
        {"a closed draw before any aperture", kMm + frame, 1, 0, 100, RectF2d()},
        {"a negative image: the frame cuts nothing", kMm + "%IPNEG*%" + hairline + frame + pad, 2, 0, 98, RectF2d()},
        {"a mirrored frame", kMm + "%MIA1B0*%" + hairline + frame, 0, 1, 0, RectF2d(-10, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        GerberInterpreter in;
        ASSERT_EQ(in.run(c.text), 0u) << c.name;
        PathsF2d areas, lines;
        ASSERT_EQ(in.finish(areas, lines), 0u) << c.name;
        EXPECT_EQ(areas.size(), c.areas) << c.name;
        EXPECT_EQ(lines.size(), c.lines) << c.name;
        EXPECT_NEAR(areaOf(areas), c.area, 1e-6) << c.name;
        if (lines.empty()) continue;
        const RectF2d b = boundsOf(lines);
        EXPECT_NEAR(b.x, c.lineBounds.x, 1e-6) << c.name;
        EXPECT_NEAR(b.y, c.lineBounds.y, 1e-6) << c.name;
        EXPECT_NEAR(b.width, c.lineBounds.width, 1e-6) << c.name;
        EXPECT_NEAR(b.height, c.lineBounds.height, 1e-6) << c.name;
    }
}

TEST(GerberReader, AnApertureDefinedAgainDrawsWithItsNewSize) {
    // D10 is in force when a second AD gives it another size: the next draws use that size.
    struct Case {
        const char* name;
        std::string text;
        double area;
    };
    const Case cases[] = {
        {"a line", kMm + "%ADD10C,1*%D10*%ADD10C,2*%X0Y0D02*X100000D01*", 20 + M_PI},
        {"after a first line", kMm + "%ADD10C,1*%D10*X0Y0D02*X100000D01*%ADD10C,2*%X0Y50000D02*X100000D01*",
         10 + M_PI / 4 + 20 + M_PI},
        {"an arc", kMm + "%ADD10C,1*%D10*%ADD10C,2*%G75*X100000Y0D02*G03X-100000Y0I-100000J0D01*",
         M_PI * (11 * 11 - 9 * 9) / 2 + M_PI},
    };
    for (const Case& c : cases) {
        const Result r = read(c.text);
        ASSERT_EQ(r.error, 0u) << c.name;
        // Round ends and arcs are flattened to a micrometre, as in the tests above.
        EXPECT_NEAR(areaOf(r.outlines), c.area, 0.05) << c.name;
    }
}

TEST(GerberReader, RefusedFiles) {
    struct Case {
        const char* name;
        std::string text;
        SdkError error;
    };
    const Case cases[] = {
        {"a macro that is not defined", kMm + "%ADD10NONE,1*%", err::kNotFound},
        {"a polygon of two corners", kMm + "%ADD10P,1X2*%", err::kTooFewItems},
        {"a D-code that is no number", kMm + "%ADDXC,1*%", err::kParserFailed},
        {"a macro without a name", kMm + "%AM*1,1,1,0,0*%", err::kParserFailed},
        {"a macro with an unknown primitive", kMm + "%AMX*9,1,1*%%ADD10X*%", err::kNotSupportedContent},
        {"too many step and repeat copies", kMm + "%SRX2000000Y1I1J0*%", err::kTooManyItems},
        {"coordinates beyond reach", kMm + "%ADD10C,1*%D10*X99999999999999999999D03*", err::kOutOfRange},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text).error, c.error) << c.name;
}

TEST(GerberReader, PointCeiling) {
    // A few bytes asking for a million flashes of a round pad.
    const double start = threadCpuSeconds();
    const Result r = read(kMm + "%ADD10C,1*%%SRX1000Y1000I2J2*%D10*X0Y0D03*%SR*%", 100000);
    EXPECT_EQ(r.error, err::kTooManyItems);
    EXPECT_LT(threadCpuSeconds() - start, 5.0);
}

TEST(GerberReader, ArcsAfterTheCeilingWasReached) {
    // Hairline strokes: the first line and its copy into the output take all four points
    // the ceiling allows, so the arc's new line cannot even take its start point.
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"no aperture selected", kMm + "X0Y0D02*X10000Y0D01*X0Y50000D02*G75*G03X0Y90000I0J20000D01*"},
        {"an aperture of no size", kMm + "%ADD10C,0*%D10*X0Y0D02*X10000Y0D01*X0Y50000D02*G75*G02X40000Y50000I20000J0D01*"},
        {"single quadrant", kMm + "%ADD10C,0*%D10*X0Y0D02*X10000Y0D01*X0Y50000D02*G74*G02X20000Y70000I20000J0D01*"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text, 4).error, err::kTooManyItems) << c.name;
}

TEST(GerberReader, APadLayerUnitesAsItsFlashesOneByOne) {
    // Rows of pads apart, touching, overlapping, a ring with pads in its hole and over its
    // edge, traces over some pads: the layer read at once covers what its flashes and draws,
    // each read alone and united one by one, cover, within a micrometre along the edges.
    std::vector<std::string> objects;
    const char* apertures[] = {"D10", "D11", "D12", "D13"};
    for (int row = 0; row < 6; ++row) {
        const int pitch = 10000 - row * 1000;  // 1 mm down to 0.5 mm: apart, then touching, then overlapping
        for (int column = 0; column < 12; ++column) {
            objects.push_back(std::string(apertures[(row + column) % 4]) + "*X" + std::to_string(column * pitch) + "Y" +
                              std::to_string(row * 20000) + "D03*");
        }
    }
    objects.push_back("D15*X200000Y50000D03*");
    for (int k = 0; k < 4; ++k) objects.push_back("D10*X" + std::to_string(185000 + k * 10000) + "Y50000D03*");
    objects.push_back("D14*X0Y10000D02*X100000Y10000D01*Y60000D01*");
    objects.push_back("D14*X20000Y0D02*X60000Y100000D01*");
    const std::string header = kMm + "%ADD10C,0.8*%%ADD11R,0.9X0.6*%%ADD12O,1.0X0.5*%%ADD13P,0.9X8X22.5*%"
                                     "%ADD14C,0.2*%%ADD15C,4X2*%";
    std::string all = header;
    for (const auto& o : objects) all += o;
    const Result together = read(all);
    ASSERT_EQ(together.error, 0u);

    geometry::PathOperation oneByOne;
    double perimeter = 0;
    for (const auto& o : objects) {
        const Result alone = read(header + o);
        ASSERT_EQ(alone.error, 0u) << o;
        ASSERT_TRUE(oneByOne.union_(alone.outlines)) << o;
    }
    for (const auto& p : oneByOne.getResult(true)) {
        for (size_t i = 0; i + 1 < p.size(); ++i) perimeter += std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
    }
    ASSERT_GT(perimeter, 100.0);
    geometry::PathOperation extra(together.outlines), missing = oneByOne;
    ASSERT_TRUE(extra.difference(oneByOne.getResult(true)));
    ASSERT_TRUE(missing.difference(together.outlines));
    EXPECT_LT(extra.area() + missing.area(), perimeter * 1e-3);
    EXPECT_NEAR(areaOf(together.outlines), oneByOne.area(), perimeter * 1e-3);
}
