// Marking paths of every kind against their analytic curves, transforms and bounds, and
// hit tests.
#include "shape/curveFlattener.h"
#include "shape/pathOperation.h"
#include "shapeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace shape_test;

namespace {

// Largest distance from the analytic curve of the path's points and chord midpoints.
template <class F>
double worstDeviation(const PathF2d& path, F distanceToCurve) {
    // An empty path yields 0 and would pass any upper bound, so the result means something only
    // for a path that has points.
    double worst = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        worst = std::max(worst, distanceToCurve(path[i]));
        if (i > 0) {
            // On a circular arc the chord's midpoint is where it sags furthest from the curve. The
            // vertices alone could all lie exactly on the curve and hide a flattening that is far
            // too coarse.
            PointF2d m((path[i].x + path[i - 1].x) / 2, (path[i].y + path[i - 1].y) / 2);
            worst = std::max(worst, distanceToCurve(m));
        }
    }
    return worst;
}

}  // namespace

TEST(ShapeGeometry, CircleStaysWithinFlatteningToleranceOfItsRadius) {
    // The radii span more than four decades, so a fixed number of chords could not serve them all:
    // the count has to follow the radius.
    for (double r : {0.01, 1.0, 50.0, 500.0}) {
        CircleEntity c;
        c.setCenter({3, -4});
        c.setRadius(r);
        ASSERT_EQ(c.generateLogicPath(), 0u);
        const PathF2d& p = firstPath(c);
        const double dev = worstDeviation(p, [&](PointF2d q) { return std::fabs(std::hypot(q.x - 3, q.y + 4) - r); });
        EXPECT_LE(dev, kShapeFlattenTolerance * 1.01) << r;
        EXPECT_EQ(p.front(), p.back()) << "a full circle ends where it starts";
        // The vertices need not fall on the leftmost and rightmost points of the circle, so each
        // side of the bounds may lie inside by up to the tolerance.
        EXPECT_NEAR(c.range.width, 2 * r, kShapeFlattenTolerance * 2 + 1e-9);
    }
}

TEST(ShapeGeometry, ArcsRunTheirSweepInTheirDirection) {
    CircleEntity c;
    c.setRadius(10);
    c.setStartAngle(0);
    c.setSweepAngle(90);
    ASSERT_EQ(c.generateLogicPath(), 0u);
    // A sweep short of the full turn leaves the circle open.
    EXPECT_FALSE(c.isClosed());
    EXPECT_NEAR(firstPath(c).back().x, 0, 1e-9);
    EXPECT_NEAR(firstPath(c).back().y, 10, 1e-9);
    // The start angle stays at 0 and the sweep of 90 runs the other way, so the end moves from (0,
    // 10) to (0, -10).
    c.setClockwise(true);
    ASSERT_EQ(c.generateLogicPath(), 0u);
    EXPECT_NEAR(firstPath(c).back().y, -10, 1e-9);

    EllipseEntity e;
    e.setRadiusX(4);
    e.setRadiusY(1);
    ASSERT_EQ(e.generateLogicPath(), 0u);
    const double dev = worstDeviation(firstPath(e), [](PointF2d q) {
        // Distance along the normal is close to the algebraic error scaled by the gradient.
        const double f = q.x * q.x / 16 + q.y * q.y - 1;
        // The gradient of x^2 / 16 + y^2 - 1 is (x / 8, 2y). At (4.001, 0) the error is about
        // 0.0005 and the gradient about 0.5, which gives back the true distance of 0.001. The
        // estimate holds only close to the curve, hence the wider margin in the bound.
        const double g = std::hypot(q.x / 8, q.y * 2);
        return std::fabs(f) / g;
    });
    EXPECT_LE(dev, kShapeFlattenTolerance * 1.05);
}

TEST(ShapeGeometry, SettersIgnoreChangesBelowTheTolerance) {
    CircleEntity c;
    // Generating first gives a settled shape to start from, so a flag seen afterwards comes from
    // the setter.
    ASSERT_EQ(c.generateLogicPath(), 0u);
    c.setRadius(c.radius() + kShapeTolerance / 2);
    EXPECT_FALSE(c.isChanged());
    // The step is taken from the radius the shape now reports, so it is twice the tolerance
    // whatever the ignored call left behind.
    c.setRadius(c.radius() + kShapeTolerance * 2);
    EXPECT_TRUE(c.isChanged());
    EXPECT_TRUE(c.isPathChanged());
}

TEST(ShapeGeometry, RectangleCornersAndRounding) {
    RectangleEntity r;
    // The rectangle is given as x, y, width and height, so it covers x from 1 to 7 and y from 2 to
    // 6.
    r.setRect(RectF2d(1, 2, 6, 4));
    ASSERT_EQ(r.generateLogicPath(), 0u);
    const PathF2d& p = firstPath(r);
    // Four corners and the first one again, which closes the outline.
    ASSERT_EQ(p.size(), 5u);
    // Counter-clockwise from the bottom right.
    EXPECT_EQ(p[0], PointF2d(7, 2));
    EXPECT_EQ(p[1], PointF2d(7, 6));
    EXPECT_EQ(p[2], PointF2d(1, 6));
    EXPECT_EQ(p[3], PointF2d(1, 2));
    EXPECT_EQ(p[4], p[0]);

    // Radii beyond half a side are cut to it: the outline becomes the inscribed ellipse.
    for (size_t i = 0; i < RectangleEntity::kCornerCount; ++i) r.setCornerRadius(i, {5, 5});
    // The half sides are 3 and 2, so a radius of 5 is cut to 3 in x and to 2 in y, each on its
    // own. The four quarter ellipses then meet at the middles of the sides, the bounds stay 6 x 4
    // and the area is pi x 3 x 2, about 18.85.
    ASSERT_EQ(r.generateLogicPath(), 0u);
    EXPECT_NEAR(r.range.width, 6, 1e-9);
    EXPECT_NEAR(r.range.height, 4, 1e-9);
    geometry::PathOperation op(firstPath(r));
    EXPECT_NEAR(op.area(), M_PI * 3 * 2, 0.01);
}

TEST(ShapeGeometry, RegularPolygonVerticesLieOnTheCircumcircle) {
    PolygonEntity p;
    p.setCenter({1, 1});
    p.setRadius(5);
    p.setSideCount(6);
    ASSERT_EQ(p.generateLogicPath(), 0u);
    const PathF2d& path = firstPath(p);
    // Six vertices and the first one again. The first stands straight above the centre, at (1, 1 +
    // 5).
    ASSERT_EQ(path.size(), 7u);
    EXPECT_NEAR(path[0].x, 1, 1e-12);
    EXPECT_NEAR(path[0].y, 6, 1e-12);
    for (const auto& q : path) EXPECT_NEAR(std::hypot(q.x - 1, q.y - 1), 5, 1e-9);
    geometry::PathOperation op(path);
    // A regular hexagon has the area 3 sqrt(3) / 2 times the radius squared, here about 64.95.
    EXPECT_NEAR(op.area(), 1.5 * std::sqrt(3.0) * 25, 1e-3);

    // Rounded corners pull the outline in at the vertices only.
    p.setCornerRadius(1);
    ASSERT_EQ(p.generateLogicPath(), 0u);
    double farthest = 0;
    for (const auto& q : firstPath(p)) farthest = std::max(farthest, std::hypot(q.x - 1, q.y - 1));
    // Half the hexagon's inner angle is 60 degrees, so the rounding circle's centre lies 1 / sin
    // 60 = 1.155 inside the vertex, and its outermost point is 1 further out: 5 - 1.155 + 1 =
    // 4.845.
    const double expected = 5 - 1 / std::sin(M_PI / 3) + 1;  // vertex distance minus the cut
    EXPECT_NEAR(farthest, expected, 1e-3);
}

TEST(ShapeGeometry, LemniscateCrossesAtItsCentre) {
    LemniscateEntity l;
    l.setCenter({2, 3});
    l.setHalfWidth(4);
    ASSERT_EQ(l.generateLogicPath(), 0u);
    const PathF2d& p = firstPath(l);
    int atCentre = 0;
    // The narrow limit counts only vertices placed on the centre itself. A chord that merely runs
    // close by it does not count, so the flattening must put a point there on both passes.
    for (const auto& q : p) atCentre += std::hypot(q.x - 2, q.y - 3) < 1e-9 ? 1 : 0;
    EXPECT_EQ(atCentre, 2) << "the curve passes the centre twice";
    // (x^2 + y^2)^2 = a^2 (x^2 - y^2), relative to the centre.
    for (const auto& q : p) {
        const double x = q.x - 2, y = q.y - 3;
        EXPECT_NEAR((x * x + y * y) * (x * x + y * y), 16 * (x * x - y * y), 1e-9);
    }
    EXPECT_NEAR(l.range.width, 8, 1e-6);
    // The highest point of the curve is a / sqrt(8) above the centre, about 1.414 for a = 4, so
    // the whole height is about 2.83. The limit is looser than for the width because a vertex need
    // not hit the peak exactly.
    EXPECT_NEAR(l.range.height, 4 / std::sqrt(8.0) * 2, 1e-3);
}

TEST(ShapeGeometry, SpiralMakesTheExpectedTurns) {
    SpiralEntity s;  // boundary: circle of radius 10 about the origin
    // These are plain fields, so setting them raises no flag. The shape has to be told by
    // markPathChanged that its path is out of date before it is generated.
    s.minRadius = 1;
    s.minGap = 1.5;
    s.outCount = 1;
    s.inCount = 1;
    s.markPathChanged(true);
    ASSERT_EQ(s.generateLogicPath(), 0u);
    const PathsF2d& paths = s.logicPath().at(0);
    ASSERT_EQ(paths.size(), 3u) << "boundary, inner ring, spiral";
    // The rings come first and the spiral last, so back() picks the spiral whatever the number of
    // rings.
    const PathF2d& spiral = paths.back();
    // Unwrap the angle: (10 - 1) / 1.5 = 6 turns, the radius rising evenly with the angle.
    double turned = 0;
    for (size_t i = 1; i < spiral.size(); ++i) {
        // The angle from atan2 jumps by a full turn at the negative x axis. The two corrections
        // fold the step back: from 3.1 to -3.1 the raw step is -6.2, which becomes about 0.083.
        // This is right as long as neighbouring points are less than half a turn apart.
        double d = std::atan2(spiral[i].y, spiral[i].x) - std::atan2(spiral[i - 1].y, spiral[i - 1].x);
        if (d < -M_PI) d += 2 * M_PI;
        if (d > M_PI) d -= 2 * M_PI;
        turned += d;
        const double r = std::hypot(spiral[i].x, spiral[i].y);
        // The radius grows by the gap of 1.5 for each full turn. A positive total also means that
        // the spiral runs counter-clockwise from the inside out.
        EXPECT_NEAR(r, 1 + 1.5 * turned / (2 * M_PI), 1e-6);
    }
    EXPECT_NEAR(turned / (2 * M_PI), 6.0, 1e-6);
    EXPECT_NEAR(std::hypot(spiral.back().x, spiral.back().y), 10, 1e-6);

    s.direction = SpiralEntity::kOutsideIn;
    s.markPathChanged(true);
    ASSERT_EQ(s.generateLogicPath(), 0u);
    // With the direction turned round the spiral starts on the boundary, so its first point is the
    // one at radius 10.
    EXPECT_NEAR(std::hypot(s.logicPath().at(0).back().front().x, s.logicPath().at(0).back().front().y), 10, 1e-6);
}

TEST(ShapeGeometry, NurbsQuarterCircleAndClampedEnds) {
    // The rational quadratic with the middle weight cos 45 degrees is an exact quarter circle.
    NurbsEntity n;
    NURBSSegment seg;
    seg.degree = 2;
    // A control point holds x, y and its weight. No knots are given here, and the curve must still
    // start and end on its outer control points.
    seg.controlPoints.push_back({1, 0, 1});
    seg.controlPoints.push_back({1, 1, std::sqrt(0.5)});
    seg.controlPoints.push_back({0, 1, 1});
    n.changeCurve(seg);
    ASSERT_EQ(n.generateLogicPath(), 0u);
    const PathF2d& p = firstPath(n);
    EXPECT_EQ(p.front(), PointF2d(1, 0));
    EXPECT_NEAR(p.back().x, 0, 1e-12);
    EXPECT_NEAR(p.back().y, 1, 1e-12);
    EXPECT_LE(worstDeviation(p, [](PointF2d q) { return std::fabs(std::hypot(q.x, q.y) - 1); }),
              kShapeFlattenTolerance);

    // A cubic with unit weights and collinear control points stays on their line, and a
    // clamped knot vector ends on the last control point.
    NURBSSegment line;
    line.degree = 3;
    for (int i = 0; i < 6; ++i) line.controlPoints.push_back({static_cast<double>(i), 2.0 * i, 1});
    // Six points of degree 3 need 6 + 3 + 1 = 10 knots. The fourfold 0 and 1 clamp the ends, and
    // 0.3 and 0.6 divide the curve into three spans, so the joints between spans are covered too.
    line.knots = {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
    n.changeCurve(line);
    ASSERT_EQ(n.generateLogicPath(), 0u);
    for (const auto& q : firstPath(n)) EXPECT_NEAR(q.y, 2 * q.x, 1e-9);
    EXPECT_EQ(firstPath(n).back(), PointF2d(5, 10));
}

TEST(ShapeGeometry, InvalidNurbsIsReportedNotDrawn) {
    struct Case {
        const char* name;
        uint64_t degree;
        std::vector<double> weights;
        std::vector<double> knots;
    };
    // Each row breaks one rule. Degree 3 needs four points and has three; degree 2 with three
    // points needs 3 + 2 + 1 = 6 knots and gets four; the decreasing row has the right count but
    // falls from 1 to 0.5. The error is expected from the generation, not when the curve is set.
    const Case cases[] = {
        {"degree 0", 0, {1, 1, 1}, {}},
        {"too few points for degree", 3, {1, 1, 1}, {}},
        {"knot count", 2, {1, 1, 1}, {0, 0, 1, 1}},
        {"decreasing knots", 2, {1, 1, 1}, {0, 0, 1, 0.5, 1, 1}},
        {"zero weight", 2, {1, 0, 1}, {}},
    };
    for (const Case& c : cases) {
        // A new entity for each row keeps an earlier curve from influencing the result.
        NurbsEntity n;
        NURBSSegment seg;
        seg.degree = c.degree;
        for (size_t i = 0; i < c.weights.size(); ++i) seg.controlPoints.push_back({double(i), 0, c.weights[i]});
        seg.knots = c.knots;
        n.changeCurve(seg);
        EXPECT_EQ(n.generateLogicPath(), err::kIllegalParam) << c.name;
    }
}

TEST(ShapeGeometry, BezierAndCardinalSplinePassThroughTheirEnds) {
    BezierEntity b;
    b.changePaths(BezierPaths{BezierPath{BezierSegment(3, {0, 0}, {0, 4}, {4, 4}, {4, 0})}});
    ASSERT_EQ(b.generateLogicPath(), 0u);
    EXPECT_EQ(firstPath(b).front(), PointF2d(0, 0));
    EXPECT_EQ(firstPath(b).back(), PointF2d(4, 0));
    // The control heights are 0, 4, 4 and 0, and at the middle of the curve the two inner ones
    // weigh 3/8 each: 1.5 + 1.5 = 3. The control points themselves do not belong to the bounds.
    EXPECT_NEAR(b.range.height, 3, 1e-3) << "a cubic peaks at 3/4 of its control height";

    CardinalSplineEntity c;
    CardinalSplineSegment s;
    s.knots = points({{0, 0}, {1, 2}, {3, 1}, {4, 4}});
    c.changeSpline(s);
    ASSERT_EQ(c.generateLogicPath(), 0u);
    for (const auto& k : s.knots) {
        bool found = false;
        // The knots have to appear among the vertices, not just near a chord, so the flattening
        // must begin and end a span at each knot.
        for (const auto& q : firstPath(c)) found = found || q == k;
        EXPECT_TRUE(found) << k.x << "," << k.y;
    }
    // Tension 1 gives straight lines between the knots.
    s.tension = 1;
    c.changeSpline(s);
    ASSERT_EQ(c.generateLogicPath(), 0u);
    // Four knots make three spans, and a straight span needs no points between its ends.
    EXPECT_EQ(firstPath(c).size(), 4u);
}

TEST(ShapeGeometry, TransformsThenRange) {
    // The expected bounds are x, y, width and height. The transform takes the base class, so one
    // row serves both the rectangle and the polyline.
    struct Case {
        const char* name;
        std::function<void(ShapeEntity&)> apply;
        RectF2d expected;
    };
    // A 4 x 2 rectangle at (0, 0)..(4, 2).
    const Case cases[] = {
        {"translate", [](ShapeEntity& s) { s.translate(1, -2); }, RectF2d(1, -2, 4, 2)},
        {"scale about centre", [](ShapeEntity& s) { s.scale(2, 1, 2, 3); }, RectF2d(-2, -2, 8, 6)},
        {"mirror by scale", [](ShapeEntity& s) { s.scale(0, 0, -1, 1); }, RectF2d(-4, 0, 4, 2)},
        {"rotate 90 about origin", [](ShapeEntity& s) { s.rotate(0, 0, 1, 0); }, RectF2d(-2, 0, 2, 4)},
        {"rotate 180 about centre", [](ShapeEntity& s) { s.rotate(2, 1, 0, -1); }, RectF2d(0, 0, 4, 2)},
        {"shear x", [](ShapeEntity& s) { s.shear(0, 0, 1, 0); }, RectF2d(0, 0, 6, 2)},
        {"shear y about centre", [](ShapeEntity& s) { s.shear(2, 1, 0, 0.5); }, RectF2d(0, -1, 4, 4)},
    };
    // The first two arguments of scale, rotate and shear are the fixed point. Scaling by 2 and 3
    // about (2, 1) takes x = 0 to -2 and y = 0 to -2, so 4 x 2 becomes 8 x 6. rotate takes the
    // sine before the cosine: (1, 0) is a quarter turn. The shear of y by 0.5 about (2, 1) moves
    // the left side down by 1 and the right side up by 1, so the height is 4.
    for (const Case& c : cases) {
        for (uint8_t kind : {kShapeRectangle, kShapePolyline}) {
            std::shared_ptr<ShapeEntity> s;
            if (kind == kShapeRectangle) {
                auto r = std::make_shared<RectangleEntity>();
                r->setRect(RectF2d(0, 0, 4, 2));
                s = r;
            } else {
                auto p = std::make_shared<PolylineEntity>();
                p->changePaths(PathsF2d{points({{0, 0}, {4, 0}, {4, 2}, {0, 2}})});
                p->setClosed(true);
                s = p;
            }
            // Generating before the transform gives the shape valid bounds. The first pass below
            // then sees whether the transform itself moved them, as nothing is generated in
            // between.
            ASSERT_EQ(s->generateLogicPath(), 0u);
            c.apply(*s);
            for (int pass = 0; pass < 2; ++pass) {
                // Right at once, and right again after the path is rebuilt.
                EXPECT_NEAR(s->range.x, c.expected.x, 1e-9) << c.name << " kind " << int(kind) << " pass " << pass;
                EXPECT_NEAR(s->range.y, c.expected.y, 1e-9) << c.name;
                EXPECT_NEAR(s->range.width, c.expected.width, 1e-9) << c.name;
                EXPECT_NEAR(s->range.height, c.expected.height, 1e-9) << c.name;
                ASSERT_EQ(s->generateLogicPath(), 0u);
            }
        }
    }
}

TEST(ShapeGeometry, ScaledCircleIsFlattenedAgainAtItsNewSize) {
    CircleEntity c;
    c.setRadius(0.1);
    ASSERT_EQ(c.generateLogicPath(), 0u);
    const size_t small = firstPath(c).size();
    c.scale(0, 0, 1000, 1000);
    ASSERT_EQ(c.generateLogicPath(), 0u);
    // At a fixed sag the number of chords grows with the square root of the radius. A thousandfold
    // radius calls for about 32 times as many, so a factor of 10 leaves room for rounding up at
    // the small size.
    EXPECT_GT(firstPath(c).size(), small * 10);
    EXPECT_LE(worstDeviation(firstPath(c), [](PointF2d q) { return std::fabs(std::hypot(q.x, q.y) - 100); }),
              kShapeFlattenTolerance * 1.01);
}

// A shape and its copy each keep their own transform: a change to one, made before or after
// the copy, leaves the other's matrix, bounds and stored form as they were.
TEST(ShapeGeometry, CopiesKeepTheirOwnTransform) {
    struct Case {
        const char* what;
        std::function<void(ShapeEntity&)> change;
    };
    const Case cases[] = {
        {"scale", [](ShapeEntity& s) { s.scale(0, 0, 2, 3); }},
        {"rotate", [](ShapeEntity& s) { s.rotate(1, 1, 1, 0); }},
        {"matrix", [](ShapeEntity& s) { s.setMatrix(Matrix2d(1, 0.5, 0, 1, 3, 4)); }},
        {"identity", [](ShapeEntity& s) { s.setMatrix(Matrix2d()); }},
    };
    // The six numbers are copied into a vector, which serves as a snapshot taken before the change
    // and can be compared as a whole.
    const auto matrixOf = [](const ShapeEntity& s) {
        const Matrix2d m = s.getMatrix();
        return std::vector<double>{m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
    };
    for (const Case& c : cases) {
        for (bool transformedFirst : {false, true}) {
            for (bool changeCopy : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + (transformedFirst ? ", from a transformed circle" : "") +
                             (changeCopy ? ", the copy changed" : ", the original changed"));
                CircleEntity original("circle");
                original.setRadius(2);
                if (transformedFirst) original.setMatrix(Matrix2d(2, 0, 0, 1, -1, 5));
                ASSERT_EQ(original.generateLogicPath(), 0u);
                // The copy is made after the generation, so it also starts with whatever matrix
                // and bounds the original had by then.
                auto copy = original.clone(true);
                // The two references name the shape to change and the one that must stay, so the
                // same checks run for both roles.
                ShapeEntity& changed = changeCopy ? *copy : original;
                ShapeEntity& kept = changeCopy ? original : *copy;
                const std::vector<double> matrixBefore = matrixOf(kept);
                const RectF2d rangeBefore = kept.range;
                c.change(changed);
                ASSERT_EQ(changed.generateLogicPath(), 0u);
                // The untouched shape is generated again as well, because a matrix shared with the
                // other one might show in its bounds only after a rebuild.
                ASSERT_EQ(kept.generateLogicPath(), 0u);
                EXPECT_EQ(matrixOf(kept), matrixBefore);
                EXPECT_EQ(kept.range, rangeBefore);
                // Setting the identity on a circle that had no transform changes nothing, so that
                // one combination is left out of the check for an effect.
                if (std::string(c.what) != "identity" || transformedFirst)
                    EXPECT_TRUE(matrixOf(changed) != matrixBefore || changed.range != rangeBefore)
                        << "the change took effect";
            }
        }
    }
}

TEST(ShapeGeometry, HitTest) {
    RectangleEntity r;
    r.setRect(RectF2d(0, 0, 10, 10));
    ASSERT_EQ(r.generateLogicPath(), 0u);
    EXPECT_TRUE(r.hitTest(5, 5, 0.1)) << "inside a closed outline";
    EXPECT_TRUE(r.hitTest(10.05, 5, 0.1)) << "near the edge";
    // The point is 0.2 outside the edge, twice the reach of 0.1, while the one before it was only
    // 0.05 outside.
    EXPECT_FALSE(r.hitTest(10.2, 5, 0.1));

    PolylineEntity open;
    // Closing these three points would make a triangle with (8, 2) inside it. The point lies 2
    // away from both drawn lines, so only a wrongly assumed inside could make it a hit.
    open.changePaths(PathsF2d{points({{0, 0}, {10, 0}, {10, 10}})});
    ASSERT_EQ(open.generateLogicPath(), 0u);
    EXPECT_FALSE(open.hitTest(8, 2, 0.1)) << "an open path has no inside";
    EXPECT_TRUE(open.hitTest(5, 0.05, 0.1));

    TimerEntity t;
    ASSERT_EQ(t.generateLogicPath(), 0u);
    EXPECT_FALSE(t.isRealShape());
    EXPECT_TRUE(t.range.isEmpty());
    // A shape without a path has nothing to hit, however large the reach is.
    EXPECT_FALSE(t.hitTest(0, 0, 100));
}

TEST(ShapeGeometry, GroupMovesAndPensItsMembers) {
    auto a = std::make_shared<CircleEntity>("a");
    a->setRadius(1);
    auto b = std::make_shared<CircleEntity>("b");
    b->setCenter({10, 0});
    b->setRadius(1);
    // The group drops the null entry, leaving two members. It holds the given circles themselves,
    // so a and b below show what the group does to them.
    GroupEntity g(ShapeList{a, nullptr, b}, "g");
    EXPECT_EQ(g.getShapes().size(), 2u);
    ASSERT_EQ(g.generateLogicPath(), 0u);
    EXPECT_NEAR(g.range.width, 12, 2 * kShapeFlattenTolerance);
    g.translate(5, 5);
    g.setPenNo(7);
    ASSERT_EQ(g.generateLogicPath(), 0u);
    // The centre moved from x = 0 to 5, so the left edge of a circle with radius 1 is at 4.
    EXPECT_NEAR(a->range.x, 4, kShapeFlattenTolerance);
    EXPECT_EQ(b->penNo, 7);
    EXPECT_EQ(g.logicPath().size(), 2u);
    // The attribute of a path carries the pen number, so the group's new pen must show in the path
    // of each member.
    for (const auto& paths : g.logicPath()) EXPECT_EQ(paths.attribute, 7);

    auto copy = std::static_pointer_cast<GroupEntity>(g.clone(false));
    copy->translate(100, 0);
    ASSERT_EQ(copy->generateLogicPath(), 0u);
    EXPECT_NEAR(a->range.x, 4, kShapeFlattenTolerance) << "a clone does not share members";
}
