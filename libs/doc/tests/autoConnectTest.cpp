// Tests of joining open paths end to end and closing them.
#include "undoTestSupport.h"

#include "doc/crossRemoval.h"

#include <algorithm>
#include <random>

using namespace doc_test;

namespace {

// Checks how open paths are joined where their ends lie within a given distance, first with
// connectShapeList on plain lists and then with autoConnect on a document. Both change the list
// passed in, so the tests read the joined shapes from it; the document edit also swaps the shapes
// it holds and can be undone. The cast here is unchecked, so pass polylines alone.
bool isClosed(const std::shared_ptr<ShapeEntity>& s) { return static_cast<const PolylineEntity&>(*s).isClosed(); }

}  // namespace

TEST(AutoConnect, JoinsEndsWithinTheDistance) {
    struct Case {
        const char* name;
        std::vector<PointF2d> first, second;
        std::vector<PointF2d> want;
    };
    // The cases pair up the ends in each way. Where two starts or two ends meet, one path is
    // reversed: in "start to start" the first runs from (9, 0) to (5, 0). Equal end points become
    // one, while ends 0.5 apart are both kept, giving four points. Name and pen come from the
    // first shape even where its points come last.
    const std::vector<Case> cases = {
        {"touching", {{0, 0}, {5, 0}}, {{5, 0}, {5, 5}}, {{0, 0}, {5, 0}, {5, 5}}},
        {"half apart", {{0, 0}, {5, 0}}, {{5.5, 0}, {9, 0}}, {{0, 0}, {5, 0}, {5.5, 0}, {9, 0}}},
        {"start to end", {{5, 0}, {9, 0}}, {{0, 0}, {5, 0}}, {{0, 0}, {5, 0}, {9, 0}}},
        {"start to start", {{5, 0}, {9, 0}}, {{5, 0}, {5, 5}}, {{9, 0}, {5, 0}, {5, 5}}},
        {"end to end", {{0, 0}, {5, 0}}, {{5, 5}, {5, 0}}, {{0, 0}, {5, 0}, {5, 5}}},
    };
    for (const Case& c : cases) {
        auto a = polyline(c.first, "first");
        a->setPenNo(4);
        ShapeList list{a, polyline(c.second, "second")};
        ASSERT_TRUE(connectShapeList(list, 1.0)) << c.name;
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list.at(0)->name, "first");
        EXPECT_EQ(list.at(0)->penNo, 4);
        EXPECT_FALSE(isClosed(list.at(0))) << c.name;
        PathsF2d want;
        want.emplace_back(c.want.begin(), c.want.end());
        EXPECT_EQ(maxDistance(pathsOf(list.at(0)), want), 0.0) << c.name;
    }
    // The gap is 2, beyond the distance of 1, so the list must stay as it was.
    ShapeList apart{polyline({{0, 0}, {5, 0}}), polyline({{7, 0}, {9, 0}})};
    EXPECT_FALSE(connectShapeList(apart, 1.0));
    EXPECT_EQ(apart.size(), 2u);
}

TEST(AutoConnect, ShuffledChainBecomesOnePath) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ShapeList list;
        // Four zigzag segments share their inner vertices, so 8 end points become 5. The joining
        // distance of 0.01 is far below a segment's length, so other ends cannot be taken for
        // neighbours.
        for (int i = 0; i < 4; ++i) list.push_back(polyline({{double(i), 0.5 * (i % 2)}, {double(i + 1), 0.5 * ((i + 1) % 2)}}));
        std::shuffle(list.begin(), list.end(), std::mt19937(seed));
        connectShapeList(list, 0.01);
        ASSERT_EQ(list.size(), 1u) << seed;
        EXPECT_EQ(pathsOf(list.at(0)).at(0).size(), 5u) << seed;
    }
}

TEST(AutoConnect, RingAndNearEndsClose) {
    // The last end is 0.5 from the first start, within the distance of 1, so the chain closes as
    // well as joins.
    ShapeList ring{polyline({{0, 0}, {10, 0}}), polyline({{10, 0}, {5, 8}}), polyline({{5, 8}, {0.5, 0}})};
    ASSERT_TRUE(connectShapeList(ring, 1.0));
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_TRUE(isClosed(ring.at(0)));

    ShapeList single{polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.5}}, "u")};
    ASSERT_TRUE(connectShapeList(single, 1.0));
    EXPECT_TRUE(isClosed(single.at(0)));
    EXPECT_EQ(single.at(0)->name, "u");
    // Closing neither repeats the start nor drops the near end: the four points remain.
    EXPECT_EQ(pathsOf(single.at(0)).at(0).size(), 4u);
}

TEST(AutoConnect, DocumentPolylineIsMergedAndStaysClosed) {
    // One polyline of two paths that meet at both ends: they join into a closed ring,
    // and the merged polyline must come back closed.
    auto two = std::make_shared<PolylineEntity>("two");
    PathsF2d paths;
    paths.push_back(PathF2d{{0, 0}, {10, 0}, {10, 10}});
    paths.push_back(PathF2d{{10, 10}, {0, 10}, {0, 0.2}});
    two->changePaths(paths);
    two->generateLogicPath();
    auto other = box(50, 50, 1, 1);
    auto doc = std::make_shared<DocEntity>();
    ASSERT_EQ(doc->addShape(ShapeList{two, other}), 0u);
    // The list names one shape, so the joining happens between its own paths: they meet at (10,
    // 10), and the 0.2 left at the start is within 0.5. The result takes the old shape's position
    // ahead of the box, and undo brings back the same object.
    ShapeList shapes{two};
    ASSERT_EQ(doc->autoConnect(shapes, 0.5), 0u);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes.at(0)->name, "new shape");
    EXPECT_TRUE(isClosed(shapes.at(0)));
    const ShapeList now = doc->getShapeList();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now.at(0), shapes.at(0));
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList().at(0), two);

    ShapeList none;
    EXPECT_EQ(doc->autoConnect(none, 1.0), err::kTooFewItems);
    // Shapes outside the document are connected in the list alone, with no step.
    const unsigned long steps = doc->actionMgr().undoListSize();
    ShapeList loose{polyline({{0, 0}, {1, 0}}), polyline({{1, 0}, {2, 0}})};
    ASSERT_EQ(doc->autoConnect(loose, 0.1), 0u);
    EXPECT_EQ(loose.size(), 1u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), steps);
}
