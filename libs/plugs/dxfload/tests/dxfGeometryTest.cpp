// Geometric entities: each kind's shape and the merge of lines into polylines, splines with
// and without a hidden layer before them, and the kinds that give no shape.
#include "dxfTestSupport.h"
#include "shape/circleEntity.h"
#include "shape/ellipseEntity.h"
#include "shape/nurbsEntity.h"
#include "shape/pointEntity.h"
#include "shape/polylineEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace dxftest;

namespace {

// Each vertex is x, y and bulge. Bit 1 of flags closes the polyline. An empty list is allowed and
// gives a record that announces 0 vertices.
std::string lwpolyline(const std::string& layer, int flags, const std::vector<std::array<double, 3>>& vertices) {
    Pairs p = {{0, "LWPOLYLINE"}, {8, layer}, {90, std::to_string(vertices.size())}, {70, std::to_string(flags)}};
    for (const auto& v : vertices) {
        p.push_back({10, num(v[0])});
        p.push_back({20, num(v[1])});
        // The bulge belongs to the segment that starts at this vertex, so it follows the vertex's
        // own coordinates; a straight segment has no such pair.
        if (v[2] != 0) p.push_back({42, num(v[2])});
    }
    return pairs(p);
}

// A cubic spline by control points, with no fit points. The counts are taken from the lists, so
// the caller has to keep them consistent: knots = control points + degree + 1, here 4 + 3 + 1 = 8.
std::string spline(const std::string& layer, const std::vector<PointF2d>& control, const std::vector<double>& knots) {
    Pairs p = {{0, "SPLINE"}, {8, layer}, {70, "8"}, {71, "3"}, {72, std::to_string(knots.size())},
               {73, std::to_string(control.size())}, {74, "0"}};
    for (double k : knots) p.push_back({40, num(k)});
    for (const auto& c : control) {
        p.push_back({10, num(c.x)});
        p.push_back({20, num(c.y)});
        p.push_back({30, "0"});
    }
    return pairs(p);
}

// The shapes of the only layer of a drawing.
ShapeList shapesOf(const std::string& entities, const std::string& tables = "") {
    const Import r = import(drawing(entities, tables));
    // The fatal ASSERT macros need a function returning void, so failures are recorded here and an
    // empty list is returned; the callers' own checks of the size then end the test.
    EXPECT_EQ(r.error, 0u);
    if (r.error || r.layers().empty()) return {};
    EXPECT_EQ(r.layers().size(), 1u);
    return r.layer(0)->getShapes();
}

// Gives null and a recorded failure both for an index past the end and for a shape of another
// type, so a call whose result is dropped still serves as a check of the type.
template <class T>
std::shared_ptr<T> as(const ShapeList& shapes, size_t i) {
    auto s = i < shapes.size() ? std::dynamic_pointer_cast<T>(shapes[i]) : nullptr;
    EXPECT_TRUE(s) << "shape " << i;
    return s;
}

void expectPath(const PathF2d& path, std::initializer_list<PointF2d> expected, const std::string& what) {
    // Keeps the loop from indexing past a shorter path. A failure here leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(path.size(), expected.size()) << what;
    size_t i = 0;
    for (const PointF2d& p : expected) {
        EXPECT_NEAR(path[i].x, p.x, 1e-9) << what << " point " << i;
        EXPECT_NEAR(path[i].y, p.y, 1e-9) << what << " point " << i;
        ++i;
    }
}

RectF2d boundsOf(const std::shared_ptr<ShapeEntity>& shape) {
    // The curve is generated before its range is read. Callers compare the sizes within 2e-3
    // because flattened curves need not reach the exact extremes.
    EXPECT_EQ(shape->generateLogicPath(), 0u);
    return shape->range;
}

}  // namespace

TEST(DxfGeometry, LinesJoinIntoPolylinesUntilAnotherShapeComes) {
    ShapeList s = shapesOf(line("0", 0, 0, 10, 0) + line("0", 10, 0, 10, 10) + line("0", 20, 0, 30, 0) +
                           pairs({{0, "XLINE"}, {8, "0"}, {10, "1"}, {20, "1"}, {11, "1"}, {21, "0"}}) +
                           pairs({{0, "RAY"}, {8, "0"}, {10, "2"}, {20, "1"}, {11, "0"}, {21, "1"}}));
    // Five entities with no other kind between them make one shape. A new path begins where a
    // start misses the last end: (20, 0) does not continue (10, 10).
    ASSERT_EQ(s.size(), 1u);
    auto polyline = as<PolylineEntity>(s, 0);
    ASSERT_EQ(polyline->paths().size(), 3u);
    expectPath(polyline->paths()[0], {{0, 0}, {10, 0}, {10, 10}}, "a chain whose ends meet");
    expectPath(polyline->paths()[1], {{20, 0}, {30, 0}}, "a line elsewhere");
    // The construction line runs from its base one unit along its direction; the ray starts
    // where it ends and so continues it.
    expectPath(polyline->paths()[2], {{1, 1}, {2, 1}, {2, 2}}, "construction line and ray");

    // The second line starts at (1, 0), just where the first ended, so only the circle between
    // them can keep the two apart.
    s = shapesOf(line("0", 0, 0, 1, 0) + circle("0", 5, 5, 1) + line("0", 1, 0, 2, 0));
    ASSERT_EQ(s.size(), 3u);
    as<PolylineEntity>(s, 0);
    as<CircleEntity>(s, 1);
    auto second = as<PolylineEntity>(s, 2);
    ASSERT_EQ(second->paths().size(), 1u) << "a shape in between starts a new polyline";
}

TEST(DxfGeometry, PolylinesClosedOpenAndWithBulges) {
    ShapeList s = shapesOf(lwpolyline("0", 1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
    ASSERT_EQ(s.size(), 1u);
    // Closing repeats the first vertex at the end, so three vertices give four points.
    expectPath(as<PolylineEntity>(s, 0)->paths().at(0), {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "closed");

    // A bulge of 1: a half circle, counter-clockwise, below the chord from (0, 0) to (10, 0).
    s = shapesOf(lwpolyline("0", 0, {{0, 0, 1}, {10, 0, 0}}));
    ASSERT_EQ(s.size(), 1u);
    const PathF2d& arc = as<PolylineEntity>(s, 0)->paths().at(0);
    // A segment left straight would have only its two end points, so this shows that the bulge was
    // turned into a curve.
    ASSERT_GT(arc.size(), 4u);
    EXPECT_EQ(arc.front(), PointF2d(0, 0));
    EXPECT_EQ(arc.back(), PointF2d(10, 0));
    for (const PointF2d& p : arc) {
        // A bulge is the tangent of a quarter of the arc's angle: tan(45°) = 1 gives 180 degrees.
        // The chord of 10 is then the diameter, with centre (5, 0) and radius 5.
        EXPECT_NEAR(std::hypot(p.x - 5, p.y), 5, 1e-9);
        EXPECT_LE(p.y, 1e-9);
    }

    // An old-style polyline: header, vertex records, end of sequence.
    s = shapesOf(pairs({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "1"}, {0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"},
                        {0, "VERTEX"}, {8, "0"}, {10, "4"}, {20, "0"}, {0, "VERTEX"}, {8, "0"}, {10, "4"}, {20, "3"},
                        {0, "SEQEND"}}));
    ASSERT_EQ(s.size(), 1u);
    expectPath(as<PolylineEntity>(s, 0)->paths().at(0), {{0, 0}, {4, 0}, {4, 3}, {0, 0}}, "old-style closed");

    // A closed polyline without vertices gives nothing.
    const Import r = import(drawing(lwpolyline("0", 1, {})));
    EXPECT_EQ(r.error, 0u);
    // Not even a layer is made for it. The list from shapesOf would be empty in either case, so
    // the import is looked at directly.
    EXPECT_TRUE(r.layers().empty());
}

TEST(DxfGeometry, ArcsCirclesAndEllipses) {
    ShapeList s = shapesOf(pairs({{0, "ARC"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "-3"}, {50, "350"}, {51, "10"}}) +
                           pairs({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "30"}, {51, "30.0005"}}) +
                           pairs({{0, "CIRCLE"}, {8, "0"}, {10, "5"}, {20, "0"}, {40, "2"}, {210, "0"}, {220, "0"},
                                  {230, "-1"}}) +
                           pairs({{0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "2"}, {40, "0.5"},
                                  {41, "0"}, {42, num(2 * M_PI)}}));
    ASSERT_EQ(s.size(), 3u) << "the arc of 0.0005 degrees is dropped";
    auto arc = as<CircleEntity>(s, 0);
    EXPECT_EQ(arc->center(), PointF2d(1, 2));
    // The record's radius is -3; only its size is kept.
    EXPECT_EQ(arc->radius(), 3);
    EXPECT_EQ(arc->startAngle(), 350);
    // The arc runs through 0 degrees: 10 - 350 = -340, and a full turn added gives 20.
    EXPECT_EQ(arc->sweepAngle(), 20);
    EXPECT_FALSE(arc->isFullCircle());

    // Seen from below (extrusion z negative), the circle is mirrored in x.
    auto circle = as<CircleEntity>(s, 1);
    EXPECT_TRUE(circle->isFullCircle());
    const RectF2d c = boundsOf(circle);
    // The centre is given as x = 5 in the entity's own axes, and with the normal pointing down
    // that x axis is reversed, which puts it at -5. The width stays 2 * 2 = 4.
    EXPECT_NEAR(c.x + c.width / 2, -5, 1e-6);
    EXPECT_NEAR(c.width, 4, 2e-3);

    auto ellipse = as<EllipseEntity>(s, 2);
    // The major axis is the vector (0, 2), so its length 2 is the first radius, and the ratio 0.5
    // makes the second 1.
    EXPECT_EQ(ellipse->radiusX(), 2);
    EXPECT_EQ(ellipse->radiusY(), 1);
    EXPECT_NEAR(ellipse->startAngle(), 0, 1e-9);
    EXPECT_EQ(ellipse->sweepAngle(), 360);
    EXPECT_NEAR(ellipse->angle, 90, 1e-9) << "turned to its major axis";
    const RectF2d e = boundsOf(ellipse);
    // The turn of 90 degrees lays the longer radius along y: the width is 2 * 1 and the height 2 *
    // 2.
    EXPECT_NEAR(e.width, 2, 2e-3);
    EXPECT_NEAR(e.height, 4, 2e-3);
}

TEST(DxfGeometry, PointsAndSolidsAndKindsNotImported) {
    ShapeList s = shapesOf(pairs({{0, "POINT"}, {8, "0"}, {10, "3"}, {20, "4"}}) +
                           pairs({{0, "SOLID"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
                                  {13, "1"}, {23, "1"}}) +
                           pairs({{0, "HATCH"}, {8, "0"}, {2, "SOLID"}, {70, "1"}, {91, "1"}, {92, "2"}, {72, "0"},
                                  {73, "1"}, {93, "2"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "5"}, {97, "0"}}) +
                           pairs({{0, "TRACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
                                  {13, "1"}, {23, "1"}}) +
                           pairs({{0, "3DFACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
                                  {13, "1"}, {23, "1"}}) +
                           pairs({{0, "IMAGE"}, {8, "0"}, {340, "2F"}, {10, "0"}, {20, "0"}}));
    // Seven entities go in without an error, and only the point and the solid come out, so an
    // unsupported kind does not stop those around it.
    ASSERT_EQ(s.size(), 2u) << "hatches, traces, 3-D faces and images give no shapes";
    auto point = as<PointEntity>(s, 0);
    ASSERT_EQ(point->path().size(), 1u);
    EXPECT_EQ(point->path()[0], PointF2d(3, 4));
    // A SOLID stores its corners crosswise: (0, 1) comes third and (1, 1) fourth. Joined as
    // stored, the outline would cross itself; it is also closed back to its first corner.
    expectPath(as<PolylineEntity>(s, 1)->paths().at(0), {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
               "solid corners in the order 0, 1, 3, 2");
}

TEST(DxfGeometry, SplinesTakeOnlyTheirOwnPoints) {
    // Four equal knots at each end clamp a cubic curve to its first and last control points.
    const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
    const std::vector<PointF2d> first = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    const std::vector<PointF2d> second = {{10, 0}, {11, 1}, {12, 1}, {13, 0}};
    // A spline on a frozen layer is dropped; the next one must not collect behind its points.
    ShapeList s = shapesOf(spline("hidden", first, knots) + spline("0", second, knots),
                           layerTable({{"hidden", {1, 7}}}));
    ASSERT_EQ(s.size(), 1u);
    auto curve = as<NurbsEntity>(s, 0);
    EXPECT_EQ(curve->curve().degree, 3u);
    // Points carried over from the hidden spline would make this 8 and put x = 0 first; its knots
    // would likewise raise the 8 below to 16.
    ASSERT_EQ(curve->curve().controlPoints.size(), 4u);
    EXPECT_EQ(curve->curve().controlPoints[0].x, 10);
    EXPECT_EQ(curve->curve().knots.size(), 8u);
    EXPECT_FALSE(curve->isClosed());
    EXPECT_EQ(curve->generateLogicPath(), 0u);

    // A spline given by fit points only is the cubic curve through them; one with a single
    // point cannot be drawn and is left out, and the rest stays.
    s = shapesOf(pairs({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "0"}, {73, "0"}, {74, "3"}, {11, "0"},
                        {21, "0"}, {11, "1"}, {21, "1"}, {11, "2"}, {21, "0"}}) +
                 pairs({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "0"}, {73, "0"}, {74, "1"}, {11, "5"},
                        {21, "5"}}) +
                 circle("0", 0, 0, 1));
    ASSERT_EQ(s.size(), 2u);
    curve = as<NurbsEntity>(s, 0);
    ASSERT_EQ(curve->generateLogicPath(), 0u);
    EXPECT_EQ(curve->curve().controlPoints.size(), 5u) << "three points and two end tangents";
    const PathF2d& path = curve->logicPath().at(0).at(0);
    EXPECT_EQ(path.front(), PointF2d(0, 0));
    EXPECT_EQ(path.back(), PointF2d(2, 0));
    double top = 0;
    for (const auto& p : path) top = std::max(top, p.y);
    // The three fit points are symmetrical about x = 1, so the curve peaks at the middle one; a
    // curve merely drawn towards that point would stay below 1.
    EXPECT_NEAR(top, 1, 1e-3) << "through (1, 1), its highest point";
    as<CircleEntity>(s, 1);
}

TEST(DxfGeometry, FitPointSplinesPassThroughTheirPointsWithTheirTangents) {
    // Written by ezdxf: two curves by control points, two through fit points, the second of
    // them with its end tangents (0, 1) and (1, -1).
    dxfAdapter adapter("");
    ASSERT_EQ(adapter.parser(std::string(DXFLOAD_TEST_FILES) + "/real/ezdxf-splines.dxf", nullptr), 0u);
    ASSERT_EQ(adapter.group()->getShapes().size(), 1u);
    auto layer = std::dynamic_pointer_cast<GroupEntity>(adapter.group()->getShapes()[0]);
    ASSERT_TRUE(layer);
    const ShapeList& s = layer->getShapes();
    ASSERT_EQ(s.size(), 4u) << "no curve is lost";
    // The fit points as they stand in the drawing, in the order of its last two curves; they have
    // to be kept in step with that file.
    const std::vector<std::vector<PointF2d>> fits = {
        {{0, 60}, {10, 70}, {20, 62}, {30, 75}, {45, 65}, {50, 70}},
        {{0, 90}, {15, 100}, {30, 85}, {50, 95}},
    };
    for (size_t i = 0; i < 2; ++i) {
        // Skips the two curves given by control points, which have no fit points to pass through.
        auto curve = as<NurbsEntity>(s, 2 + i);
        ASSERT_TRUE(curve);
        ASSERT_EQ(curve->generateLogicPath(), 0u);
        const PathF2d& path = curve->logicPath().at(0).at(0);
        for (const PointF2d& f : fits[i]) {
            // The distance is taken to the path and not to its vertices, since a fit point may
            // fall between two points of the flattened curve.
            EXPECT_LT(distanceToPath(path, f), 2e-3) << "curve " << i << " through (" << f.x << ", " << f.y << ")";
        }
        if (i == 1) {
            // The first and last segments stand in for the end tangents, both taken in the
            // direction of travel. A short chord turns slightly away from the true tangent, hence
            // the 0.02 radians, about 1.1 degrees: (0, 1) gives 90 degrees and (1, -1) gives -45.
            const PointF2d d0(path[1].x - path[0].x, path[1].y - path[0].y);
            const PointF2d dn(path.back().x - path[path.size() - 2].x, path.back().y - path[path.size() - 2].y);
            EXPECT_NEAR(std::atan2(d0.y, d0.x), M_PI / 2, 0.02) << "leaves upwards";
            EXPECT_NEAR(std::atan2(dn.y, dn.x), -M_PI / 4, 0.02) << "arrives going down to the right";
        }
    }
}
