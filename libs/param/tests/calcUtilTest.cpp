// Path conversions and line geometry: tolerances, overlap of collinear segments and the
// clipping of segments by a rectangle against an independent clipper.
#include "param/calcUtil.h"
#include "utils/logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using P = PointF2d;

// Checks path conversions, point and line helpers, the relations of two segments and the clipping
// of a segment by a rectangle. The first tests compare hand-worked values; clipping is then run on
// random segments against clipReference, a separate clipper. Segments whose result depends on the
// tolerances are left out of that comparison and get a test of their own, which accepts a
// one-point answer only if the reference finds almost nothing inside. The random engines have
// fixed seeds, so a failure repeats with the same standard library.
void expectPoint(const P& got, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(got.x, x, tol);
    EXPECT_NEAR(got.y, y, tol);
}

// The type defaults to 1, which counts towards a unit's bound, as 2 does; the tests pass 16 and 17
// for paths that are converted but left out of it.
PathF2d path(std::initializer_list<P> pts, PathConceptType type = 1) {
    PathF2d p(pts);
    p.type = type;
    return p;
}

TEST(CalcUtilTest, ConversionsCarryTypesPensAndBounds) {
    PathsF2d group;
    group.attribute = 7;
    group.push_back(path({{1, 2}, {3, -1}}));
    group.push_back(path({{5, 5}}, 2));
    group.push_back(path({{-100, -100}}, 16));  // never part of a bound

    UnitPath unit;
    unit.paths.resize(1);  // conversions append
    CalcUtil::convertPath(group, unit);
    // One empty path was there and three are appended, so the group's paths sit at indices 1 to 3.
    ASSERT_EQ(unit.paths.size(), 4u);
    EXPECT_EQ(unit.pen, 7);
    EXPECT_EQ(unit.paths[2].pathType, 2);
    EXPECT_EQ(unit.paths[3].pathType, 16);
    EXPECT_EQ(unit.paths[1].points[1].gray, 0);
    // The points of types 1 and 2 span x from 1 to 5 and y from -1 to 5, hence origin (1, -1),
    // width 4 and height 6.
    EXPECT_EQ(unit.bound, RectF2d(1, -1, 4, 6));

    PathsF2d onlyHidden;
    onlyHidden.push_back(path({{1, 1}, {2, 2}}, 17));
    UnitPath hidden;
    CalcUtil::convertPath(onlyHidden, hidden);
    EXPECT_EQ(hidden.paths.size(), 1u);
    // No point counts here, and the bound becomes the rectangle with width and height -1, although
    // the path itself was converted.
    EXPECT_TRUE(hidden.bound == RectF2d(0, 0, -1, -1));

    MultiPathsF2d multi;
    ShapePath shape;
    CalcUtil::convertPath(multi, shape);
    EXPECT_TRUE(shape.units.empty());
    EXPECT_EQ(shape.bound, RectF2d(0, 0, -1, -1));
    multi.push_back(group);
    multi.push_back(onlyHidden);
    CalcUtil::convertPath(multi, shape);
    ASSERT_EQ(shape.units.size(), 2u);
    // The second unit has the bound (0, 0, -1, -1). Merging it like an ordinary rectangle would
    // pull the left side from 1 to 0, so it has to be passed over.
    EXPECT_EQ(shape.bound, RectF2d(1, -1, 4, 6));

    MultiPathsF2d back;
    CalcUtil::convertPath(shape, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].attribute, 7);
    // The type 16 path comes back too: it is missing from the bound, not from the data.
    ASSERT_EQ(back[0].size(), 3u);
    EXPECT_EQ(back[0][1].type, 2);
    EXPECT_EQ(back[0][0][1], P(3, -1));

    // A single path wrapped into a unit: the bound of all its points, replaced, not merged.
    PathData data;
    data.pathType = 17;
    data.points = {{4, 4, 200}};
    UnitPath wrapped;
    wrapped.pen = 3;
    // An old bound that a merge would stretch up to the new point; the expected (4, 4, 0, 0) shows
    // no trace of it. Type 17 counts in this conversion, unlike in that of a group.
    wrapped.bound = RectF2d(-50, -50, 1, 1);
    CalcUtil::convertPath(data, wrapped);
    EXPECT_EQ(wrapped.bound, RectF2d(4, 4, 0, 0));
    // Width and height 0 describe a single point, so only a negative size may mean that there is
    // no bound.
    EXPECT_FALSE(wrapped.bound.isEmpty());
    EXPECT_EQ(wrapped.paths[0].points[0].gray, 200);
    EXPECT_EQ(wrapped.pen, 3);

    ShapePath one;
    CalcUtil::convertPath(wrapped, one);
    EXPECT_EQ(one.bound, wrapped.bound);
    EXPECT_EQ(one.units.size(), 1u);
}

TEST(CalcUtilTest, PointHelpers) {
    // Each coordinate ends at half of 10 and keeps its sign: 7 becomes 5 and -9 becomes -5.
    expectPoint(CalcUtil::normalPnt(P(7, -9), 10, 10), 5, -5);

    P out;
    // From (0, 0) to (3, 4) the length is 5, so 5 beyond the second point is (6, 8), and -5 leads
    // back to the first.
    EXPECT_TRUE(CalcUtil::getExtensionCord(P(0, 0), P(3, 4), 5, out));
    expectPoint(out, 6, 8);
    EXPECT_TRUE(CalcUtil::getExtensionCord(P(0, 0), P(3, 4), -5, out));
    expectPoint(out, 0, 0);
    // Points 5e-5 apart give no usable direction. The call returns false but still sets out to the
    // second point.
    EXPECT_FALSE(CalcUtil::getExtensionCord(P(1, 1), P(1.00005, 1), 5, out));
    expectPoint(out, 1.00005, 1, 0);

    // With tolerance 0 only the box margin of 1e-4 counts.
    EXPECT_TRUE(CalcUtil::onSegment(P(0, 0), P(10.00005, 0), P(10, 0), 0));
    // The tested point is the second argument; it overshoots the end by 1e-3, ten times the
    // margin.
    EXPECT_FALSE(CalcUtil::onSegment(P(0, 0), P(10.001, 0), P(10, 0), 0));
    EXPECT_FALSE(CalcUtil::onSegment(P(0, 0), P(5, 0.01), P(10, 0), 0));
    EXPECT_TRUE(CalcUtil::onSegment(P(0, 0), P(5, 0.01), P(10, 0), 0.02));
    // Tolerance 0.02 accepts the 0.01 sideways above, but not an overshoot of 0.03.
    EXPECT_FALSE(CalcUtil::onSegment(P(0, 0), P(10.03, 0), P(10, 0), 0.02));

    // The lines y = x and y = 2 - x/2 meet at x = 4/3, past the ends of both segments, so this
    // call treats them as endless lines.
    EXPECT_TRUE(CalcUtil::getTwoLineIntersectPt(P(0, 0), P(1, 1), P(0, 2), P(1, 1.5), out));
    expectPoint(out, 4.0 / 3, 4.0 / 3);
    out = P(9, 9);
    // For parallel lines this version overwrites out with (0, 0), while the segment version below
    // leaves (9, 9) in place. Only the return value tells whether out is a crossing.
    EXPECT_FALSE(CalcUtil::getTwoLineIntersectPt(P(0, 0), P(1, 0), P(0, 1), P(1, 1), out));
    expectPoint(out, 0, 0, 0);

    out = P(9, 9);
    EXPECT_FALSE(CalcUtil::getTwoLineSegIntersectPt(P(0, 0), P(1, 0), P(0, 1), P(1, 1), out));
    expectPoint(out, 9, 9, 0);
    // The points of the line test above: the crossing at x = 4/3 lies on neither segment, so there
    // is no hit.
    EXPECT_FALSE(CalcUtil::getTwoLineSegIntersectPt(P(0, 0), P(1, 1), P(0, 2), P(1, 1.5), out));
    EXPECT_TRUE(CalcUtil::getTwoLineSegIntersectPt(P(0, 0), P(2, 2), P(0, 2), P(2, 0), out));
    expectPoint(out, 1, 1);
}

TEST(CalcUtilTest, SegmentRelations) {
    // The segments are a-b and c-d. Code 0 means no contact, 1 a crossing, 2 to 4 an overlap on
    // one line (c inside, d inside, a-b within c-d), and 6 to 9 that a, b, c or d lies within the
    // tolerance of the other segment. Points of an overlap run from a towards b, whichever way c-d
    // runs.
    struct Case {
        const char* name;
        P a, b, c, d;
        double tolerance;
        int code;
        std::vector<P> out;
    };
    // For the same segment both c and d lie on a-b, and the code is the one for c. Segments that
    // touch end to end also count as an overlap and give the shared point twice. The near cases
    // return the end itself, (0, 0.001), not its foot (0, 0) on the other segment.
    const Case cases[] = {
        {"proper crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0, 1, {{1, 1}}},
        {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0, 0, {}},
        {"overlap, c inside", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 0, 2, {{5, 0}, {10, 0}}},
        {"overlap, c inside, running back", {0, 0}, {10, 0}, {5, 0}, {-5, 0}, 0, 2, {{0, 0}, {5, 0}}},
        {"overlap, d inside", {0, 0}, {10, 0}, {-5, 0}, {5, 0}, 0, 3, {{0, 0}, {5, 0}}},
        {"overlap, d inside, running back", {0, 0}, {10, 0}, {15, 0}, {5, 0}, 0, 3, {{5, 0}, {10, 0}}},
        {"a-b inside c-d", {0, 0}, {10, 0}, {-5, 0}, {15, 0}, 0, 4, {{0, 0}, {10, 0}}},
        {"a-b inside c-d, running back", {0, 0}, {10, 0}, {15, 0}, {-5, 0}, 0, 4, {{0, 0}, {10, 0}}},
        {"same segment", {0, 0}, {10, 0}, {0, 0}, {10, 0}, 0, 2, {{0, 0}, {10, 0}}},
        {"end to end", {0, 0}, {10, 0}, {10, 0}, {20, 0}, 0, 2, {{10, 0}, {10, 0}}},
        {"slanted overlap", {0, 0}, {4, 4}, {-1, -1}, {2, 2}, 0, 3, {{0, 0}, {2, 2}}},
        {"near a, tolerance 0", {0, 0.001}, {0, 5}, {-1, 0}, {1, 0}, 0, 0, {}},
        {"near a", {0, 0.001}, {0, 5}, {-1, 0}, {1, 0}, 0.01, 6, {{0, 0.001}}},
        {"near b", {0, 5}, {0, 0.001}, {-1, 0}, {1, 0}, 0.01, 7, {{0, 0.001}}},
        {"near c", {-1, 0}, {1, 0}, {0, 0.001}, {0, 5}, 0.01, 8, {{0, 0.001}}},
        {"near d", {-1, 0}, {1, 0}, {0, 5}, {0, 0.001}, 0.01, 9, {{0, 0.001}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand so that appending would fail the size check: this call replaces the
        // output, whereas secantLineByRect adds to it.
        std::vector<P> out{{99, 99}};
        EXPECT_EQ(CalcUtil::getTwoLineSegIntersect(c.a, c.b, c.c, c.d, out, c.tolerance), c.code);
        ASSERT_EQ(out.size(), c.out.size());
        for (size_t i = 0; i < out.size(); ++i) expectPoint(out[i], c.out[i].x, c.out[i].y);
    }
}

TEST(CalcUtilTest, SecantLineByRectCases) {
    const RectF2d rect(0, 0, 10, 10);
    struct Case {
        const char* name;
        P a, b;
        std::vector<P> out;
    };
    // Expected points are ordered from a to b, so a reversed segment swaps them. Through a corner
    // the segment meets two edges at once, yet the corner must not be given for each of them. The
    // segment on y = x + 10 touches the rectangle only in (0, 10), which comes back as both entry
    // and exit.
    const Case cases[] = {
        {"across", {-5, 5}, {15, 5}, {{0, 5}, {10, 5}}},
        {"across, reversed", {15, 5}, {-5, 5}, {{10, 5}, {0, 5}}},
        {"inside", {1, 1}, {2, 3}, {{1, 1}, {2, 3}}},
        {"leaving", {5, 5}, {5, 20}, {{5, 5}, {5, 10}}},
        {"entering", {-5, 2}, {5, 2}, {{0, 2}, {5, 2}}},
        {"outside", {-5, -5}, {-1, 20}, {}},
        {"through opposite corners", {-1, -1}, {11, 11}, {{0, 0}, {10, 10}}},
        {"through opposite corners, reversed", {11, 11}, {-1, -1}, {{10, 10}, {0, 0}}},
        {"outside, above", {-1, 11}, {1, 12}, {}},
        {"corner touch from outside", {-1, 9}, {1, 11}, {{0, 10}, {0, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<P> out;
        EXPECT_EQ(CalcUtil::secantLineByRect(c.a, c.b, rect, out), c.out.size());
        ASSERT_EQ(out.size(), c.out.size());
        for (size_t i = 0; i < out.size(); ++i) expectPoint(out[i], c.out[i].x, c.out[i].y);
    }

    // Earlier content of the output stays and is counted.
    std::vector<P> out{{42, 42}};
    // One old point plus two corners makes 3. A caller that reuses a vector has to clear it first,
    // or it takes old points for hits.
    EXPECT_EQ(CalcUtil::secantLineByRect(P(-1, -1), P(11, 11), rect, out), 3u);
    expectPoint(out[0], 42, 42);
    expectPoint(out[1], 0, 0);
}

// Liang-Barsky clipping of the segment to the rectangle: the part inside, from a toward b.
bool clipReference(P a, P b, const RectF2d& r, P& p0, P& p1) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x, r.x + r.width - a.x, a.y - r.y, r.y + r.height - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge, so t has no influence: a start outside rules out the whole
        // segment, and a start inside sets no limit. The division below would otherwise be by
        // zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    // Equal values pass, so touching in one point is a hit with p0 equal to p1.
    if (t0 > t1) return false;
    p0 = P(a.x + t0 * dx, a.y + t0 * dy);
    p1 = P(a.x + t1 * dx, a.y + t1 * dy);
    return true;
}

TEST(CalcUtilTest, SecantLineByRectMatchesReferenceClipper) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-20, 30);
    const RectF2d rect(0, 0, 10, 8);
    // Keeps away from what the tolerances decide: ends near an edge line, and grazes.
    auto nearEdge = [&](const P& p) {
        return std::fabs(p.x) < 1e-3 || std::fabs(p.x - 10) < 1e-3 || std::fabs(p.y) < 1e-3 ||
               std::fabs(p.y - 8) < 1e-3;
    };
    int checked = 0, clipped = 0;
    while (checked < 10000) {
        const P a(coord(rng), coord(rng)), b(coord(rng), coord(rng));
        if (nearEdge(a) || nearEdge(b)) continue;
        P r0, r1;
        const bool hit = clipReference(a, b, rect, r0, r1);
        // Drops hits whose inside part is shorter than 1e-3, ten times the tolerance below which
        // two points are given as one. Skipped segments are not counted, so 10000 are really
        // compared.
        if (hit && std::hypot(r1.x - r0.x, r1.y - r0.y) < 1e-3) continue;
        ++checked;
        std::vector<P> out;
        const uint64_t n = CalcUtil::secantLineByRect(a, b, rect, out);
        if (!hit) {
            EXPECT_EQ(n, 0u) << a.x << "," << a.y << " " << b.x << "," << b.y;
            continue;
        }
        ++clipped;
        ASSERT_EQ(n, 2u) << a.x << "," << a.y << " " << b.x << "," << b.y;
        // The order is checked too, since both clippers go from a to b; 1e-7 leaves room for the
        // rounding of two different calculations.
        expectPoint(out[0], r0.x, r0.y, 1e-7);
        expectPoint(out[1], r1.x, r1.y, 1e-7);
    }
    EXPECT_GT(clipped, 1000);  // the sample really exercises clipping
}

// One point comes back only when the part of the segment inside the rectangle is shorter than
// the 1e-4 tolerance on both axes: its two ends agree, and agreeing points are given once. That
// happens for an end inside (or within the margin) whose entry or exit agrees with it, and for a
// segment that grazes a corner within the margin; the clip is right, and the count is logged.
TEST(CalcUtilTest, SecantLineByRectGivesOnePointForAPartWithinTheTolerance) {
    const RectF2d rect(0, 0, 10, 10);
    // Also true when the reference finds nothing inside, because the tested call allows a margin
    // around the rectangle and can give a point where the exact clip is empty, as in the first
    // case below.
    auto shortInside = [&](const P& a, const P& b) {
        P r0, r1;
        if (!clipReference(a, b, rect, r0, r1)) return true;
        return std::fabs(r1.x - r0.x) < 1e-4 && std::fabs(r1.y - r0.y) < 1e-4;
    };
    struct Case {
        const char* name;
        P a, b, point;
    };
    // The first two are the segments of the geometry benchmark's million that give one point.
    const Case cases[] = {
        {"end within the margin left of the rectangle, the segment never reaching it",
         {-9.4753404959871759, 27.279759110849454}, {-4.477375691180896e-05, 1.3182307629038164},
         {-4.477375691180896e-05, 1.3182307629038164}},
        {"end 5e-5 inside, entering through the right edge 9e-5 before it",
         {28.852895556351314, -19.790761289815418}, {9.9999484459164734, 7.6555168579142752},
         {9.9999484459164734, 7.6555168579142752}},
        {"the same segment leaving", {9.9999484459164734, 7.6555168579142752}, {28.852895556351314, -19.790761289815418},
         {9.9999484459164734, 7.6555168579142752}},
        {"both ends outside, grazing the bottom-left corner within the margin",
         {-6.896254910505629, 1.2230071077673834}, {9.0858651727880222, -1.6115001085669221}, {0, -7.7452205506256533e-05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shortInside(c.a, c.b));
        std::vector<P> out;
        ASSERT_EQ(CalcUtil::secantLineByRect(c.a, c.b, rect, out), 1u);
        // At 1e-12 the answer must be the end itself, not a point moved onto the edge. In the
        // grazing case it is the crossing with x = 0, whose y of about -7.7e-5 is likewise not
        // snapped to the corner.
        expectPoint(out[0], c.point.x, c.point.y, 1e-12);
    }

    // Ends scattered within a few tolerances of the edges, where these cases live. Each one-point
    // answer logs its count; the lines are kept out of the test's output.
    const int logLevel = utils::LogMgr::instance().logLevel();
    // The log manager is one shared instance, so the old level is put back after the loop. The
    // loop uses EXPECT only, which does not leave the function; a failing ASSERT would skip the
    // restore.
    utils::LogMgr::instance().setLogLevel(utils::kLogError + 1);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> coord(-20, 30), along(0, 10), off(-3e-4, 3e-4);
    std::uniform_int_distribution<int> edge(0, 3);
    int ones = 0;
    for (int i = 0; i < 20000; ++i) {
        const double t = along(rng), d = off(rng);
        const int e = edge(rng);
        P a(coord(rng), coord(rng));
        // The value e picks the edge x = 0, x = 10, y = 0 or y = 10, t the place along it and d
        // the distance from it, up to three tolerances either way. With e = 1, t = 4 and d =
        // -5e-5, b is (9.99995, 4).
        P b = e == 0 ? P(d, t) : e == 1 ? P(10 + d, t) : e == 2 ? P(t, d) : P(t, 10 + d);
        // Every second segment starts at the edge instead of ending there, so leaving is covered
        // as well as entering.
        if (i % 2) std::swap(a, b);
        std::vector<P> out;
        const uint64_t n = CalcUtil::secantLineByRect(a, b, rect, out);
        EXPECT_LE(n, 2u);
        if (n != 1) continue;
        ++ones;
        EXPECT_TRUE(shortInside(a, b)) << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
    utils::LogMgr::instance().setLogLevel(logLevel);
    EXPECT_GT(ones, 100);  // the sample really reaches the case
}

}  // namespace
