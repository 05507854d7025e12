// The grid index finds the cell the scan finds: on every node, edge midpoint and cell corner of a
// distorted 65 x 65 table, on random points in and around it, and on tables that are not grids at
// all. GRID_RANDOM_POINTS raises the number of random points for a full-size run (10⁶).
#include "vrexcal/calibAlg.h"
#include "vrexcal/gridIndex.h"

#include "gridTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace vrexcal;

constexpr int kSide = 65;
constexpr float kField = 100.0f;

// Set points moved off the even grid by a smooth wave of up to a third of the pitch, so that
// neighbouring cells overlap and the first-cell rule decides; measured points with a barrel.
tagStack distortedTable() {
    const float pitch = kField / (kSide - 1);
    tagStack t = vrexcal::testing::makeGrid(kSide, kField, [pitch](float x, float y) {
        const float xs = x + 0.33f * pitch * std::sin(0.11f * y + 0.05f * x);
        const float ys = y + 0.33f * pitch * std::cos(0.07f * x - 0.03f * y);
        const float r2 = (xs * xs + ys * ys) / (kField * kField / 2);
        return tagCalData{xs, ys, xs * (1 + 0.004f * r2), ys * (1 + 0.004f * r2)};
    });
    return t;
}

std::vector<tagTamselPointF> landmarks(const tagStack& t) {
    const int n = t.nSize;
    const auto& p = t.points;
    std::vector<tagTamselPointF> out;
    auto at = [&](int r, int c) { return p[size_t(r * n + c)]; };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const tagCalData a = at(r, c);
            out.push_back({a.xSet, a.ySet});  // node
            if (c + 1 < n) {
                const tagCalData b = at(r, c + 1);
                out.push_back({(a.xSet + b.xSet) / 2, (a.ySet + b.ySet) / 2});  // edge midpoints
            }
            if (r + 1 < n) {
                const tagCalData b = at(r + 1, c);
                out.push_back({(a.xSet + b.xSet) / 2, (a.ySet + b.ySet) / 2});
            }
            if (r + 1 < n && c + 1 < n) {  // the corners of the cell's rectangle
                const tagCalData d = at(r + 1, c + 1);
                out.push_back({d.xSet, a.ySet});
                out.push_back({a.xSet, d.ySet});
                out.push_back({d.xSet, d.ySet});
            }
        }
    }
    return out;
}

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(GridIndex, FindsTheScansCellOnADistortedTable) {
    const tagStack table = distortedTable();
    const GridIndex index(table);
    ASSERT_TRUE(index.indexed());
    tagLenPar lens;
    lens.calibSize = kField;

    // Landmarks; some also through the whole deviation, where the same cell gives the same bits.
    int inCells = 0;
    const std::vector<tagTamselPointF> marks = landmarks(table);
    for (size_t i = 0; i < marks.size(); ++i) {
        const tagTamselPointF q = marks[i];
        const int expected = GridIndex::scanCell(table, q);
        ASSERT_EQ(index.findCell(table, q), expected) << q.x << ", " << q.y;
        inCells += expected >= 0;
        if (i % 16 != 0) continue;
        tagTamselPointF r1, d1, r2, d2;
        const bool ok1 = CCalibAlg::GetGridDR(lens, q, r1, d1, table);
        const bool ok2 = CCalibAlg::GetGridDR(lens, q, r2, d2, table, index);
        ASSERT_EQ(ok1, ok2);
        ASSERT_TRUE(sameFloat(d1.x, d2.x) && sameFloat(d1.y, d2.y) && sameFloat(r1.x, r2.x) && sameFloat(r1.y, r2.y));
    }
    EXPECT_GT(inCells, 4 * 64 * 64) << "the landmarks lie in cells, mostly";

    // Random points over the table and a margin around it.
    const char* env = std::getenv("GRID_RANDOM_POINTS");
    const long count = env != nullptr ? std::max(1L, std::atol(env)) : 10000;
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<float> d(-0.55f * kField, 0.55f * kField);
    long found = 0;
    for (long i = 0; i < count; ++i) {
        const tagTamselPointF q{d(rng), d(rng)};
        const int expected = GridIndex::scanCell(table, q);
        ASSERT_EQ(index.findCell(table, q), expected) << q.x << ", " << q.y;
        found += expected >= 0;
    }
    EXPECT_GT(found, count / 2);
}

TEST(GridIndex, TablesThatAreNoGrids) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(tagStack&)> spoil;
    };
    const Case cases[] = {
        {"even", [](tagStack&) {}},
        {"NaN set point", [nan](tagStack& t) { t.points[7].xSet = nan; }},
        {"infinite set point", [inf](tagStack& t) { t.points[12].ySet = inf; }},
        {"a cell turned inside out", [](tagStack& t) { std::swap(t.points[6].xSet, t.points[12].xSet); }},
        {"all set points equal", [](tagStack& t) {
             for (tagCalData& p : t.points) p.xSet = p.ySet = 1.0f;
         }},
        {"every cell the whole field", [](tagStack& t) {
             for (tagCalData& p : t.points) {
                 const bool topLeftish = (&p - t.points.data()) % 2 == 0;
                 p.xSet = topLeftish ? -50.0f : 50.0f;
                 p.ySet = topLeftish ? 50.0f : -50.0f;
             }
         }},
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-30.0f, 30.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagStack table = vrexcal::testing::makeGrid(6, 50.0f, vrexcal::testing::shifted(0.1f, 0.0f));
        c.spoil(table);
        const GridIndex index(table);
        std::vector<tagTamselPointF> points = landmarks(table);
        for (int i = 0; i < 2000; ++i) points.push_back({d(rng), d(rng)});
        points.push_back({nan, 0.0f});
        points.push_back({0.0f, inf});
        points.push_back({1.0f, 1.0f});
        for (const tagTamselPointF& q : points) ASSERT_EQ(index.findCell(table, q), GridIndex::scanCell(table, q));
    }

    // A table of another size than the one indexed is scanned, never read through a stale list.
    const tagStack small = vrexcal::testing::makeGrid(5, 50.0f, vrexcal::testing::shifted(0, 0));
    const tagStack large = vrexcal::testing::makeGrid(9, 50.0f, vrexcal::testing::shifted(0, 0));
    const GridIndex index(small);
    EXPECT_EQ(index.findCell(large, {3, 3}), GridIndex::scanCell(large, {3, 3}));
    // Too small to hold a cell: nothing to index, nothing found.
    tagStack one;
    one.nSize = 1;
    one.points.resize(1);
    EXPECT_FALSE(GridIndex(one).indexed());
    EXPECT_EQ(GridIndex(one).findCell(one, {0, 0}), -1);
}
