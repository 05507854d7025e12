// Boolean operations and offsets against areas worked out by hand, and against shapely.
#include "shape/pathOperation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

// Winding number of a point about a path (the path taken as closed). Only edges that reach
// from below the point's height to above it count, so a point above or below the whole path
// has none; the checks below ask about hundreds of thousands of points (in an unoptimised,
// sanitized build), and skip such paths without reading their points.
int windingOf(const PathF2d& p, double x, double y) {
    int w = 0;
    const size_t n = p.size();
    const PointF2d* points = p.data();
    for (size_t i = 0; i < n; ++i) {
        const PointF2d& a = points[i];
        const PointF2d& b = points[i + 1 < n ? i + 1 : 0];
        if (a.y <= y && b.y > y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) > 0) ++w;
        if (a.y > y && b.y <= y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) < 0) --w;
    }
    return w;
}

// The paths a point may lie in, with the height each spans.
class Windings {
public:
    explicit Windings(const PathsF2d& paths) : m_paths(paths) {
        for (const auto& p : paths) {
            double low = INFINITY, high = -INFINITY;
            for (const auto& pt : p) low = std::min(low, pt.y), high = std::max(high, pt.y);
            m_heights.push_back({low, high});
        }
    }
    // The sum of windingOf over the paths.
    int sum(double x, double y) const {
        int total = 0;
        for (size_t i = 0; i < m_paths.size(); ++i) {
            if (y >= m_heights[i].first && y < m_heights[i].second) total += windingOf(m_paths[i], x, y);
        }
        return total;
    }

private:
    const PathsF2d& m_paths;
    std::vector<std::pair<double, double>> m_heights;
};

// Whether a set covers a point as addPathSets reads it: one path by its winding, several
// even-odd.
bool setCovers(const PathsF2d& set, double x, double y) {
    if (set.size() == 1) return windingOf(set[0], x, y) != 0;
    int crossings = 0;
    for (const auto& p : set) crossings += windingOf(p, x, y) != 0 ? 1 : 0;
    return crossings % 2 == 1;
}

// setCovers for every set at once, skipping the sets the point lies above or below.
class SetsCover {
public:
    explicit SetsCover(const std::vector<PathsF2d>& sets) : m_sets(sets) {
        for (const auto& set : sets) {
            double low = INFINITY, high = -INFINITY;
            for (const auto& p : set)
                for (const auto& pt : p) low = std::min(low, pt.y), high = std::max(high, pt.y);
            m_heights.push_back({low, high});
        }
    }
    bool any(double x, double y) const {
        for (size_t i = 0; i < m_sets.size(); ++i) {
            if (y >= m_heights[i].first && y < m_heights[i].second && setCovers(m_sets[i], x, y)) return true;
        }
        return false;
    }

private:
    const std::vector<PathsF2d>& m_sets;
    std::vector<std::pair<double, double>> m_heights;
};

PathF2d polygonAround(double cx, double cy, double r, int corners, int step = 1) {
    PathF2d p;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * M_PI * k * step / corners;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

TEST(PathOperation, SetsAddedAtOnceCoverWhatEachSetCovers) {
    // Apart, touching and overlapping pads, pads in a frame's hole and over its edge, a
    // clockwise square, a bow tie, a five-pointed star drawn in one line (it winds twice
    // round its middle), a concave L and a long bar across several of them; what the
    // result covers is checked point by point against the sets themselves.
    std::vector<PathsF2d> sets;
    for (int i = 0; i < 12; ++i) sets.push_back({polygonAround(i * 1.0, 0, i < 6 ? 0.45 : 0.5, 16)});
    for (int i = 0; i < 6; ++i) sets.push_back({polygonAround(i * 0.7, 2, 0.45, 8)});
    sets.push_back({square(20, 0, 10), square(22, 2, 6)});
    sets.push_back({square(24, 4, 1)});
    sets.push_back({square(21.5, 4, 1)});
    PathF2d clockwise = square(40, 0, 2);
    std::reverse(clockwise.begin(), clockwise.end());
    sets.push_back({clockwise});
    sets.push_back({PathF2d{{44, 0}, {46, 2}, {46, 0}, {44, 2}}});
    sets.push_back({polygonAround(50, 1, 2, 5, 2)});
    sets.push_back({PathF2d{{55, 0}, {58, 0}, {58, 1}, {56, 1}, {56, 3}, {55, 3}}});
    sets.push_back({PathF2d{{3.2, -0.1}, {9.8, -0.1}, {9.8, 0.1}, {3.2, 0.1}}});
    PathOperation op;
    ASSERT_TRUE(op.addPathSets(sets));
    const PathsF2d result = op.getResult(false);
    int wrong = 0, covered = 0;
    const SetsCover cover(sets);
    const Windings around(result);
    for (double x = -1.013; x < 60; x += 0.0517) {
        for (double y = -1.007; y < 11; y += 0.0491) {
            const bool expected = cover.any(x, y);
            const int w = around.sum(x, y);
            covered += expected ? 1 : 0;
            if ((w != 0) != expected && ++wrong <= 5) ADD_FAILURE() << "at " << x << ", " << y << " winding " << w;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(covered, 1000);
    // The pads apart are their own outlines, outer ones counter-clockwise.
    for (const auto& p : result) EXPECT_GE(p.size(), 3u);
    EXPECT_NEAR(op.area(), areaOf(result), 1e-9);
    // Added one by one, the sets cover the same.
    PathOperation single;
    for (const auto& set : sets) ASSERT_TRUE(single.addPathSets({set}));
    EXPECT_NEAR(single.area(), op.area(), 1e-9);
    // Released as they are read, they give the same again.
    std::vector<PathsF2d> copy = sets;
    PathOperation taken;
    ASSERT_TRUE(taken.addPathSets(std::move(copy)));
    EXPECT_NEAR(taken.area(), op.area(), 1e-9);
    // The list itself is given back too: a layer's list of sets runs to megabytes.
    EXPECT_EQ(copy.capacity(), 0u);
    const PathsF2d takenResult = taken.takeResult(true);
    EXPECT_EQ(takenResult.size(), result.size());
    EXPECT_TRUE(taken.getResult(false).empty()) << "taking the result empties the operation";
}

// Layouts where outlines touch only at an edge or a corner, lie far apart, or are long
// bars across many small ones. United at once, the result must cover exactly what the sets
// cover and its outlines must not overlap (two overlapping outlines left apart would cover
// their shared part twice and count its area twice).
TEST(PathOperation, SetsAddedAtOnceMergeEveryTouchingPair) {
    struct Layout {
        const char* name;
        std::vector<PathsF2d> sets;
    };
    std::vector<Layout> layouts;
    // Squares edge to edge and corner to corner in a row, and a pad on the last corner.
    layouts.push_back({"edges and corners", {{square(0, 0, 1)}, {square(1, 0, 1)}, {square(2, 1, 1)},
                                             {square(3, 2, 1)}, {polygonAround(4.5, 3.5, 0.70711, 4, 1)}}});
    // A bar many pads long touching a pad only at its far end, and two crossing bars, one
    // of them across the row of pads.
    std::vector<PathsF2d> bars;
    for (int i = 0; i < 60; ++i) bars.push_back({square(i * 1.27, 0, 0.6)});
    bars.push_back({PathF2d{{0, 0.8}, {60 * 1.27 + 0.6, 0.8}, {60 * 1.27 + 0.6, 1.0}, {0, 1.0}}});
    bars.push_back({square(60 * 1.27 - 0.3, 0.9, 0.6)});
    bars.push_back({PathF2d{{10, 10}, {90, 10}, {90, 11}, {10, 11}}});
    bars.push_back({PathF2d{{50, -30}, {51, -30}, {51, 50}, {50, 50}}});
    layouts.push_back({"bars", bars});
    // A cluster of overlapping pads and two a kilometre away: the grid takes larger cells.
    std::vector<PathsF2d> sparse;
    for (int i = 0; i < 30; ++i) sparse.push_back({polygonAround(i * 0.5, (i % 3) * 0.5, 0.3, 12)});
    sparse.push_back({square(1000, 1000, 1)});
    sparse.push_back({square(1000.5, 1000.5, 1)});
    layouts.push_back({"far apart", sparse});
    // Random pads and a few long bars, with a fixed seed.
    std::vector<PathsF2d> random;
    uint32_t seed = 12345;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) / 65536 % 10000 / 10000.0; };
    for (int i = 0; i < 400; ++i) {
        const double x = next() * 40, y = next() * 25, r = 0.1 + next() * 0.6;
        random.push_back(i % 3 == 0 ? PathsF2d{square(x, y, r * 1.5)} : PathsF2d{polygonAround(x, y, r, 8 + i % 9)});
    }
    for (int i = 0; i < 8; ++i) {
        const double x = next() * 40, y = next() * 25;
        random.push_back({i % 2 ? PathF2d{{x, y}, {x + 20, y}, {x + 20, y + 0.3}, {x, y + 0.3}}
                                : PathF2d{{x, y}, {x + 0.3, y}, {x + 0.3, y + 15}, {x, y + 15}}});
    }
    layouts.push_back({"random", random});

    for (const Layout& l : layouts) {
        PathOperation atOnce, oneByOne;
        ASSERT_TRUE(atOnce.addPathSets(l.sets)) << l.name;
        for (const auto& set : l.sets) ASSERT_TRUE(oneByOne.addPath(set)) << l.name;
        const PathsF2d result = atOnce.getResult(false);
        EXPECT_NEAR(atOnce.area(), oneByOne.area(), 1e-4) << l.name;
        EXPECT_NEAR(areaOf(result), atOnce.area(), 1e-9) << l.name;
        // Points on and around every outline's corners, and between them.
        int wrong = 0;
        const SetsCover cover(l.sets);
        const Windings around(result);
        for (const auto& set : l.sets) {
            for (const PointF2d& c : set[0]) {
                for (double dx : {-0.0137, 0.0071, 0.0213}) {
                    for (double dy : {-0.0117, 0.0093}) {
                        const double x = c.x + dx, y = c.y + dy;
                        const bool expected = cover.any(x, y);
                        const int w = around.sum(x, y);
                        if ((w != (expected ? 1 : 0)) && ++wrong <= 5)
                            ADD_FAILURE() << l.name << " at " << x << ", " << y << " winding " << w;
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << l.name;
    }
}

TEST(PathOperation, CopiesAreIndependentAndMovedFromIsUsable) {
    PathOperation a(square(0, 0, 2));
    PathOperation b = a;
    ASSERT_TRUE(b.union_(square(10, 0, 1)));
    EXPECT_NEAR(a.area(), 4, 1e-9);
    EXPECT_NEAR(b.area(), 5, 1e-9);
    a = b;
    ASSERT_TRUE(b.difference(square(0, 0, 2)));
    EXPECT_NEAR(a.area(), 5, 1e-9);
    EXPECT_NEAR(b.area(), 1, 1e-9);
    ASSERT_TRUE(b.openUnion_(PathsF2d{PathF2d{{20, 0}, {21, 0}}}));
    PathOperation moved = std::move(b);
    EXPECT_NEAR(moved.area(), 1, 1e-9);
    EXPECT_EQ(moved.getResult(false).size(), 2u) << "the region and the line moved along";
    // A moved-from operation is empty and works again.
    EXPECT_TRUE(b.getResult(true).empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_NEAR(b.area(), 0, 1e-12);
    ASSERT_TRUE(b.union_(square(0, 0, 3)));
    EXPECT_NEAR(b.area(), 9, 1e-9);
    PathOperation assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(moved.difference(assigned));  // NOLINT(bugprone-use-after-move)
    EXPECT_NEAR(assigned.area(), 1, 1e-9);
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

TEST(PathOperation, OpenLinesOutsideTheRegionAreAllKept) {
    // Open lines cut by a region, through fusion (the region of the same operation) and
    // through difference (another operation's region): every part outside the region stays,
    // however the line lies. Lines level throughout (all points at one y) are the ones the
    // polygon library underneath tends to lose.
    struct Case {
        const char* name;
        PathsF2d lines;
        double kept;    // length outside the square (0, 0) to (10, 10)
        size_t pieces;
    };
    const Case cases[] = {
        {"level, below the region", {PathF2d{{-5, -5}, {15, -5}}}, 20, 1},
        {"level, below, drawn leftwards", {PathF2d{{15, -5}, {-5, -5}}}, 20, 1},
        {"level, below and beside", {PathF2d{{20, -5}, {25, -5}}}, 5, 1},
        {"level, three points, below", {PathF2d{{-5, -5}, {5, -5}, {15, -5}}}, 20, 1},
        {"level, out and back, below", {PathF2d{{-5, -5}, {15, -5}, {-5, -5}}}, 40, 1},
        {"two level lines below", {PathF2d{{-5, -5}, {15, -5}}, PathF2d{{-5, -8}, {15, -8}}}, 40, 2},
        {"level, above the region", {PathF2d{{-5, 15}, {15, 15}}}, 20, 1},
        {"level, through the region", {PathF2d{{-5, 5}, {15, 5}}}, 10, 2},
        {"level, inside the region", {PathF2d{{2, 5}, {8, 5}}}, 0, 0},
        {"upright, left of the region", {PathF2d{{-5, -5}, {-5, 15}}}, 20, 1},
        {"upright, through the region", {PathF2d{{5, -5}, {5, 15}}}, 10, 2},
        {"slanted, below the region", {PathF2d{{-5, -5}, {15, -6}}}, std::hypot(20, 1), 1},
        {"a level line below and a slanted one", {PathF2d{{-5, -5}, {15, -5}}, PathF2d{{-5, -9}, {15, -8}}},
         20 + std::hypot(20, 1), 2},
        {"a corner below the region", {PathF2d{{-5, -8}, {-5, -5}, {15, -5}}}, 23, 1},
    };
    const auto length = [](const PathsF2d& paths, size_t from) {
        double sum = 0;
        for (size_t i = from; i < paths.size(); ++i) {
            for (size_t k = 1; k < paths[i].size(); ++k)
                sum += std::hypot(paths[i][k].x - paths[i][k - 1].x, paths[i][k].y - paths[i][k - 1].y);
        }
        return sum;
    };
    for (const Case& c : cases) {
        PathOperation fused(square(0, 0, 10));
        ASSERT_TRUE(fused.openUnion_(c.lines)) << c.name;
        ASSERT_TRUE(fused.fusion()) << c.name;
        const PathsF2d afterFusion = fused.getResult(false);
        EXPECT_EQ(afterFusion.size(), 1 + c.pieces) << c.name << ": the square, then the lines";
        EXPECT_NEAR(length(afterFusion, 1), c.kept, 1e-9) << c.name;

        PathOperation cut;
        ASSERT_TRUE(cut.openUnion_(c.lines)) << c.name;
        ASSERT_TRUE(cut.difference(PathOperation(square(0, 0, 10)))) << c.name;
        const PathsF2d afterDifference = cut.getResult(false);
        EXPECT_EQ(afterDifference.size(), c.pieces) << c.name;
        EXPECT_NEAR(length(afterDifference, 0), c.kept, 1e-9) << c.name;
    }
}

TEST(PathOperation, ConvexOutlinesComeBackAsTheOperationsGiveThem) {
    // A strictly convex outline is given back on the grid, counter-clockwise, with the same
    // points the operations make of it alone; any other path is left to the operations.
    PathF2d polygon;
    for (int i = 0; i < 100; ++i) polygon.push_back({50 * std::cos(i * M_PI / 50), 50 * std::sin(i * M_PI / 50)});
    PathF2d clockwise = square(0, 0, 1);
    std::reverse(clockwise.begin(), clockwise.end());
    PathF2d offGrid = square(0.00001234, 0.00004321, 1.00000777);
    PathF2d tooFar = square(0, 0, 1);
    tooFar[2].x = 1e30;
    struct Case {
        const char* name;
        PathF2d path;
        bool convex;
    };
    const Case cases[] = {
        {"square", square(0, 0, 1), true},
        {"square, clockwise", clockwise, true},
        {"square off the grid", offGrid, true},
        {"polygon of 100 corners", polygon, true},
        {"a point on an edge", PathF2d{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"a point twice", PathF2d{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"closed, the first point repeated", PathF2d{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, false},
        {"points that meet on the grid", PathF2d{{0, 0}, {1, 0}, {1.00000001, 0}, {1, 1}}, false},
        {"concave", PathF2d{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, false},
        {"a star, twice round", PathF2d{{0, 10}, {6, -8}, {-9.5, 3}, {9.5, 3}, {-6, -8}}, false},
        {"two points", PathF2d{{0, 0}, {1, 0}}, false},
        {"beyond the grid's range", tooFar, false},
    };
    // The path from its lowest-leftmost point on.
    const auto fromLowest = [](PathF2d p) {
        std::rotate(p.begin(), std::min_element(p.begin(), p.end(), [](const PointF2d& a, const PointF2d& b) {
            return a.y < b.y || (a.y == b.y && a.x < b.x);
        }), p.end());
        return p;
    };
    for (const Case& c : cases) {
        PathF2d out;
        ASSERT_EQ(PathOperation::convexOutline(c.path, out), c.convex) << c.name;
        if (!c.convex) continue;
        const PathsF2d alone = PathOperation(c.path).getResult(false);
        ASSERT_EQ(alone.size(), 1u) << c.name;
        EXPECT_TRUE(fromLowest(out) == fromLowest(alone[0])) << c.name;
        EXPECT_GT(areaOf(PathsF2d{out}), 0) << c.name;
    }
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
