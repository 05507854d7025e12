// Aperture definitions and macros: the outlines of every template and primitive, the
// expressions of macros, and the codes of what cannot be read (worked out by hand, mm).
#include "gerberload/gerberAperture.h"
#include "gerberload/gerberMacro.h"
#include "gerberTestSupport.h"
#include "shape/pathOperation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <string>

namespace {

using gerber_test::areaOf;
using gerber_test::boundsOf;

// Checks aperture outlines against areas and bounds worked out by hand, by running tables of small
// cases through three entry points: macro expressions, whole macro bodies and aperture statements.
// An expression gives a number, a macro body gives outlines, and an aperture statement gives a
// table entry that holds a flash, a bound and a type. A result of 0 means success and anything
// else is an error code, so the tables of refusals compare codes alone. Later tests hold two ways
// of reaching one result against each other: convex hulls of ordered and scrambled points, and
// moire rings with and without a distant extra primitive. One test also limits processor time.
constexpr double kPi = M_PI;
// Curves are flattened to 1 um.
constexpr double kAreaTolerance = 3e-3;

// The checks are EXPECTs, so one wrong box reports all of its wrong sides, and the name tells
// which table row it came from.
void expectBounds(const RectF2d& b, const RectF2d& want, const char* name) {
    // Curves' corners fall up to a few micrometres short of the true extremes.
    EXPECT_NEAR(b.x, want.x, 3e-3) << name;
    EXPECT_NEAR(b.y, want.y, 3e-3) << name;
    EXPECT_NEAR(b.width, want.width, 3e-3) << name;
    EXPECT_NEAR(b.height, want.height, 3e-3) << name;
}

}  // namespace

TEST(GerberMacro, Expressions) {
    // The index is the variable's number, so slot 0 is a filler that no expression may reach: "$0"
    // is refused below even though the vector has that element. "$9" lies past the end and reads
    // as 0 without an error.
    const std::vector<double> vars = {0, 6, 1.5};  // $1 = 6, $2 = 1.5
    struct Case {
        const char* text;
        double value;
    };
    // Multiplication binds tighter than addition, and equal operators group from the left:
    // "$1+$2x2" is 6 + 1.5 x 2 = 9, "1-2-3" is -4 and "8/2/2" is 2. Both x and X multiply.
    const Case cases[] = {
        {"1+2x3", 7},     {"(1+2)x3", 9},   {"$1/2-0.5", 2.5}, {"-$1", -6},      {"2x-3", -6},
        {"1-2-3", -4},    {"8/2/2", 2},     {"$9", 0},         {" 1 + 1 ", 2},   {"1X2", 2},
        {"$1+$2x2", 9},   {"--1", 1},       {"+.5", 0.5},      {"((($2)))", 1.5}, {"1.", 1},
    };
    for (const Case& c : cases) {
        // No case expects -99, so an evaluation that reports success without storing a value fails
        // the comparison.
        double v = -99;
        EXPECT_TRUE(evaluateMacroExpression(c.text, vars, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    // A balanced expression that is refused for its depth alone: 100 nested parentheses around a
    // 1, where the three levels of "((($2)))" above are accepted.
    std::string deep(100, '(');
    deep += "1" + std::string(100, ')');
    // Blanks may stand around an operator, as in " 1 + 1 ", but "1 2" is refused: a blank neither
    // joins digits nor stands for an operator.
    for (const std::string& bad : {std::string("1+"), std::string("(1"), std::string("$"), std::string("$0"),
                                   std::string("abc"), std::string(""), std::string("1 2"), deep}) {
        double v = 0;
        EXPECT_FALSE(evaluateMacroExpression(bad, vars, v)) << bad;
    }
}

TEST(GerberMacro, Primitives) {
    struct Case {
        const char* name;
        const char* body;
        std::vector<double> modifiers;
        double area;
        RectF2d bounds;
    };
    // Radii 1 and 0.5 leave pi x (1 - 0.25), about 2.356. The plain thermal and the disc with a
    // hole cut in it share this value.
    const double ring = kPi * (1 - 0.25);  // outer diameter 2, inner 1
    // Rotation is about the macro's origin, not the shape's centre: a circle at (5, 0) turned by
    // 90 degrees lands at (0, 5). The moire's area is the rings, 2.5 pi, plus two bars of 0.6
    // each, less the 0.01 where the bars cross, less 4 x 0.1 x 1 where the four arms lie on the
    // rings: about 8.644. Primitives apply in order, so a disc of diameter 0.5 drawn after the cut
    // adds pi / 16 inside the hole.
    const Case cases[] = {
        {"circle", "1,1,1.5,0.5,0.5*", {}, kPi * 0.5625, RectF2d(-0.25, -0.25, 1.5, 1.5)},
        {"circle turned about the origin", "1,1,1,5,0,90*", {}, kPi / 4, RectF2d(-0.5, 4.5, 1, 1)},
        {"vector line", "20,1,0.2,0,0,5,0,0*", {}, 1, RectF2d(0, -0.1, 5, 0.2)},
        {"vector line, old code", "2,1,0.2,0,0,5,0,0*", {}, 1, RectF2d(0, -0.1, 5, 0.2)},
        {"vector line turned", "20,1,0.2,0,0,5,0,90*", {}, 1, RectF2d(-0.1, 0, 0.2, 5)},
        {"centre line", "21,1,2,1,0,0,0*", {}, 2, RectF2d(-1, -0.5, 2, 1)},
        {"centre line turned", "21,1,2,1,0,0,90*", {}, 2, RectF2d(-0.5, -1, 1, 2)},
        {"lower-left line", "22,1,2,1,3,4,0*", {}, 2, RectF2d(3, 4, 2, 1)},
        {"outline", "4,1,3,0,0,1,0,1,1,0,0,0*", {}, 0.5, RectF2d(0, 0, 1, 1)},
        {"polygon", "5,1,4,0,0,2,0*", {}, 2, RectF2d(-1, -1, 2, 2)},
        {"polygon turned", "5,1,4,0,0,2,45*", {}, 2, RectF2d(-std::sqrt(0.5), -std::sqrt(0.5), std::sqrt(2), std::sqrt(2))},
        {"thermal without gaps", "7,0,0,2,1,0,0*", {}, ring, RectF2d(-1, -1, 2, 2)},
        // Four gaps of width 0.2 across the ring, each 0.2 x 0.5 near enough; turned, so
        // that the gaps leave the ring's extremes.
        {"thermal", "7,0,0,2,1,0.2,45*", {}, ring - 4 * 0.2 * 0.5, RectF2d(-1, -1, 2, 2)},
        // Rings of diameter 4 to 3 and 2 to 1, a cross-hair of 6 by 0.1.
        {"moire", "6,0,0,4,0.5,0.5,2,0.1,6,0*", {},
         kPi * (4 - 2.25) + kPi * (1 - 0.25) + 2 * 6 * 0.1 - 0.01 - 4 * 0.1 * (0.5 + 0.5), RectF2d(-3, -3, 6, 6)},
        {"exposure off cuts", "1,1,2,0,0*1,0,1,0,0*", {}, ring, RectF2d(-1, -1, 2, 2)},
        {"exposure on after off", "1,1,2,0,0*1,0,1,0,0*1,1,0.5,0,0*", {}, ring + kPi / 16, RectF2d(-1, -1, 2, 2)},
        {"modifiers", "1,1,$1,$2,0*", {2, 1}, kPi, RectF2d(0, -1, 2, 2)},
        {"variables", "$3=$1x2*1,1,$3,0,0*", {1}, kPi, RectF2d(-1, -1, 2, 2)},
        {"variables with blanks", "$3 = $1 + 1*1,1,$3,0,0*", {1}, kPi, RectF2d(-1, -1, 2, 2)},
        {"comments are passed over", "0 a comment, with commas*1,1,2,0,0*", {}, kPi, RectF2d(-1, -1, 2, 2)},
        {"every primitive is drawn", "21,1,1,1,0,0,0*21,1,1,1,3,0,0*", {}, 2, RectF2d(-0.5, -0.5, 4, 1)},
    };
    for (const Case& c : cases) {
        PathsF2d out;
        // The modifiers become $1, $2 and so on, and the 1.0 keeps lengths in millimetres. A
        // failure here ends the whole test, so later rows are not tried.
        ASSERT_EQ(GerberMacro("M", c.body).evaluate(c.modifiers, 1.0, out), 0u) << c.name;
        // The tolerance is relative for areas above 1 and absolute below, so that small shapes are
        // not held to less than the flattening allows.
        EXPECT_NEAR(areaOf(out), c.area, kAreaTolerance * std::max(1.0, c.area)) << c.name;
        expectBounds(boundsOf(out), c.bounds, c.name);
    }
    // In inches every length is multiplied by 25.4.
    PathsF2d out;
    // The centre is scaled as well as the diameter: (0.2, 0.3) becomes (5.08, 7.62) and the
    // diameter 2.54, so the box starts at (3.81, 6.35).
    ASSERT_EQ(GerberMacro("M", "1,1,0.1,0.2,0.3*").evaluate({}, 25.4, out), 0u);
    expectBounds(boundsOf(out), RectF2d(0.2 * 25.4 - 1.27, 0.3 * 25.4 - 1.27, 2.54, 2.54), "inches");
}

TEST(GerberMacro, Refusals) {
    struct Case {
        const char* name;
        const char* body;
        SdkError error;
    };
    // The code tells what kind of fault was met. Text that does not parse gives kParserFailed,
    // while "1/0" parses and fails on its value with kIllegalParam. An outline's count leaves out
    // the repeated start point: 3 corners need four coordinate pairs and a rotation, and the short
    // outline brings two pairs and a rotation.
    const Case cases[] = {
        {"outline of two corners", "4,1,2,0,0,1,0,0,0,0*", err::kTooFewItems},
        {"outline short of its points", "4,1,3,0,0,1,0*", err::kTooFewItems},
        {"polygon of two corners", "5,1,2,0,0,1,0*", err::kTooFewItems},
        {"polygon of too many corners", "5,1,20000,0,0,1,0*", err::kTooManyItems},
        {"moire of too many rings", "6,0,0,4,0.001,0.001,100000,0.1,6,0*", err::kTooManyItems},
        {"circle short of parameters", "1,1*", err::kTooFewItems},
        {"unknown primitive", "9,1,1*", err::kNotSupportedContent},
        {"primitive code that is no number", "x,1,1*", err::kParserFailed},
        {"expression that cannot be read", "1,1,1+,0,0*", err::kParserFailed},
        {"variable without a number", "$x=1*", err::kParserFailed},
        {"variable without a value", "$1*", err::kParserFailed},
        {"division by zero", "1,1,1/0,0,0*", err::kIllegalParam},
        {"size beyond reach", "1,1,1000000,0,0*", err::kIllegalParam},
        {"thermal inside out", "7,0,0,1,2,0.1,0*", err::kIllegalParam},
    };
    for (const Case& c : cases) {
        PathsF2d out;
        EXPECT_EQ(GerberMacro("M", c.body).evaluate({}, 1.0, out), c.error) << c.name;
    }
}

TEST(GerberAperture, Templates) {
    struct Case {
        const char* name;
        const char* statement;
        bool inch;
        // The expected numbers are 0 for a rectangle, 1 for a circle, 2 for an obround and 3 for a
        // polygon; an aperture made from a macro has 4, as a later test shows.
        int32_t type;
        double area;
        RectF2d bound;
    };
    // A regular hexagon in a circle of diameter 1 has side 0.5, hence the 0.25: 3 x sqrt(3) / 2 x
    // 0.5 squared is about 0.650.
    const double hexagon = 3 * std::sqrt(3.0) / 2 * 0.25;
    // The obround with a hole is a 1 x 1 square and two half discs of diameter 1, less a disc of
    // radius 0.2: 1 + 0.785 - 0.126 is about 1.660. A hole changes the area but not the bound.
    // Turning the hexagon by 30 degrees swaps its width and height, as its corners then point up
    // and down.
    const Case cases[] = {
        {"circle", "ADD10C,0.5", false, 1, kPi / 16, RectF2d(-0.25, -0.25, 0.5, 0.5)},
        {"circle in inches", "ADD10C,0.01", true, 1, kPi * 0.127 * 0.127, RectF2d(-0.127, -0.127, 0.254, 0.254)},
        {"rectangle", "ADD10R,1.0X0.5", false, 0, 0.5, RectF2d(-0.5, -0.25, 1, 0.5)},
        {"one size makes a square", "ADD10R,1.0", false, 0, 1, RectF2d(-0.5, -0.5, 1, 1)},
        {"obround with a round hole", "ADD10O,2.0X1.0X0.4", false, 2, 1 + kPi / 4 - kPi * 0.04, RectF2d(-1, -0.5, 2, 1)},
        {"upright obround", "ADD10O,1.0X2.0", false, 2, 1 + kPi / 4, RectF2d(-0.5, -1, 1, 2)},
        {"polygon", "ADD10P,1.0X6X0", false, 3, hexagon, RectF2d(-0.5, -std::sqrt(3.0) / 4, 1, std::sqrt(3.0) / 2)},
        {"polygon turned", "ADD10P,1.0X6X30", false, 3, hexagon, RectF2d(-std::sqrt(3.0) / 4, -0.5, std::sqrt(3.0) / 2, 1)},
        {"a hole of 0.001 or less is none", "ADD10C,1X0.001", false, 1, kPi / 4, RectF2d(-0.5, -0.5, 1, 1)},
        {"two hole sizes make a rectangular hole", "ADD10R,2X2X1X0.5", false, 0, 4 - 0.5, RectF2d(-1, -1, 2, 2)},
    };
    const std::map<std::string, GerberMacro> macros;
    for (const Case& c : cases) {
        std::map<int32_t, tagAperture> table;
        ASSERT_EQ(GerberApertureReader::read(c.statement, c.inch, macros, table), 0u) << c.name;
        // The table is keyed by the D-code, here 10 throughout. The count is asserted first
        // because at() throws on a key that is not there.
        ASSERT_EQ(table.count(10), 1u) << c.name;
        const tagAperture& a = table.at(10);
        EXPECT_EQ(a.type, c.type) << c.name;
        // The flash's paths combine even-odd: a hole runs either way.
        EXPECT_NEAR(geometry::PathOperation(a.flash).area(), c.area, kAreaTolerance * std::max(1.0, c.area)) << c.name;
        expectBounds(a.bound, c.bound, c.name);
    }
}

TEST(GerberAperture, CirclesMetresAcrossStayWithinAPointCount) {
    // Up to 6.8 m across a circle is flattened to 1 um; beyond, into at most 4096 points.
    struct Case {
        const char* statement;
        double diameter;
        bool micrometre;  // flattened to 1 um
    };
    // The last two rows put the large curve elsewhere: in the round ends of an obround, and in a
    // hole far wider than its 10 x 10 rectangle.
    const Case cases[] = {
        {"ADD10C,1", 1, true},
        {"ADD10C,1000", 1000, true},
        {"ADD10C,6000", 6000, true},
        {"ADD10C,10000", 10000, false},
        {"ADD10C,99999", 99999, false},
        {"ADD10O,99999X50000", 99999, false},
        {"ADD10R,10X10X99000", 99000, false},
    };
    const std::map<std::string, GerberMacro> macros;
    for (const Case& c : cases) {
        std::map<int32_t, tagAperture> table;
        ASSERT_EQ(GerberApertureReader::read(c.statement, false, macros, table), 0u) << c.statement;
        size_t points = 0;
        for (const auto& p : table.at(10).flash) points += p.size();
        // Allows two curved outlines, the outer one and a hole, the full point count each, with 8
        // points to spare.
        EXPECT_LE(points, 2 * size_t(kMostAperturePoints) + 8) << c.statement;
        if (c.micrometre) {
            const double r = c.diameter / 2;
            // A chord spanning twice the angle a leaves the arc by r x (1 - cos a), so n = pi /
            // acos(1 - tolerance / r) points keep within the tolerance. At 1 um, a radius of 0.5
            // mm gives 49.7, taken as 49, and a radius of 3400 mm gives about 4096, where the
            // ceiling takes over.
            EXPECT_GE(double(points), std::floor(kPi / std::acos(1 - kShapeFlattenTolerance / r))) << c.statement;
        }
    }
    std::map<int32_t, tagAperture> table;
    ASSERT_EQ(GerberApertureReader::read("ADD10C,99999", false, macros, table), 0u);
    const double r = 99999.0 / 2;
    // A polygon of 4096 corners inscribed in the circle loses about 4e-7 of its area, so one part
    // in a million passes it but not a much coarser one.
    EXPECT_NEAR(geometry::PathOperation(table.at(10).flash).area(), kPi * r * r, kPi * r * r * 1e-6);
}

TEST(GerberAperture, ConvexHulls) {
    // Outlines already convex and in order are taken as they are, turned to start at their
    // lowest left point and run counter-clockwise; any other set of points is sorted. Both
    // ways give the same hull: the points scrambled (sorted by y) must give it too.
    const auto ring = [](size_t n, double r, double turn) {
        PathF2d p;
        for (size_t i = 0; i < n; ++i) {
            const double a = turn + 2 * kPi * double(i) / double(n);
            p.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        return p;
    };
    const auto reversed = [](PathF2d p) {
        std::reverse(p.begin(), p.end());
        return p;
    };
    struct Case {
        const char* name;
        PathF2d points;
        size_t hull;
    };
    // The hull counts show that a point on an edge, a repeated point and a notch are all dropped.
    // The star turns the same way at each corner yet goes round twice, in steps of 144 degrees; a
    // convexity test that looked at turns alone would take it as it is, with 5 points in the wrong
    // order, so the count alone would not show the mistake.
    const Case cases[] = {
        {"a circle of many points", ring(5000, 500, 0.1), 5000},
        {"clockwise", reversed(ring(7, 1, 0.3)), 7},
        {"a rectangle", PathF2d{{-1, -0.5}, {1, -0.5}, {1, 0.5}, {-1, 0.5}}, 4},
        {"a rectangle from another corner, clockwise", PathF2d{{1, 0.5}, {1, -0.5}, {-1, -0.5}, {-1, 0.5}}, 4},
        {"a point on an edge", PathF2d{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"a point twice", PathF2d{{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"a notch", PathF2d{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}, 4},
        {"a star round twice", PathF2d{{1, 0}, {-0.809, 0.588}, {0.309, -0.951}, {0.309, 0.951}, {-0.809, -0.588}}, 5},
        {"a triangle", PathF2d{{0, 0}, {1, 0}, {0, 1}}, 3},
    };
    // Compares x first and y on a tie: the leftmost point, and the lower one where several share
    // that x.
    const auto lowestLeft = [](const PointF2d& a, const PointF2d& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    for (const Case& c : cases) {
        const PathF2d hull = convexHull(c.points);
        ASSERT_EQ(hull.size(), c.hull) << c.name;
        EXPECT_EQ(hull.front(), *std::min_element(hull.begin(), hull.end(), lowestLeft)) << c.name;
        EXPECT_GT(areaOf({hull}), 0) << c.name << ": counter-clockwise";
        PathF2d scrambled = c.points;
        std::stable_sort(scrambled.begin(), scrambled.end(), [](const PointF2d& a, const PointF2d& b) { return a.y < b.y; });
        const PathF2d sorted = convexHull(scrambled);
        ASSERT_EQ(sorted.size(), hull.size()) << c.name;
        // Comparing index by index needs both hulls to start at the same corner and run the same
        // way, which is part of what convexHull has to give.
        for (size_t i = 0; i < hull.size(); ++i) EXPECT_EQ(sorted[i], hull[i]) << c.name << " point " << i;
    }
    // Several outlines (an aperture with its hole, the two ends of a stroke): the hull of all
    // their points, however they lie.
    const auto moved = [](PathF2d p, double dx, double dy) {
        for (auto& pt : p) pt.x += dx, pt.y += dy;
        return p;
    };
    // In turn: a hole that adds nothing to the hull, a small circle reaching to x = 2.7 past a
    // radius of 2, two equal circles apart, a clockwise outline with a notched one, and an outline
    // of a single point outside the other.
    const PathsF2d sets[] = {
        {ring(3000, 2, 0), ring(1000, 0.5, 0.2)},
        {ring(3000, 2, 0), moved(ring(1000, 0.5, 0.2), 2.2, 0)},
        {ring(64, 1, 0), moved(ring(64, 1, 0), 10, 3)},
        {reversed(ring(5, 1, 0)), PathF2d{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}},
        {PathF2d{{5, 5}}, ring(8, 1, 0)},
    };
    for (size_t k = 0; k < std::size(sets); ++k) {
        PathF2d all;
        for (const auto& p : sets[k]) all.insert(all.end(), p.begin(), p.end());
        std::stable_sort(all.begin(), all.end(), [](const PointF2d& a, const PointF2d& b) { return a.y < b.y; });
        // The two calls take different argument types: a set of outlines on the left, one flat
        // list of points on the right. The flat list is sorted by y, so that the expected hull
        // does not lean on the order within each outline.
        const PathF2d hull = convexHull(sets[k]), expected = convexHull(all);
        ASSERT_EQ(hull.size(), expected.size()) << "set " << k;
        for (size_t i = 0; i < hull.size(); ++i) EXPECT_EQ(hull[i], expected[i]) << "set " << k << " point " << i;
    }
}

TEST(GerberAperture, MacrosTableAndRefusals) {
    std::map<std::string, GerberMacro> macros;
    // The second primitive has exposure 0 and cuts what the first drew. With "2X1" the disc has
    // diameter 2 and the cut diameter 1, leaving pi x (1 - 0.25).
    macros.emplace("DONUT", GerberMacro("DONUT", "1,1,$1,0,0*1,0,$2,0,0*"));
    std::map<int32_t, tagAperture> table;
    ASSERT_EQ(GerberApertureReader::read("ADD11DONUT,2X1", false, macros, table), 0u);
    EXPECT_EQ(table.at(11).type, 4);
    EXPECT_NEAR(geometry::PathOperation(table.at(11).flash).area(), kPi * 0.75, kAreaTolerance);
    // A redefinition replaces the entry; statements without a template add none.
    ASSERT_EQ(GerberApertureReader::read("ADD11R,1X1", false, macros, table), 0u);
    EXPECT_EQ(table.at(11).type, 0);
    // Both statements return 0, as they are passed over and not refused; the table still holding
    // one entry shows that neither defined D12.
    EXPECT_EQ(GerberApertureReader::read("ADD12", false, macros, table), 0u);
    EXPECT_EQ(GerberApertureReader::read("ADE12C,1", false, macros, table), 0u);
    EXPECT_EQ(table.size(), 1u);

    struct Case {
        const char* statement;
        SdkError error;
    };
    // 1234567890 would fit in an int32_t, so that code is refused for its size or length and not
    // for overflowing. The last row shows that an error met while evaluating a macro comes out
    // through the aperture reader.
    const Case cases[] = {
        {"ADDC,1", err::kParserFailed},           {"ADD1234567890C,1", err::kParserFailed},
        {"ADD10NONE,1", err::kNotFound},          {"ADD10P,1X2", err::kTooFewItems},
        {"ADD10P,1X20000", err::kTooManyItems},   {"ADD10C,1e300", err::kIllegalParam},
        {"ADD10DONUT,1e300", err::kIllegalParam},
    };
    for (const Case& c : cases) {
        std::map<int32_t, tagAperture> t;
        EXPECT_EQ(GerberApertureReader::read(c.statement, false, macros, t), c.error) << c.statement;
        // A refused statement must leave no half-built entry behind.
        EXPECT_TRUE(t.empty()) << c.statement;
    }
}

namespace {

// One outline from its lowest-leftmost point on: two results with the same outlines in
// any order and from any start compare equal once each is brought to this form and sorted.
PathsF2d canonical(PathsF2d paths) {
    for (auto& p : paths) {
        const auto lowest = std::min_element(p.begin(), p.end(), [](const PointF2d& a, const PointF2d& b) {
            return a.y < b.y || (a.y == b.y && a.x < b.x);
        });
        // Rotating changes the start but not the direction, so two outlines that run opposite ways
        // still compare unequal.
        std::rotate(p.begin(), lowest, p.end());
    }
    // Compares sizes first and then coordinates in turn. Outlines that tie are identical, so their
    // order among themselves cannot upset the comparison.
    std::sort(paths.begin(), paths.end(), [](const PathF2d& a, const PathF2d& b) {
        if (a.size() != b.size()) return a.size() < b.size();
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].x != b[i].x) return a[i].x < b[i].x;
            if (a[i].y != b[i].y) return a[i].y < b[i].y;
        }
        return false;
    });
    return paths;
}

}  // namespace

TEST(GerberMacro, MoireRingsComeOutAsFromTheFullUnion) {
    // A speck far off reaches past every ring, so that all of them go through the union of
    // the whole macro; without it the rings that nothing else reaches come out as they are.
    // Both must give the same outlines, and no two of them may overlap: what they cover
    // even-odd is what their signed areas add up to.
    struct Case {
        const char* name;
        const char* body;
        double unitScale;
    };
    // The two bars that end inside differ in where their tips fall. The outer ring spans radii 9.5
    // to 10 and the gap 9 to 9.5: a length of 18.6 ends at 9.3, in the gap, and 19.2 ends at 9.6,
    // in the ring, so the first leaves the outer ring untouched and the second joins it.
    const Case cases[] = {
        {"two rings, cross-hair across them", "6,0,0,4,0.5,0.5,2,0.1,6,0*", 1},
        {"few rings, short cross-hair", "6,0,0,10,0.5,0.5,3,0.1,2,0*", 1},
        {"many rings, no cross-hair", "6,0,0,80,0.6,0.6,32,0,0,0*", 1},
        {"many large rings, short turned cross-hair", "6,0,0,80,0.6,0.6,32,.3,8,10*", 25.4},
        {"off the origin, turned about it", "6,5,-3,20,0.4,0.6,8,0.2,3,30*", 1},
        {"rings without gaps", "6,0,0,10,0.5,0,5,0.1,2,0*", 1},
        {"rings closer than the flattening", "6,0,0,10,0.5,0.0005,5,0,0,0*", 1},
        {"one ring as thick as the disc", "6,0,0,10,6,0.5,3,0,0,0*", 1},
        {"a hole cut inside the rings", "6,0,0,20,0.5,0.5,5,0,0,0*1,0,3,0,0*", 1},
        {"a bar across the outer rings", "6,0,0,20,0.5,0.5,5,0.1,2,0*21,1,30,0.5,0,0,0*", 1},
        {"a bar ending in the gap inside the outer ring", "6,0,0,20,0.5,0.5,5,0,0,0*21,1,18.6,0.5,0,0,0*", 1},
        {"a bar ending in the outer ring", "6,0,0,20,0.5,0.5,5,0,0,0*21,1,19.2,0.5,0,0,0*", 1},
        {"a moire inside another", "6,0,0,40,0.5,0.5,5,0,0,0*6,0,0,10,0.5,0.5,3,0.1,12,0*", 1},
        {"a moire beside another", "6,0,0,10,0.5,0.5,3,0,0,0*6,12,0,10,0.5,0.5,3,0,0,0*", 1},
        {"a disc drawn first inside the rings", "1,1,2,0,0*6,0,0,20,0.5,0.5,4,0,0,0*", 1},
        {"rings of a few grid steps", "6,0,0,0.01,0.001,0.001,3,0,0,0*", 1},
        {"thin rings close together", "6,0,0,10,0.01,0.01,100,0,0,0*", 1},
        {"rings thinner than the flattening", "6,0,0,10,0.0005,0.01,20,0,0,0*", 1},
    };
    for (const Case& c : cases) {
        PathsF2d alone, withSpeck;
        ASSERT_EQ(GerberMacro("M", c.body).evaluate({}, c.unitScale, alone), 0u) << c.name;
        // The body already ends with a star, so another primitive can simply be appended.
        const std::string withSpeckBody = std::string(c.body) + "1,1,0.01,1000,1000*";
        ASSERT_EQ(GerberMacro("M", withSpeckBody).evaluate({}, c.unitScale, withSpeck), 0u) << c.name;
        // The speck's edge starts at 999.995 units, while the shapes of the cases reach no further
        // than 40, so a first point beyond 999 on both axes tells the speck from the rest.
        const double far = 999 * c.unitScale;
        const auto speck = std::remove_if(withSpeck.begin(), withSpeck.end(), [&](const PathF2d& p) {
            return !p.empty() && p[0].x > far && p[0].y > far;
        });
        // Exactly one outline must match before it is erased; otherwise the comparisons below
        // would be made on the wrong set.
        ASSERT_EQ(withSpeck.end() - speck, 1) << c.name;
        withSpeck.erase(speck, withSpeck.end());
        EXPECT_NEAR(areaOf(alone), areaOf(withSpeck), 1e-9 * std::max(1.0, areaOf(alone))) << c.name;
        EXPECT_TRUE(canonical(alone) == canonical(withSpeck)) << c.name;
        // Where two outlines overlapped, the signed areas would count the shared part twice and
        // the even-odd area would leave it out, so the two figures would differ.
        EXPECT_NEAR(geometry::PathOperation(alone).area(), areaOf(alone), 1e-9 * std::max(1.0, areaOf(alone))) << c.name;
    }
}

TEST(GerberMacro, LargeMoireIsQuick) {
    // 32 rings two metres across with a short cross-hair: about 100,000 points. Its rings
    // need no union, which took over a second of processor time here under the sanitizers.
    PathsF2d out;
    // std::clock counts the processor time of the whole process, so waiting for other programs
    // does not count against the limit.
    const std::clock_t start = std::clock();
    // Each ring's diameter is 2 x (0.6 + 0.6) = 2.4 less than the one before, so the last two are
    // 8 and 5.6 inches wide. The bars reach a radius of 4; the thirtieth ring's inner radius is
    // 4.6, so they leave it and those outside it untouched.
    ASSERT_EQ(GerberMacro("M", "6,0,0,80,0.6,0.6,32,.3,8,10*").evaluate({}, 25.4, out), 0u);
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 0.5);
    // 30 rings of two outlines each; the two innermost, crossed by the bars, make one outline
    // with them, and their hole and the gap between them four holes each.
    EXPECT_EQ(out.size(), 30 * 2 + 1 + 8u);
}
