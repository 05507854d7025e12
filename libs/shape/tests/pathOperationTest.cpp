// Boolean operations and offsets against areas worked out by hand, and against shapely.
#include "shape/pathOperation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using geometry::PathOperation;

namespace {

PathF2d square(double x, double y, double side) {
    PathF2d p;
    p.push_back({x, y});
    p.push_back({x + side, y});
    p.push_back({x + side, y + side});
    p.push_back({x, y + side});
    return p;
}

double areaOf(const PathsF2d& paths) {
    double a = 0;
    for (const auto& p : paths) {
        for (size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
        if (!p.empty()) a += p.back().x * p.front().y - p.front().x * p.back().y;
    }
    return a / 2;
}

}  // namespace

TEST(PathOperation, BooleanAreasOfTwoSquares) {
    struct Case {
        const char* name;
        bool (PathOperation::*op)(const PathF2d&);
        double area;
    };
    // 10 x 10 at the origin and 10 x 10 at (5, 5): they share 25.
    const Case cases[] = {
        {"union", &PathOperation::union_, 175},
        {"intersection", &PathOperation::intersect, 25},
        {"difference", &PathOperation::difference, 75},
    };
    for (const Case& c : cases) {
        PathOperation op(square(0, 0, 10));
        ASSERT_TRUE((op.*c.op)(square(5, 5, 10))) << c.name;
        EXPECT_NEAR(op.area(), c.area, 1e-9) << c.name;
        const PathsF2d closed = op.getResult(true);
        ASSERT_FALSE(closed.empty()) << c.name;
        EXPECT_EQ(closed[0].front(), closed[0].back()) << c.name;
        EXPECT_NEAR(std::fabs(areaOf(op.getResult(false))), c.area, 1e-9) << c.name;
    }
    PathOperation apart(square(0, 0, 1));
    ASSERT_TRUE(apart.intersect(square(5, 5, 1)));
    EXPECT_TRUE(apart.getResult(true).empty());
}

TEST(PathOperation, PathsOfOneOperandCombineEvenOdd) {
    // A frame given as two paths of the same direction is a ring, whatever the orientation.
    PathOperation op(PathsF2d{square(0, 0, 10), square(2, 2, 6)});
    EXPECT_NEAR(op.area(), 100 - 36, 1e-9);
    ASSERT_TRUE(op.union_(square(4, 4, 2)));
    EXPECT_NEAR(op.area(), 100 - 36 + 4, 1e-9);
}

TEST(PathOperation, SetsAddedAtOnceUniteAsOneByOne) {
    // A framed square (a set of two paths: even-odd, so a hole), a clockwise square over the
    // hole, and an overlapping square: at once they cover what three addPath calls cover.
    PathF2d clockwise = square(4, 4, 2);
    std::reverse(clockwise.begin(), clockwise.end());
    const std::vector<PathsF2d> sets = {{square(0, 0, 10), square(2, 2, 6)}, {clockwise}, {square(8, 8, 4)}};
    PathOperation batch, single;
    ASSERT_TRUE(batch.addPathSets(sets));
    for (const auto& set : sets) ASSERT_TRUE(single.addPath(set));
    EXPECT_NEAR(batch.area(), single.area(), 1e-9);
    EXPECT_NEAR(batch.area(), 100 - 36 + 4 + 16 - 4, 1e-9);
    PathOperation held(square(20, 0, 1));
    ASSERT_TRUE(held.addPathSets({}));
    EXPECT_NEAR(held.area(), 1, 1e-9) << "what the region held stays";
    EXPECT_FALSE(held.addPathSets({{square(1e30, 0, 1)}}));
}

TEST(PathOperation, EmptyOperandsAreNoFailure) {
    PathOperation empty;
    EXPECT_TRUE(empty.addPathSets({}));
    EXPECT_TRUE(empty.fusion());
    EXPECT_TRUE(empty.difference(PathsF2d{}));
    EXPECT_TRUE(empty.difference(square(0, 0, 1)));
    EXPECT_TRUE(empty.difference(PathOperation(square(0, 0, 1))));
    EXPECT_TRUE(empty.getResult(true).empty());
    PathOperation held(square(0, 0, 2));
    EXPECT_TRUE(held.difference(PathOperation()));
    EXPECT_TRUE(held.union_(PathsF2d{}));
    EXPECT_NEAR(held.area(), 4, 1e-9);
    EXPECT_TRUE(held.intersect(PathsF2d{}));
    EXPECT_NEAR(held.area(), 0, 1e-9);

    // Sets that cover nothing (an empty path, a point, a line out and back, all corners in
    // one place) add nothing and fail nothing, alone or beside others.
    const PathF2d point{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    const PathF2d backAndForth{{0, 0}, {5, 0}, {0, 0}};
    PathOperation sets;
    EXPECT_TRUE(sets.addPathSets({{PathF2d()}, {point}, {backAndForth, point}}));
    EXPECT_TRUE(sets.getResult(true).empty());
    EXPECT_TRUE(sets.addPathSets({{PathF2d()}, PathsF2d{square(0, 0, 2)}, {point, backAndForth}}));
    EXPECT_NEAR(sets.area(), 4, 1e-9);
    EXPECT_TRUE(sets.union_(PathsF2d{point, backAndForth}));
    EXPECT_NEAR(sets.area(), 4, 1e-9);
}

TEST(PathOperation, RoundOffsetOfASquare) {
    for (double d : {0.5, 2.0}) {
        PathOperation op(square(0, 0, 10));
        ASSERT_TRUE(op.offset(d, 0.0001, PathOperation::kJointRound, PathOperation::kEndPolygon));
        const double analytic = 100 + 4 * 10 * d + M_PI * d * d;
        EXPECT_NEAR(op.area(), analytic, analytic * 0.005) << d;
        EXPECT_NEAR(op.area(), analytic, 1e-3) << "the arc tolerance holds too";
    }
    PathOperation shrink(square(0, 0, 10));
    ASSERT_TRUE(shrink.offset(-1, 0.0001, PathOperation::kJointRound, PathOperation::kEndPolygon));
    EXPECT_NEAR(shrink.area(), 64, 1e-6) << "inward corners stay sharp";

    PathOperation miter(square(0, 0, 10));
    ASSERT_TRUE(miter.offset(1, 0.0001, PathOperation::kJointMiter, PathOperation::kEndPolygon));
    EXPECT_NEAR(miter.area(), 144, 1e-6);
    EXPECT_FALSE(miter.offset(1, 0.0001, 9, 0));
    EXPECT_FALSE(miter.offset(1, 0.0001, 2, 9));
}

TEST(PathOperation, OutOfRangeCoordinatesFailCleanly) {
    PathOperation op(square(0, 0, 1));
    PathF2d huge = square(0, 0, 1e30);
    EXPECT_FALSE(op.union_(huge));
    EXPECT_NEAR(op.area(), 1, 1e-12) << "the region stays as it was";
    PathF2d bad = square(0, 0, 1);
    bad[1].x = std::nan("");
    EXPECT_FALSE(op.union_(bad));
}

TEST(PathOperation, AgreesWithShapely) {
#ifndef SHAPE_TEST_PYTHON
    GTEST_SKIP() << "python3 not found";
#else
    const std::string probe = std::string(SHAPE_TEST_PYTHON) + " -c 'import shapely' 2>/dev/null";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "shapely is not installed";
    // Three overlapping squares, a triangle cut out, then a round offset.
    const std::string script =
        std::string(SHAPE_TEST_PYTHON) +
        " -c 'from shapely.geometry import Polygon as P\n"
        "from shapely.ops import unary_union\n"
        "u = unary_union([P([(0,0),(10,0),(10,10),(0,10)]), P([(5,5),(15,5),(15,15),(5,15)]),"
        " P([(12,0),(20,0),(20,8),(12,8)])])\n"
        "u = u.difference(P([(2,2),(8,2),(5,12)]))\n"
        "print(\"%.9f %.9f\" % (u.area, u.buffer(0.5, resolution=512).area))'";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    double area = 0, buffered = 0;
    const int got = std::fscanf(pipe, "%lf %lf", &area, &buffered);
    pclose(pipe);
    ASSERT_EQ(got, 2);

    PathOperation op(square(0, 0, 10));
    ASSERT_TRUE(op.union_(square(5, 5, 10)));
    PathF2d r;
    r.push_back({12, 0});
    r.push_back({20, 0});
    r.push_back({20, 8});
    r.push_back({12, 8});
    ASSERT_TRUE(op.union_(r));
    PathF2d tri;
    tri.push_back({2, 2});
    tri.push_back({8, 2});
    tri.push_back({5, 12});
    ASSERT_TRUE(op.difference(tri));
    EXPECT_NEAR(op.area(), area, 1e-6);
    ASSERT_TRUE(op.offset(0.5, 0.0001, PathOperation::kJointRound, PathOperation::kEndPolygon));
    EXPECT_NEAR(op.area(), buffered, buffered * 1e-4);
#endif
}
