// Hatch fill: line positions and ends worked out by hand, patterns, holes, offsets, rings,
// rays, shapes and groups, bad settings, and the cut lines against shapely.
#include "shape/circleEntity.h"
#include "shape/fontMgr.h"
#include "shape/groupEntity.h"
#include "shape/hatchFill.h"
#include "shape/polylineEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/rectangleEntity.h"
#include "shape/textEntity.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

namespace {

// CPU time of the calling thread: what a refusal costs, which other load on the machine does
// not stretch as it stretches the wall clock.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

PathF2d ring(std::initializer_list<PointF2d> pts) {
    PathF2d p;
    for (auto q : pts) p.push_back(q);
    p.push_back(p.front());
    return p;
}

PathF2d box(double x0, double y0, double x1, double y1) { return ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

FillLayerParam lineLayer(uint8_t type, double spacing, double angle = 0) {
    FillLayerParam l;
    l.enabled = true;
    l.fillType = type;
    l.fillSpace = spacing;
    l.fillAngle = angle;
    l.caclAsOne = true;
    l.clipType = 4;
    l.outlineOffset = 0;
    l.startOffset = l.endOffset = 0;
    l.enableCrossFill = l.enableFillEvenly = l.enableOutline = false;
    return l;
}

PathsF2d fillOf(const PathsF2d& outline, const FillLayerParam& layer, bool edgeFirst = false, bool simplify = false) {
    PathsF2d out;
    EXPECT_EQ(HatchFill::generateLayer({outline}, layer, edgeFirst, simplify, out), 0u);
    return out;
}

double lengthOf(const PathF2d& p) {
    double len = 0;
    for (size_t i = 1; i < p.size(); ++i) len += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    return len;
}

double lengthOf(const PathsF2d& paths) {
    double len = 0;
    for (const auto& p : paths) len += lengthOf(p);
    return len;
}

// Even-odd inside test, with points within tol of an edge counted as inside.
bool insideOrOn(const PathsF2d& outline, const PointF2d& q, double tol = 1e-9) {
    bool inside = false;
    for (const auto& path : outline) {
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const PointF2d& a = path[i];
            const PointF2d& b = path[i + 1];
            const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
            const double t = len2 > 0 ? std::clamp(((q.x - a.x) * vx + (q.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
            if (std::hypot(q.x - a.x - t * vx, q.y - a.y - t * vy) <= tol) return true;
            if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * vx / vy) inside = !inside;
        }
    }
    return inside;
}

// Every segment of every path stays within the outline (sampled along its length).
void expectInside(const PathsF2d& outline, const PathsF2d& paths, const char* what) {
    constexpr int kSamples = 16;
    for (const auto& p : paths) {
        for (size_t i = 1; i < p.size(); ++i) {
            bool inside = true;
            for (int k = 0; k <= kSamples && inside; ++k) {
                const double t = double(k) / kSamples;
                inside = insideOrOn(outline, PointF2d(p[i - 1].x + t * (p[i].x - p[i - 1].x),
                                                      p[i - 1].y + t * (p[i].y - p[i - 1].y)));
            }
            EXPECT_TRUE(inside) << what << ": segment (" << p[i - 1].x << ", " << p[i - 1].y << ") - (" << p[i].x
                                << ", " << p[i].y << ") leaves the outline";
        }
    }
}

}  // namespace

TEST(HatchFill, SquareAtSpacingOneGetsNineLinesWithExactEnds) {
    // Lines sit at k * spacing above the lowest point and never on the bounds.
    const PathsF2d square{box(0, 0, 10, 10)};
    const PathsF2d oneWay = fillOf(square, lineLayer(2, 1));
    ASSERT_EQ(oneWay.size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
        ASSERT_EQ(oneWay[k].size(), 2u);
        EXPECT_EQ(oneWay[k][0], PointF2d(0, k + 1.0)) << "line " << k;
        EXPECT_EQ(oneWay[k][1], PointF2d(10, k + 1.0)) << "line " << k;
    }
    const PathsF2d backAndForth = fillOf(square, lineLayer(1, 1));
    ASSERT_EQ(backAndForth.size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
        const double startX = k % 2 == 0 ? 0 : 10;
        EXPECT_EQ(backAndForth[k][0], PointF2d(startX, k + 1.0)) << "line " << k;
        EXPECT_EQ(backAndForth[k][1], PointF2d(10 - startX, k + 1.0)) << "line " << k;
    }
    // A spacing that does not divide the height leaves the gap at the top.
    const PathsF2d third = fillOf(square, lineLayer(2, 3));
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[2][0].y, 9);
}

TEST(HatchFill, QuarterTurnsAndFortyFiveDegrees) {
    const PathsF2d square{box(0, 0, 10, 10)};
    const PathsF2d vertical = fillOf(square, lineLayer(2, 1, 90));
    ASSERT_EQ(vertical.size(), 9u);
    for (const auto& l : vertical) {
        EXPECT_EQ(l[0].x, l[1].x);
        EXPECT_EQ(std::fabs(l[1].y - l[0].y), 10);
    }

    // At 45 degrees the square is 10 * sqrt(2) across the lines: 14 lines one apart, each
    // a chord of the square running at 45 degrees with both ends on its edges.
    const PathsF2d diagonal = fillOf(square, lineLayer(2, 1, 45));
    ASSERT_EQ(diagonal.size(), 14u);
    double total = 0;
    for (size_t k = 0; k < diagonal.size(); ++k) {
        const auto& l = diagonal[k];
        ASSERT_EQ(l.size(), 2u);
        EXPECT_NEAR(l[1].x - l[0].x, l[1].y - l[0].y, 1e-9) << "line " << k;
        for (const auto& p : l) {
            const bool onEdge = std::fabs(p.x) < 1e-9 || std::fabs(p.x - 10) < 1e-9 || std::fabs(p.y) < 1e-9 ||
                                std::fabs(p.y - 10) < 1e-9;
            EXPECT_TRUE(onEdge) << "line " << k << " ends at (" << p.x << ", " << p.y << ")";
        }
        // Measured along the normal (-1, 1) / sqrt(2) from the corner (10, 0), the lowest
        // point in the turned frame.
        const double across = (-(l[0].x - 10) + l[0].y) / std::sqrt(2.0);
        EXPECT_NEAR(across, k + 1.0, 1e-9) << "line " << k;
        total += lengthOf(l);
    }
    // Chord at distance d from the corner: 2d up to the middle, then symmetric.
    double expected = 0;
    const double h = 10 * std::sqrt(2.0);
    for (int k = 1; k <= 14; ++k) expected += 2 * std::min<double>(k, h - k);
    EXPECT_NEAR(total, expected, 1e-9);
}

TEST(HatchFill, HolesStayEmpty) {
    // The hole's edges lie between lines, so no line runs along them.
    const PathsF2d outline{box(0, 0, 10, 10), box(3.5, 3.5, 6.5, 6.5)};
    for (uint8_t type : {1, 2, 3, 4}) {
        const PathsF2d lines = fillOf(outline, lineLayer(type, 1));
        expectInside(outline, lines, "square with a hole");
        for (const auto& l : lines) {
            for (size_t i = 1; i < l.size(); ++i) {
                const double y = l[i].y, x0 = std::min(l[i].x, l[i - 1].x), x1 = std::max(l[i].x, l[i - 1].x);
                if (l[i].y == l[i - 1].y && y > 3.5 && y < 6.5) {
                    EXPECT_FALSE(x0 < 6.5 && x1 > 3.5) << "type " << int(type) << " crosses the hole at y " << y;
                }
            }
        }
    }
    // Six full lines and three cut by the hole.
    EXPECT_NEAR(lengthOf(fillOf(outline, lineLayer(2, 1))), 6 * 10 + 3 * 7, 1e-12);
}

TEST(HatchFill, EvenSpacingAndLineOffsets) {
    const PathsF2d square{box(0, 0, 10, 10)};
    FillLayerParam even = lineLayer(2, 3);
    even.enableFillEvenly = true;
    even.startOffset = 2;  // unused with even spacing
    const PathsF2d spread = fillOf(square, even);
    ASSERT_EQ(spread.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(spread[k][0].y, 2.5 * (k + 1));
        EXPECT_EQ(spread[k][0].x, 0);
    }

    struct Case {
        const char* name;
        uint8_t type;
        double start, end;
        size_t lines;
        double firstFrom, firstTo;  // x of the first line's ends
    };
    const Case cases[] = {
        {"one way", 2, 1, 2, 9, 1, 8},
        {"back and forth", 1, 1, 2, 9, 1, 8},
        {"negative offsets lengthen", 2, -0.5, -0.5, 9, -0.5, 10.5},
        {"offsets that use up the line", 2, 6, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FillLayerParam l = lineLayer(c.type, 1);
        l.startOffset = c.start;
        l.endOffset = c.end;
        const PathsF2d lines = fillOf(square, l);
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        if (c.lines == 0) continue;
        EXPECT_EQ(lines[0][0].x, c.firstFrom) << c.name;
        EXPECT_EQ(lines[0][1].x, c.firstTo) << c.name;
        // The second line runs back where the pattern says so: the offsets follow it.
        if (c.type == 1) {
            EXPECT_EQ(lines[1][0].x, 10 - c.start) << c.name;
            EXPECT_EQ(lines[1][1].x, c.end) << c.name;
        }
    }
}

TEST(HatchFill, ConnectedLinesFollowTheOutlineAreaByArea) {
    // A U: a bar along the bottom and two arms; the area splits at the top of the bar.
    const PathsF2d u{ring({{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 2.5}, {3, 2.5}, {3, 10}, {0, 10}})};
    const PathsF2d single = fillOf(u, lineLayer(2, 1));
    const PathsF2d connected = fillOf(u, lineLayer(3, 1));
    // The bar leads on into the left arm (the second line ends on the left); the right arm
    // is a path of its own.
    ASSERT_EQ(connected.size(), 2u);
    expectInside(u, connected, "connected");
    EXPECT_EQ(connected[0].front(), PointF2d(0, 1));
    EXPECT_EQ(connected[0].back(), PointF2d(3, 9));
    EXPECT_EQ(connected[1].front(), PointF2d(7, 3));
    // Every line is marked once: the path length is the lines plus the joins along the
    // outline, each one spacing long.
    const size_t pieces = single.size();
    EXPECT_NEAR(lengthOf(connected), lengthOf(single) + double(pieces - connected.size()) * 1.0, 1e-9);

    const PathsF2d broken = fillOf(u, lineLayer(4, 1));
    ASSERT_EQ(broken.size(), pieces);
    EXPECT_NEAR(lengthOf(broken), lengthOf(single), 1e-9);
    // Broken keeps the connected order: bar and left arm first, back and forth.
    EXPECT_EQ(broken[1][0], PointF2d(10, 2));
    EXPECT_EQ(broken[2][0], PointF2d(0, 3));
    EXPECT_EQ(broken[9][0], PointF2d(7, 3)) << "the right arm comes last";

    // Joins pass the outline's corners: a diamond's sides bend between lines.
    const PathsF2d diamond{ring({{0, -5.5}, {5.5, 0}, {0, 5.5}, {-5.5, 0}})};
    const PathsF2d zigzag = fillOf(diamond, lineLayer(3, 1));
    ASSERT_EQ(zigzag.size(), 1u);
    expectInside(diamond, zigzag, "diamond");
    bool passesCorner = false;
    for (const auto& p : zigzag[0]) passesCorner = passesCorner || (p == PointF2d(5.5, 0)) || (p == PointF2d(-5.5, 0));
    EXPECT_TRUE(passesCorner);

    // With offsets the shortened lines are joined straight.
    FillLayerParam off = lineLayer(3, 1);
    off.startOffset = off.endOffset = 1;
    const PathsF2d square{box(0, 0, 10, 10)};
    const PathsF2d joined = fillOf(square, off);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].size(), 18u);
    EXPECT_EQ(joined[0][1], PointF2d(9, 1));
    EXPECT_EQ(joined[0][2], PointF2d(9, 2));
}

TEST(HatchFill, CrossFillOutlineOffsetAndEdgePass) {
    const PathsF2d square{box(0, 0, 10, 10)};
    FillLayerParam cross = lineLayer(2, 1);
    cross.enableCrossFill = true;
    const PathsF2d both = fillOf(square, cross);
    ASSERT_EQ(both.size(), 18u);
    EXPECT_EQ(both[8][0].y, both[8][1].y);
    EXPECT_EQ(both[9][0].x, both[9][1].x) << "the crossing set follows the first";

    struct Case {
        const char* name;
        double offset;
        size_t lines;
        double from, to;  // x of the line ends
    };
    const Case cases[] = {
        {"inside by 1", 1, 7, 1, 9},
        {"beyond by 1", -1, 11, -1, 11},
    };
    for (const Case& c : cases) {
        FillLayerParam l = lineLayer(2, 1);
        l.outlineOffset = c.offset;
        const PathsF2d lines = fillOf(square, l);
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        for (const auto& line : lines) {
            EXPECT_NEAR(line[0].x, c.from, 1e-9) << c.name;
            EXPECT_NEAR(line[1].x, c.to, 1e-9) << c.name;
        }
    }

    FillLayerParam edge = lineLayer(2, 1);
    edge.enableOutline = true;
    edge.outlineOffset = 1;
    const PathsF2d after = fillOf(square, edge, false);
    const PathsF2d before = fillOf(square, edge, true);
    ASSERT_EQ(after.size(), 8u);
    ASSERT_EQ(before.size(), 8u);
    EXPECT_EQ(after.back().size(), 5u) << "the edge pass closes on itself";
    EXPECT_EQ(after.back().front(), after.back().back());
    EXPECT_EQ(before.front(), after.back());
    for (const auto& p : after.back()) EXPECT_TRUE(std::fabs(p.x - 5) == 4 && std::fabs(p.y - 5) == 4);
}

TEST(HatchFill, CalculatedAsOneOrAreaByArea) {
    // Two squares, the second half a spacing higher; even-odd inside the same fill.
    const PathsF2d two{box(0, 0, 10, 10), box(20, 0.5, 30, 10.5)};
    FillLayerParam asOne = lineLayer(2, 1);
    const PathsF2d together = fillOf(two, asOne);
    // Lines from the joint bounds: y = 1 .. 10, both squares on 1 .. 9, the second alone on 10.
    ASSERT_EQ(together.size(), 19u);
    EXPECT_EQ(together[0][0], PointF2d(0, 1));
    EXPECT_EQ(together[1][0], PointF2d(20, 1));
    EXPECT_EQ(together[18][0], PointF2d(20, 10));

    FillLayerParam apart = asOne;
    apart.caclAsOne = false;
    const PathsF2d separate = fillOf(two, apart);
    ASSERT_EQ(separate.size(), 18u);
    for (size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(separate[k][0], PointF2d(0, k + 1.0));
        EXPECT_EQ(separate[9 + k][0], PointF2d(20, k + 1.5)) << "lines laid from the second square's own bounds";
    }
    // An area keeps its hole when filled on its own.
    const PathsF2d holed{box(0, 0, 10, 10), box(3.5, 3.5, 6.5, 6.5), box(20, 0, 30, 10)};
    const PathsF2d holedApart = fillOf(holed, apart);
    expectInside(holed, holedApart, "areas with a hole");
    EXPECT_NEAR(lengthOf(holedApart), 81 + 90, 1e-9);
}

TEST(HatchFill, HoleTouchingTheOuterOutlineStaysAHole) {
    // A hole that meets the outer ring (first vertex on its edge or corner, or every vertex
    // on it) is still a hole of that area: area by area gives the very lines of the fill
    // as one, which the even-odd rule gets right.
    struct Case {
        const char* name;
        PathF2d hole;
    };
    const Case cases[] = {
        {"first vertex on the right edge", ring({{10, 5}, {4, 2}, {4, 8}})},
        {"first vertex on the top edge", ring({{5, 10}, {2, 4}, {8, 4}})},
        {"first vertex on the lower right corner", ring({{10, 0}, {7, 6}, {4, 3}})},
        {"first vertex on the upper right corner", ring({{10, 10}, {4, 7}, {7, 4}})},
        {"first vertex on the upper left corner", ring({{0, 10}, {3, 4}, {6, 7}})},
        {"first vertex on the left edge", ring({{0, 5}, {6, 2}, {6, 8}})},
        {"every vertex on the outline", ring({{5, 0}, {10, 5}, {5, 10}, {0, 5}})},
    };
    for (const Case& c : cases) {
        const PathsF2d outline{box(0, 0, 10, 10), c.hole};
        FillLayerParam asOne = lineLayer(2, 0.5);
        FillLayerParam byArea = asOne;
        byArea.caclAsOne = false;
        const PathsF2d together = fillOf(outline, asOne);
        const PathsF2d apart = fillOf(outline, byArea);
        expectInside(outline, apart, c.name);
        EXPECT_NEAR(lengthOf(apart), lengthOf(together), 1e-9) << c.name;
        EXPECT_LT(lengthOf(apart), 19 * 10 - 1) << c.name << ": the hole takes its share";
    }
    // By hand: 19 lines of 10 less the hole's chords 1, 2, ..., 6, ..., 2, 1 at y = 2.5 .. 7.5.
    const PathsF2d rightEdge{box(0, 0, 10, 10), cases[0].hole};
    FillLayerParam byArea = lineLayer(2, 0.5);
    byArea.caclAsOne = false;
    EXPECT_NEAR(lengthOf(fillOf(rightEdge, byArea)), 190 - 36, 1e-9);
}

TEST(HatchFill, HolesTouchingTheOutlinesExtremeVerticesStayHoles) {
    // The outline's extremes at 8.425 and 53.731: the hole's box, from 39.014 to 53.731, lies
    // within the outline's although 39.014 + (53.731 - 39.014) rounds one ulp above
    // 8.425 + (53.731 - 8.425). A diamond touched by a triangle at each of its corners.
    const double lo = 8.425, hi = 53.731, in = 39.014, mid = (lo + hi) / 2;
    const PathF2d diamond = ring({{lo, mid}, {mid, lo}, {hi, mid}, {mid, hi}});
    struct Case {
        const char* name;
        PathF2d hole;
    };
    const Case cases[] = {
        {"rightmost vertex", ring({{hi, mid}, {in, mid + 3}, {in, mid - 3}})},
        {"topmost vertex", ring({{mid, hi}, {mid - 3, in}, {mid + 3, in}})},
        {"leftmost vertex", ring({{lo, mid}, {lo + hi - in, mid - 3}, {lo + hi - in, mid + 3}})},
        {"lowest vertex", ring({{mid, lo}, {mid + 3, lo + hi - in}, {mid - 3, lo + hi - in}})},
    };
    for (const Case& c : cases) {
        const PathsF2d outline{diamond, c.hole};
        for (bool asOne : {true, false}) {
            for (double angle : {0.0, 90.0, 30.0}) {
                FillLayerParam layer = lineLayer(2, 0.25, angle);
                layer.caclAsOne = asOne;
                const PathsF2d lines = fillOf(outline, layer);
                const std::string what = std::string(c.name) + (asOne ? " as one" : " per area") + " at " +
                                         std::to_string(int(angle));
                ASSERT_FALSE(lines.empty()) << what;
                size_t inHole = 0;
                for (const auto& p : lines) {
                    const PointF2d m((p.front().x + p.back().x) / 2, (p.front().y + p.back().y) / 2);
                    if (insideOrOn(PathsF2d{c.hole}, m, -1)) ++inHole;
                }
                EXPECT_EQ(inHole, 0u) << what << ": nothing inside the hole";
                expectInside(outline, lines, what.c_str());
            }
        }
    }
}

TEST(HatchFill, ConnectedLinesDoNotJoinAlongAnEdgeAHoleShares) {
    // The hole's right side lies on the outline's right side over 0.2 mm between two lines
    // (lines every 0.5 from 0.5, walked back and forth, so the joins on the right run from
    // 0.5 to 1, 1.5 to 2, ..., 2.5 to 3): there neither side is filled, so no join may run
    // along it. Joins along the rest of the outline stay.
    for (bool vertices : {false, true}) {
        // With and without vertices of the outline where the hole meets it.
        const PathF2d outer = vertices ? ring({{0, 0}, {10, 0}, {10, 2.6}, {10, 2.8}, {10, 10}, {0, 10}})
                                       : ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        const PathsF2d outline{outer, ring({{10, 2.6}, {10, 2.8}, {4, 2.8}, {4, 2.6}})};
        for (bool asOne : {true, false}) {
            FillLayerParam layer = lineLayer(3, 0.5);
            layer.caclAsOne = asOne;
            const PathsF2d paths = fillOf(outline, layer);
            const std::string what = std::string(vertices ? "with" : "without") + " vertices, " +
                                     (asOne ? "as one" : "per area");
            for (const auto& p : paths) {
                for (size_t i = 1; i < p.size(); ++i) {
                    const bool alongShared = p[i].x == 10 && p[i - 1].x == 10 &&
                                             std::max(p[i].y, p[i - 1].y) > 2.6 && std::min(p[i].y, p[i - 1].y) < 2.8;
                    EXPECT_FALSE(alongShared) << what << ": join from (" << p[i - 1].x << ", " << p[i - 1].y
                                              << ") to (" << p[i].x << ", " << p[i].y << ")";
                }
            }
            // Every line is still marked once, and the joins elsewhere remain.
            FillLayerParam one = layer;
            one.fillType = 2;
            const PathsF2d single = fillOf(outline, one);
            double lines = 0;
            for (const auto& p : paths) {
                for (size_t i = 1; i < p.size(); ++i) {
                    if (p[i].y == p[i - 1].y) lines += std::fabs(p[i].x - p[i - 1].x);
                }
            }
            EXPECT_NEAR(lines, lengthOf(single), 1e-9) << what;
            EXPECT_LE(paths.size(), 3u) << what;
        }
    }
}

TEST(HatchFill, GrowingOffsetDoesNotFillASliverBetweenHoleAndOutline) {
    // A notch cut from a slanted lower edge, drawn as a hole whose lower side lies on that
    // edge (its corners computed on it, so within 1e-15 mm of it, on either side). The
    // region is the outline less the notch. Grown by 1 mm, the notch narrows by 2 mm but
    // stays open: nothing may be filled in it. Slopes whose ends are off the path
    // operations' grid leave, unsnapped, a sliver that the offset grows into fill.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> slope(0.05, 0.6), jitter(0, 1e-3);
    for (int variant = 0; variant < 40; ++variant) {
        const double k = slope(rng), x1 = 20 + jitter(rng);
        const PointF2d a(0, 0), b(x1, k * x1);
        const auto on = [&](double t) { return PointF2d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); };
        const PointF2d h0 = on(0.25), h1 = on(0.75);
        const double top = b.y + 6;
        const PathsF2d outline{ring({a, b, {x1, top + 10}, {0, top + 10}}), ring({h0, h1, {h1.x, top}, {h0.x, top}})};
        for (bool asOne : {true, false}) {
            FillLayerParam layer = lineLayer(2, 0.25, 90);
            layer.caclAsOne = asOne;
            layer.outlineOffset = -1;
            const PathsF2d lines = fillOf(outline, layer);
            ASSERT_FALSE(lines.empty()) << variant;
            size_t through = 0;
            for (const auto& p : lines) {
                // The vertical lines between the notch's narrowed sides cross its old lower
                // edge only when they fill the notch.
                const double x = p.front().x;
                if (x < h0.x + 1.01 || x > h1.x - 1.01) continue;
                const double edge = k * x;
                const double y0 = std::min(p.front().y, p.back().y), y1 = std::max(p.front().y, p.back().y);
                if (y0 < edge + 0.5 && y1 > edge + 0.5) ++through;
            }
            EXPECT_EQ(through, 0u) << "slope " << k << (asOne ? " as one" : " per area") << ": the notch is filled";
        }
    }
}

TEST(HatchFill, CodesFilledAreaByAreaStayInTheirModules) {
    // Codes as the encoder and the union make them: light modules are holes, many touching
    // the dark outline at a corner. The first QR code below (module 0.5, 178 degrees) is one
    // whose area split used to take a hole for an area of its own and fill it.
    struct Case {
        int type;
        std::wstring text;
        double angle;
    };
    const Case cases[] = {
        {kBarcodeQrCode, L"w*mb5N#JN", 178},
        {kBarcodeDataMatrix, L"LOT 42 / 2024-08-15", 119},
        {kBarcodeQrCode, L"https://example.com/a?b=1", 37.5},
        {kBarcodeDataMatrix, L"7^Y.x2\\[hy\")x#IEs$oc", 0},
    };
    for (const Case& c : cases) {
        QRcodeEntity code("code", c.text);
        BarcodeProperty p = code.property();
        p.barcodeType = c.type;
        p.moduleSize = 0.5;
        code.setProperty(p);
        ASSERT_EQ(code.generateLogicPath(), 0u);
        PathsF2d outline;
        ASSERT_EQ(code.getOutline(outline), 0u);
        FillLayerParam asOne = lineLayer(2, 0.2, c.angle);
        FillLayerParam byArea = asOne;
        byArea.caclAsOne = false;
        const PathsF2d apart = fillOf(outline, byArea);
        const std::string what = std::to_string(c.type) + " at " + std::to_string(c.angle);
        expectInside(outline, apart, what.c_str());
        // Lines laid from each area's own bounds fall elsewhere than the joint ones (a line
        // more or less per area), but cover the same ink.
        const double together = lengthOf(fillOf(outline, asOne));
        EXPECT_NEAR(lengthOf(apart), together, together * 0.1) << what;
    }
}

TEST(HatchFill, RoundingPiecesAreLeftOut) {
    // A flat triangle has no inside; at 13 degrees its crossings pair into pieces of about
    // 1e-15 mm, each of which would mark a dot.
    const PathsF2d flat{ring({{0, 0}, {10, 5}, {20, 10}})};
    for (uint8_t type : {1, 2, 3, 4}) {
        EXPECT_TRUE(fillOf(flat, lineLayer(type, 0.05, 13)).empty()) << "type " << int(type);
    }
    FillLayerParam rays = lineLayer(6, 1);
    rays.rayLineCount = 36;
    EXPECT_TRUE(fillOf(flat, rays).empty());
    // A thin sliver is still filled: its pieces are short, not rounding.
    const PathsF2d sliver{ring({{0, 0}, {10, 0}, {10, 0.01}})};
    const PathsF2d lines = fillOf(sliver, lineLayer(2, 0.001));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_NEAR(lengthOf(lines.front()), 9, 1e-9);
    EXPECT_NEAR(lengthOf(lines.back()), 1, 1e-9);
}

// A comb of teeth standing on a bar: every line through the teeth crosses two edges per
// tooth, so a fine spacing makes billions of crossings from a modest outline.
PathsF2d comb(size_t teeth, double height) {
    const double width = 0.01, pitch = 0.02;
    PathF2d p;
    p.reserve(4 * teeth + 3);
    p.push_back({0, -1});
    p.push_back({teeth * pitch, -1});
    for (size_t k = teeth; k-- > 0;) {
        const double x0 = k * pitch, x1 = x0 + width;
        p.push_back({x1, 0});
        p.push_back({x1, height});
        p.push_back({x0, height});
        p.push_back({x0, 0});
    }
    p.push_back(p.front());
    return PathsF2d{p};
}

TEST(HatchFill, WholeOutputIsBoundedBeforeAnythingIsAllocated) {
    // Each case is refused from its measure alone, with the output left as it was; the sum
    // of the shares counts, not one set, area or layer.
    const double millionLines = 10.0 / 1e6;  // a 10 x 10 square gives (1e6 - 1) lines at this spacing
    // 2.5e4 teeth (1e5 vertices; the benchmark has the 1e6-vertex comb): 86,364 lines of
    // 5e4 crossings, 4.32e9 in all, past 32 bits; 85,800 lines give 4.29e9, just under 2^32.
    const std::vector<PathsF2d> bigComb{comb(25000, 95)};
    const std::vector<PathsF2d> underComb{comb(25000, 94.38)};
    const std::vector<PathsF2d> speck{PathsF2d{box(0, 0, 0.0165, 0.0165)}};
    const std::vector<PathsF2d> square{PathsF2d{box(0, 0, 10, 10)}};
    const std::vector<PathsF2d> twoSquares{PathsF2d{box(0, 0, 10, 10), box(20, 0, 30, 10)}};
    FillLayerParam fine = lineLayer(2, 0.0011);
    FillLayerParam fineByArea = fine;
    fineByArea.caclAsOne = false;
    FillLayerParam sixMillion = lineLayer(2, millionLines / 6);
    FillLayerParam crossSix = sixMillion;
    crossSix.enableCrossFill = true;
    FillLayerParam sixByArea = sixMillion;
    sixByArea.caclAsOne = false;
    const FillLayerParam fourMillion = lineLayer(2, millionLines / 4);
    struct Case {
        const char* name;
        const std::vector<PathsF2d>* sources;
        std::vector<FillLayerParam> layers;
    };
    const Case cases[] = {
        {"comb, 4.3e9 crossings", &bigComb, {fine}},
        {"comb, just under 2^32 crossings, by area", &underComb, {fineByArea}},
        {"0.0165 mm square at 1e-9 mm", &speck, {lineLayer(2, 1e-9)}},
        {"two crossing sets of 6e6 pieces", &square, {crossSix}},
        {"two areas of 6e6 pieces", &twoSquares, {sixByArea}},
        {"three layers of 4e6 pieces", &square, {fourMillion, fourMillion, fourMillion}},
        {"9e6 pieces whose cut takes more than the bytes", &square, {lineLayer(2, millionLines / 9)}},
    };
    for (const Case& c : cases) {
        FillParam fill;
        for (size_t i = 0; i < c.layers.size(); ++i) fill.layer[i] = c.layers[i];
        MultiPathsF2d out(1);
        const double t0 = threadCpuSeconds();
        EXPECT_EQ(HatchFill::generate(*c.sources, fill, out), err::kOutOfRange) << c.name;
        // Cutting any of them would take minutes and gigabytes.
        EXPECT_LT(threadCpuSeconds() - t0, 2.0) << c.name;
        EXPECT_EQ(out.size(), 1u) << c.name << ": output left as it was";
    }
    // The comb itself fills at a spacing whose output fits.
    PathsF2d out;
    ASSERT_EQ(HatchFill::generateLayer({comb(1000, 9.5)}, lineLayer(2, 3), false, false, out), 0u);
    EXPECT_EQ(out.size(), 3u * 1000);
}

TEST(HatchFill, RingsStepInwardsBySpacing) {
    CircleEntity circle;
    circle.setCenter({2, 3});
    circle.setRadius(5);
    ASSERT_EQ(circle.generateLogicPath(), 0u);
    PathsF2d outline;
    ASSERT_EQ(circle.getOutline(outline), 0u);
    FillLayerParam rings = lineLayer(5, 1);
    const PathsF2d out = fillOf(outline, rings);
    ASSERT_EQ(out.size(), 4u) << "radii 4, 3, 2 and 1, then nothing is left";
    for (size_t k = 0; k < out.size(); ++k) {
        const double r = 4.0 - double(k);
        EXPECT_EQ(out[k].front(), out[k].back());
        for (const auto& p : out[k]) {
            // The grid of the offsets (0.1 um) and the flattening (1 um) only.
            EXPECT_NEAR(std::hypot(p.x - 2, p.y - 3), r, 2e-3) << "ring " << k;
        }
    }
    rings.fillSpace = 2;
    EXPECT_EQ(fillOf(outline, rings).size(), 2u);
}

TEST(HatchFill, RaysFromTheCentre) {
    const PathsF2d square{box(-5, -5, 5, 5)};
    FillLayerParam rays = lineLayer(6, 1);
    rays.rayLineCount = 4;
    rays.rayStartAngle = 0;
    const PathsF2d out = fillOf(square, rays);
    const PointF2d ends[] = {{5, 0}, {0, 5}, {-5, 0}, {0, -5}};
    ASSERT_EQ(out.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(out[k][0].x, 0, 1e-12);
        EXPECT_NEAR(out[k][0].y, 0, 1e-12);
        EXPECT_NEAR(out[k][1].x, ends[k].x, 1e-12);
        EXPECT_NEAR(out[k][1].y, ends[k].y, 1e-12);
    }
    rays.fillType = 7;
    const PathsF2d alternate = fillOf(square, rays);
    ASSERT_EQ(alternate.size(), 4u);
    EXPECT_NEAR(alternate[1][0].y, 5, 1e-12) << "the second ray runs inwards";
    EXPECT_NEAR(alternate[1][1].y, 0, 1e-12);
    rays.fillType = 8;
    const PathsF2d joined = fillOf(square, rays);
    // The first ray alone, in on the second and out on the third, in on the fourth.
    ASSERT_EQ(joined.size(), 3u);
    ASSERT_EQ(joined[1].size(), 3u);
    EXPECT_NEAR(joined[1][2].x, -5, 1e-12);
    // A ring: the rays start where they enter the shape, not at the centre.
    rays.fillType = 6;
    const PathsF2d holed = fillOf(PathsF2d{box(-5, -5, 5, 5), box(-2, -2, 2, 2)}, rays);
    ASSERT_EQ(holed.size(), 4u);
    EXPECT_NEAR(lengthOf(holed[0]), 3, 1e-12);
}

TEST(HatchFill, SimplifyDropsStubs) {
    // Near the tip of a small triangle the lines get shorter than half the spacing.
    const PathsF2d tip{ring({{0, 0}, {1, 0}, {0, 1}})};
    const PathsF2d all = fillOf(tip, lineLayer(2, 0.3), false, false);
    const PathsF2d simple = fillOf(tip, lineLayer(2, 0.3), false, true);
    ASSERT_EQ(all.size(), 3u) << "lines 0.7, 0.4 and 0.1 long";
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_NEAR(lengthOf(simple.back()), 0.4, 1e-12);
}

TEST(HatchFill, BadSettingsAndOutlinesGiveCodes) {
    const PathsF2d square{box(0, 0, 10, 10)};
    struct Case {
        const char* name;
        void (*change)(FillLayerParam&);
        SdkError code;
    };
    const Case cases[] = {
        {"spacing 0", [](FillLayerParam& l) { l.fillSpace = 0; }, err::kIllegalParam},
        {"negative spacing", [](FillLayerParam& l) { l.fillSpace = -1; }, err::kIllegalParam},
        {"spacing NaN", [](FillLayerParam& l) { l.fillSpace = std::nan(""); }, err::kIllegalParam},
        {"spacing infinite", [](FillLayerParam& l) { l.fillSpace = INFINITY; }, err::kIllegalParam},
        {"angle NaN", [](FillLayerParam& l) { l.fillAngle = std::nan(""); }, err::kIllegalParam},
        {"offset NaN", [](FillLayerParam& l) { l.startOffset = std::nan(""); }, err::kIllegalParam},
        {"outline offset NaN", [](FillLayerParam& l) { l.outlineOffset = std::nan(""); }, err::kIllegalParam},
        {"fill type 0", [](FillLayerParam& l) { l.fillType = 0; }, err::kIllegalParam},
        {"fill type 9", [](FillLayerParam& l) { l.fillType = 9; }, err::kIllegalParam},
        {"no rays",
         [](FillLayerParam& l) {
             l.fillType = 6;
             l.rayLineCount = 0;
         },
         err::kIllegalParam},
        {"spacing too fine for the size", [](FillLayerParam& l) { l.fillSpace = 1e-9; }, err::kOutOfRange},
        {"rings too fine for the size",
         [](FillLayerParam& l) {
             l.fillType = 5;
             l.fillSpace = 1e-6;
         },
         err::kOutOfRange},
    };
    for (const Case& c : cases) {
        FillLayerParam l = lineLayer(2, 1);
        c.change(l);
        PathsF2d out{box(0, 0, 1, 1)};
        const double t0 = threadCpuSeconds();
        EXPECT_EQ(HatchFill::generateLayer({square}, l, false, false, out), c.code) << c.name;
        // Cutting any of them would take minutes and gigabytes.
        EXPECT_LT(threadCpuSeconds() - t0, 2.0) << c.name;
        EXPECT_EQ(out.size(), 1u) << c.name << ": output left as it was";
    }

    PathsF2d out;
    PathF2d open;
    open.push_back({0, 0});
    open.push_back({10, 0});
    open.push_back({10, 10});
    EXPECT_EQ(HatchFill::generateLayer({PathsF2d{open}}, lineLayer(2, 1), false, false, out), err::kIllegalShape);
    EXPECT_EQ(HatchFill::generateLayer({}, lineLayer(2, 1), false, false, out), err::kIllegalShape);
    PathsF2d nan{box(0, 0, 10, 10)};
    nan[0][2].x = std::nan("");
    EXPECT_EQ(HatchFill::generateLayer({nan}, lineLayer(2, 1), false, false, out), err::kIllegalParam);
    EXPECT_TRUE(out.empty());

    // A shape whose fill cannot be made reports it; an open shape is simply not filled.
    RectangleEntity rect;
    rect.setRect(RectF2d(0, 0, 10, 10));
    FillParam fill;
    fill.layer[0] = lineLayer(2, 0);
    rect.setFillParam(fill);
    EXPECT_EQ(rect.generateLogicPath(), err::kIllegalParam);
    PolylineEntity line;
    line.changePaths(PathsF2d{open});
    fill.layer[0] = lineLayer(2, 1);
    line.setFillParam(fill);
    EXPECT_EQ(line.generateLogicPath(), 0u);
    ASSERT_EQ(line.logicPath().size(), 1u);
    EXPECT_EQ(line.logicPath()[0].size(), 1u);
}

TEST(HatchFill, FilledShapeMarksEdgeAndLayersWithTheirPens) {
    RectangleEntity rect;
    rect.setRect(RectF2d(0, 0, 10, 10));
    rect.setPenNo(3);
    FillParam fill;
    fill.layer[0] = lineLayer(2, 1);
    fill.layer[0].penID = 7;
    fill.layer[2] = lineLayer(5, 2);
    fill.layer[2].penID = 9;
    fill.layer[2].outlineOffset = -1;  // its edge pass runs a millimetre outside
    fill.layer[2].enableOutline = true;
    struct Case {
        const char* name;
        bool edge, edgeFirst;
        std::vector<uint8_t> pens;  // of the path groups in order
        size_t outlineAt;
        PathConceptType outlineKind;
    };
    const Case cases[] = {
        {"edge after the fill", true, false, {7, 9, 3}, 2, 1},
        {"edge first", true, true, {3, 7, 9}, 0, 1},
        {"no edge: outline kept, not marked", false, false, {3, 7, 9}, 0, HatchFill::kHiddenOutline},
    };
    for (const Case& c : cases) {
        fill.enableEdge = c.edge;
        fill.edgeFirst = c.edgeFirst;
        rect.setFillParam(fill);
        ASSERT_EQ(rect.generateLogicPath(), 0u) << c.name;
        const MultiPathsF2d& path = rect.logicPath();
        ASSERT_EQ(path.size(), c.pens.size()) << c.name;
        for (size_t i = 0; i < path.size(); ++i) EXPECT_EQ(path[i].attribute, c.pens[i]) << c.name << " group " << i;
        EXPECT_EQ(path[c.outlineAt][0].type, c.outlineKind) << c.name;
        EXPECT_EQ(path[c.outlineAt == 0 ? 1 : 0].size(), 9u) << c.name;
        // The bounds take in the edge pass outside the rectangle.
        EXPECT_NEAR(rect.range.x, -1, 1e-9) << c.name;
        EXPECT_NEAR(rect.range.width, 12, 1e-9) << c.name;
        EXPECT_TRUE(rect.hitTest(5, 5.5, 0.01)) << c.name << ": inside still hits";
    }
    // A new shape pen reaches the outline and leaves the layers' pens alone.
    rect.setPenNo(4);
    ASSERT_EQ(rect.generateLogicPath(), 0u);
    EXPECT_EQ(rect.logicPath()[0].attribute, 4);
    EXPECT_EQ(rect.logicPath()[1].attribute, 7);
    // Switching the fill off gives the plain outline back.
    fill.disableFill();
    rect.setFillParam(fill);
    ASSERT_EQ(rect.generateLogicPath(), 0u);
    ASSERT_EQ(rect.logicPath().size(), 1u);
    EXPECT_EQ(rect.logicPath()[0][0].type, 1);
}

TEST(HatchFill, GroupFillCombinesMembersByClipType) {
    // Two 10 x 10 squares overlapping in [5, 10] x [0, 10] (heights chosen so lines fall
    // at y = 1 .. 9 in every case).
    auto a = std::make_shared<RectangleEntity>("a");
    a->setRect(RectF2d(0, 0, 10, 10));
    auto b = std::make_shared<RectangleEntity>("b");
    b->setRect(RectF2d(5, 0, 10, 10));
    GroupEntity group(ShapeList{a, b}, "g");
    struct Case {
        uint8_t clip;
        double length;  // of all fill lines
    };
    const Case cases[] = {
        {1, 9 * 5},   // the shared part
        {2, 9 * 15},  // the union, the shared part once
        {3, 9 * 5},   // a less b
        {4, 9 * 10},  // even-odd: the shared part empty
    };
    for (const Case& c : cases) {
        FillParam fill;
        fill.layer[0] = lineLayer(2, 1);
        fill.layer[0].clipType = c.clip;
        fill.layer[0].penID = 5;
        group.setFillParam(fill);
        ASSERT_EQ(group.generateLogicPath(), 0u) << "clip " << int(c.clip);
        const MultiPathsF2d& path = group.logicPath();
        ASSERT_EQ(path.size(), 3u) << "clip " << int(c.clip);
        EXPECT_EQ(path[0].attribute, 5) << "the fill comes before the members' edges";
        EXPECT_NEAR(lengthOf(path[0]), c.length, 1e-9) << "clip " << int(c.clip);
        if (c.clip == 3) {
            for (const auto& l : path[0]) EXPECT_LE(std::max(l[0].x, l[1].x), 5 + 1e-9);
        }
    }
}

TEST(HatchFill, FilledTextKeepsItsCountersEmpty) {
    auto font = FontMgr::instance()->findFontByFamilyName("DejaVu Sans");
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextEntity text("t", L"Bob8 A");
    TextParam param;
    param.font = font;
    param.charHeight = 5;
    text.setTextParam(param);
    FillParam fill;
    fill.layer[0] = lineLayer(1, 0.05, 30);
    for (bool asOne : {true, false}) {
        fill.layer[0].caclAsOne = asOne;
        text.setFillParam(fill);
        ASSERT_EQ(text.generateLogicPath(), 0u);
        PathsF2d outline;
        ASSERT_EQ(text.getOutline(outline), 0u);
        ASSERT_EQ(text.logicPath().size(), 2u);
        const PathsF2d& lines = text.logicPath()[1];
        ASSERT_GT(lines.size(), 100u);
        // Every line lies in the ink; the counters of b, o, 8 and A get none.
        expectInside(outline, lines, asOne ? "text as one" : "text by letter");
    }
}

TEST(HatchFill, CutLinesAgreeWithShapely) {
#ifndef SHAPE_TEST_PYTHON
    GTEST_SKIP() << "python3 not found";
#else
    const std::string probe = std::string(SHAPE_TEST_PYTHON) + " -c 'import shapely' 2>/dev/null";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "shapely is not installed";
    // Star-shaped polygons with random radii, each with a star-shaped hole and a second
    // area beside it; several angles and spacings.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> outerR(5, 10), innerR(1, 3), jitter(-0.3, 0.3);
    auto star = [&](double cx, double cy, auto& radius, int n) {
        PathF2d p;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * (i + 0.5 + jitter(rng)) / n;
            const double r = radius(rng);
            p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        p.push_back(p.front());
        return p;
    };
    const testing_fakes::TempDir temp("hatchShapely");
    const std::string name = temp.file("runs.txt");
    FILE* f = std::fopen(name.c_str(), "w");
    ASSERT_NE(f, nullptr);
    struct Run {
        PathsF2d outline;
        double angle, spacing;
        double length;
    };
    std::vector<Run> runs;
    const double angles[] = {0, 17.5, 45, 90, 133, 301.25};
    for (int i = 0; i < 12; ++i) {
        Run run;
        run.outline = {star(0, 0, outerR, 7 + i * 3), star(0.5, -0.5, innerR, 5 + i), star(25, 3, outerR, 9 + i)};
        run.angle = angles[i % 6];
        run.spacing = i < 6 ? 0.37 : 0.05;
        FillLayerParam l = lineLayer(i % 2 ? 2 : 3, run.spacing, run.angle);
        PathsF2d lines = fillOf(run.outline, l);
        // Connected paths carry joins along the outline: count only the scan lines.
        run.length = 0;
        for (const auto& p : lines) {
            for (size_t k = 1; k < p.size(); ++k) {
                const double dx = p[k].x - p[k - 1].x, dy = p[k].y - p[k - 1].y;
                const double along = std::fabs(dx * std::cos(run.angle * M_PI / 180) + dy * std::sin(run.angle * M_PI / 180));
                if (std::fabs(along - std::hypot(dx, dy)) < 1e-9 * (1 + along)) {
                    // A segment along the line direction could be a join only if an edge of
                    // the random outline ran exactly along it, which does not happen here.
                    run.length += std::hypot(dx, dy);
                }
            }
        }
        PathsF2d full;
        ASSERT_EQ(HatchFill::scanLines(run.outline, run.angle, run.spacing, false, full), 0u);
        std::fprintf(f, "R %zu\n", run.outline.size());
        for (const auto& p : run.outline) {
            std::fprintf(f, "%zu", p.size());
            for (const auto& q : p) std::fprintf(f, " %.17g %.17g", q.x, q.y);
            std::fprintf(f, "\n");
        }
        std::fprintf(f, "%zu\n", full.size());
        for (const auto& p : full) std::fprintf(f, "%.17g %.17g %.17g %.17g\n", p[0].x, p[0].y, p[1].x, p[1].y);
        runs.push_back(std::move(run));
    }
    std::fclose(f);
    const std::string script = std::string(SHAPE_TEST_PYTHON) +
                               " -c 'import sys\n"
                               "from shapely.geometry import Polygon, MultiLineString\n"
                               "t = open(sys.argv[1]).read().split()\n"
                               "i = 0\n"
                               "while i < len(t):\n"
                               "    n = int(t[i + 1]); i += 2; region = None\n"
                               "    for _ in range(n):\n"
                               "        m = int(t[i]); v = [float(x) for x in t[i + 1:i + 1 + 2 * m]]; i += 1 + 2 * m\n"
                               "        p = Polygon(list(zip(v[0::2], v[1::2])))\n"
                               "        region = p if region is None else region.symmetric_difference(p)\n"
                               "    k = int(t[i]); v = [float(x) for x in t[i + 1:i + 1 + 4 * k]]; i += 1 + 4 * k\n"
                               "    lines = MultiLineString([((v[j], v[j + 1]), (v[j + 2], v[j + 3])) for j in "
                               "range(0, len(v), 4)])\n"
                               "    print(\"%.15g\" % region.intersection(lines).length)\n"
                               "' " +
                               name;
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    for (size_t i = 0; i < runs.size(); ++i) {
        double length = 0;
        ASSERT_EQ(std::fscanf(pipe, "%lf", &length), 1) << "run " << i;
        EXPECT_NEAR(runs[i].length, length, length * 1e-6) << "run " << i << " angle " << runs[i].angle;
    }
    pclose(pipe);
#endif
}
