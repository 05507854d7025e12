// Tests of cutting gaps where paths cross, and of the document edit built on it.
#include "undoTestSupport.h"

#include "doc/crossRemoval.h"
#include "shape/groupEntity.h"
#include "shape/readableEntity.h"

#include <cmath>

using namespace doc_test;

namespace {

// A text as the cross removal sees it: readable, with a straight stroke as its path.
class StrokeText : public ReadableEntity {
public:
    StrokeText(PointF2d a, PointF2d b) : ReadableEntity(kShapeText, "text", L"T"), m_a(a), m_b(b) {}
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

protected:
    SdkError buildPath(PathsF2d& out) const override {
        out.clear();
        out.push_back(PathF2d{m_a, m_b});
        return 0;
    }
    SdkError loadData(const SeriObject&) override { return 0; }
    SdkError saveData(SeriObject&) const override { return 0; }

private:
    PointF2d m_a, m_b;
};

const PathF2d& onlyPath(const std::shared_ptr<ShapeEntity>& s) { return pathsOf(s).at(0); }

void expectPoint(const PointF2d& got, PointF2d want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

}  // namespace

TEST(CrossRemoval, CrossingLinesCutTheEarlierOne) {
    auto a = polyline({{0, 0}, {10, 0}}, "a");
    auto b = polyline({{5, -5}, {5, 5}}, "b");
    auto keep = box(50, 50, 1, 1);
    a->setPenNo(7);
    auto doc = std::make_shared<DocEntity>();
    ASSERT_EQ(doc->addShape(ShapeList{a, b, keep}), 0u);
    ASSERT_EQ(doc->removeCross(ShapeList{a, b}, 1.0), 0u);
    const ShapeList now = doc->getShapeList();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now.at(0), keep);
    for (size_t i : {1, 2}) {
        EXPECT_EQ(now.at(i)->name, "new shape");
        EXPECT_EQ(now.at(i)->penNo, 7);
    }
    expectPoint(onlyPath(now.at(1)).back(), {4.5, 0}, "first piece end");
    expectPoint(onlyPath(now.at(2)).front(), {5.5, 0}, "second piece start");
    expectPoint(onlyPath(now.at(2)).back(), {10, 0}, "second piece end");
    // Breaking up may hand back a new polyline: the uncut line is known by its path.
    EXPECT_EQ(maxDistance(pathsOf(now.at(3)), b->paths()), 0.0);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 3u);
    EXPECT_EQ(doc->getShapeList().at(0), a);
}

TEST(CrossRemoval, TJunctionCutsTheLineThatRunsThrough) {
    for (bool stemFirst : {true, false}) {
        auto bar = polyline({{0, 0}, {10, 0}}, "bar");
        auto stem = polyline({{5, 0}, {5, 8}}, "stem");
        ShapeList order = stemFirst ? ShapeList{stem, bar} : ShapeList{bar, stem};
        auto doc = std::make_shared<DocEntity>();
        ASSERT_EQ(doc->addShape(order), 0u);
        ASSERT_EQ(doc->removeCross(order, 2.0), 0u);
        const ShapeList now = doc->getShapeList();
        ASSERT_EQ(now.size(), 3u) << stemFirst;
        double ends = 0;
        int stems = 0;
        for (const auto& s : now) {
            if (maxDistance(pathsOf(s), stem->paths()) == 0.0) {
                ++stems;
                continue;
            }
            ends += onlyPath(s).front().x + onlyPath(s).back().x;
        }
        EXPECT_EQ(stems, 1) << stemFirst;
        EXPECT_NEAR(ends, 0 + 4 + 6 + 10, 1e-9) << stemFirst;
    }
}

TEST(CrossRemoval, TextsAreNeverCut) {
    auto text = std::make_shared<StrokeText>(PointF2d{5, -5}, PointF2d{5, 5});
    text->generateLogicPath();
    auto line = polyline({{0, 0}, {10, 0}});
    auto doc = std::make_shared<DocEntity>();
    ASSERT_EQ(doc->addShape(ShapeList{text, line}), 0u);
    ASSERT_EQ(doc->removeCross(ShapeList{text, line}, 1.0), 0u);
    const ShapeList now = doc->getShapeList();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now.at(0), text);
    expectPoint(onlyPath(now.at(1)).back(), {4.5, 0}, "line cut before the text");
}

TEST(CrossRemoval, ClosedPathJoinsThroughItsStart) {
    auto square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "square");
    auto line = polyline({{5, -5}, {5, 5}});
    ShapeList list{square, line};
    ASSERT_TRUE(removeCrossCore(square, line, 2.0, list));
    ASSERT_EQ(list.size(), 2u);
    const PathF2d& joined = onlyPath(list.at(0));
    const std::vector<PointF2d> want = {{6, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 0}, {4, 0}};
    ASSERT_EQ(joined.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) expectPoint(joined[i], want[i], "point " + std::to_string(i));
    EXPECT_EQ(list.at(1), line);
    // Outside the list nothing changes, but the crossing is still reported.
    ShapeList elsewhere{line};
    EXPECT_TRUE(removeCrossCore(square, line, 2.0, elsewhere));
    EXPECT_EQ(elsewhere.size(), 1u);
    EXPECT_FALSE(removeCrossCore(square, square, 2.0, list));
}

TEST(CrossRemoval, APathInsideTheGapIsLeftWhole) {
    // The short line lies within the gap around the crossing: there is nothing to keep of
    // it, and the edit must still come to an end.
    auto tiny = polyline({{-0.1, 0}, {0.1, 0}});
    auto cross = polyline({{0, -5}, {0, 5}});
    auto doc = std::make_shared<DocEntity>();
    ASSERT_EQ(doc->addShape(ShapeList{tiny, cross}), 0u);
    ASSERT_EQ(doc->removeCross(ShapeList{tiny, cross}, 4.0), 0u);
    const ShapeList now = doc->getShapeList();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(maxDistance(pathsOf(now.at(0)), tiny->paths()), 0.0);
}

TEST(CrossRemoval, NoCrossingIsStillOneStep) {
    auto a = polyline({{0, 0}, {1, 0}, {1, 1}});
    auto b = box(5, 5, 1, 1);
    auto g = std::make_shared<GroupEntity>(ShapeList{b}, "g");
    auto doc = std::make_shared<DocEntity>();
    ASSERT_EQ(doc->addShape(ShapeList{a, g}), 0u);
    const unsigned long steps = doc->actionMgr().undoListSize();
    ASSERT_EQ(doc->removeCross(ShapeList{a, g}, 1.0), 0u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), steps + 1);
    // The polylines break into their segments and the group is dissolved.
    EXPECT_EQ(doc->getShapeList().size(), 2u + 4u);
    EXPECT_EQ(doc->removeCross(ShapeList{}, 1.0), err::kTooFewItems);
    EXPECT_EQ(doc->removeCross(ShapeList{a}, -1.0), err::kIllegalParam);
}

// Every gap of a grid is centred on an intersection point.
TEST(CrossRemoval, GridGapsCentreOnTheIntersections) {
    const int n = 8;
    const double width = 0.4;
    ShapeList lines;
    for (int i = 0; i < n; ++i) {
        lines.push_back(polyline({{-1, double(i)}, {double(n), double(i)}}));
        lines.push_back(polyline({{double(i), -1}, {double(i), double(n)}}));
    }
    auto doc = std::make_shared<DocEntity>();
    ASSERT_EQ(doc->addShape(lines), 0u);
    ASSERT_EQ(doc->removeCross(lines, width), 0u);
    const ShapeList now = doc->getShapeList();
    std::vector<PointF2d> ends;
    for (const auto& s : now) {
        ends.push_back(onlyPath(s).front());
        ends.push_back(onlyPath(s).back());
    }
    int gaps = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        for (size_t j = i + 1; j < ends.size(); ++j) {
            if (std::fabs(std::hypot(ends[i].x - ends[j].x, ends[i].y - ends[j].y) - width) > 1e-9) continue;
            const double cx = (ends[i].x + ends[j].x) / 2, cy = (ends[i].y + ends[j].y) / 2;
            EXPECT_NEAR(cx, std::round(cx), 1e-9);
            EXPECT_NEAR(cy, std::round(cy), 1e-9);
            ++gaps;
        }
    }
    EXPECT_EQ(gaps, n * n);
}
