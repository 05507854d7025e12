// Tests of cutting gaps where paths cross, and of the document edit built on it.
#include "undoTestSupport.h"

#include "doc/crossRemoval.h"
#include "shape/circleEntity.h"
#include "shape/groupEntity.h"
#include "shape/readableEntity.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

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

// A shape that is not broken up, with a bent path of its own.
class BentShape : public ShapeEntity {
public:
    explicit BentShape(PathF2d path) : ShapeEntity(kShapePolygon, "bent"), m_path(std::move(path)) {}
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

protected:
    SdkError buildPath(PathsF2d& out) const override {
        out.clear();
        out.push_back(m_path);
        return 0;
    }
    SdkError loadData(const SeriObject&) override { return 0; }
    SdkError saveData(SeriObject&) const override { return 0; }

private:
    PathF2d m_path;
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

// Every gap of a 50 x 50 grid is centred on its intersection point: each crossing has
// exactly two piece ends around it, half the width away on either side.
TEST(CrossRemoval, GridGapsCentreOnTheIntersections) {
    const int n = 50;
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
    // One of the two lines is cut at every crossing.
    ASSERT_EQ(now.size(), size_t(2 * n + n * n));
    std::map<std::pair<long, long>, std::vector<PointF2d>> endsByCrossing;
    for (const auto& s : now) {
        ASSERT_EQ(onlyPath(s).size(), 2u);
        for (const PointF2d& end : {onlyPath(s).front(), onlyPath(s).back()}) {
            if (end.x == -1 || end.y == -1 || end.x == n || end.y == n) continue;  // outer ends
            const long cx = std::lround(end.x), cy = std::lround(end.y);
            ASSERT_NEAR(std::hypot(end.x - cx, end.y - cy), width / 2, 1e-9);
            endsByCrossing[{cx, cy}].push_back(end);
        }
    }
    ASSERT_EQ(endsByCrossing.size(), size_t(n * n));
    for (const auto& [crossing, ends] : endsByCrossing) {
        ASSERT_EQ(ends.size(), 2u) << crossing.first << "," << crossing.second;
        EXPECT_NEAR((ends[0].x + ends[1].x) / 2, crossing.first, 1e-9);
        EXPECT_NEAR((ends[0].y + ends[1].y) / 2, crossing.second, 1e-9);
    }
}

// The cut point lies on the straight line from the crossing to the first vertex outside the
// gap; where the path bends inside the gap, that line can cross a part that was passed over
// before as crossing nothing, and the search has to come back to it.
TEST(CrossRemoval, AGapEndCanCrossAPartPassedBefore) {
    auto early = polyline({{4, 0.75}, {4, -3}}, "early");
    auto bent = std::make_shared<BentShape>(PathF2d{{0, 0}, {5, 1}, {10, 0}});
    bent->generateLogicPath();
    auto upright = polyline({{5.3, -5}, {5.3, 5}}, "upright");
    auto doc = std::make_shared<DocEntity>();
    const ShapeList shapes{early, bent, upright};
    ASSERT_EQ(doc->addShape(shapes), 0u);
    ASSERT_EQ(doc->removeCross(shapes, 2.0), 0u);
    const ShapeList now = doc->getShapeList();
    ASSERT_EQ(now.size(), 4u);
    // The bent line's first piece ends one unit from the crossing, towards (0, 0), below
    // the line's own path at x = 4, so it crosses the early line there ...
    const PathF2d& bentStart = onlyPath(now.at(1));
    ASSERT_EQ(bentStart.size(), 2u);
    const PointF2d crossing{5.3, 1 - 0.3 * 0.2};
    EXPECT_NEAR(std::hypot(bentStart[1].x - crossing.x, bentStart[1].y - crossing.y), 1.0, 1e-9);
    const double chordAt4 = bentStart[1].y * 4 / bentStart[1].x;
    // ... and the early line is cut below that crossing, its top inside the gap dropped.
    const PathF2d& earlyRest = onlyPath(now.at(0));
    ASSERT_EQ(earlyRest.size(), 2u);
    expectPoint(earlyRest.front(), {4, chordAt4 - 1}, "early line starts below the gap");
    expectPoint(earlyRest.back(), {4, -3}, "early line ends where it did");
}

namespace {

// The rule the edit must follow, written plainly: pass over the parts from the head and
// start again after every cut. A pass asks removeCrossCore about the same pairs again and
// again; its answer depends only on the two parts' paths, and a part that is cut leaves the
// list for new pieces, so a pair once seen not to cut is not asked again while both are in
// the list. The parts that left are kept, so that no new piece takes an old one's address.
ShapeList removeCrossByPasses(const ShapeList& shapes, double width) {
    ShapeList parts;
    for (const auto& shape : shapes) getGroupSubList(shape, parts, true);
    std::set<std::pair<const ShapeEntity*, const ShapeEntity*>> uncut;
    std::vector<std::shared_ptr<ShapeEntity>> cutParts;
    bool cutOne = true;
    while (cutOne) {
        cutOne = false;
        for (size_t i = 0; i < parts.size() && !cutOne; ++i) {
            const auto x = parts[i];
            if (dynamic_cast<const ReadableEntity*>(x.get())) continue;
            for (size_t j = 0; j < parts.size() && !cutOne; ++j) {
                const auto other = parts[j];
                if (other == x || uncut.count({x.get(), other.get()})) continue;
                cutOne = removeCrossCore(x, other, width, parts);
                if (!cutOne) uncut.insert({x.get(), other.get()});
            }
            if (cutOne) cutParts.push_back(x);
        }
    }
    return parts;
}

std::shared_ptr<ShapeEntity> randomCircle(std::mt19937& gen) {
    std::uniform_real_distribution<double> coord(-20.0, 20.0), radius(0.5, 8.0);
    auto circle = std::make_shared<CircleEntity>("circle");
    circle->setCenter(PointF2d{coord(gen), coord(gen)});
    circle->setRadius(radius(gen));
    circle->generateLogicPath();
    return circle;
}

}  // namespace

// Scenes of open and closed polylines, circles, texts, groups and zigzags, some lines sharing
// vertices and running along each other, each cut 20 to 80 times: the edit cuts exactly
// what the passes cut, piece for piece and in the same order.
TEST(CrossRemoval, CutsTheSameAsPassesFromTheHead) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> coord(-20.0, 20.0);
        std::uniform_int_distribution<int> kind(0, 6), points(2, 6);
        ShapeList shapes;
        for (int i = 0; i < 14; ++i) {
            switch (kind(gen)) {
            case 0: shapes.push_back(randomCircle(gen)); break;
            case 1: {
                const double x = coord(gen), y = coord(gen);
                shapes.push_back(box(x, y, 6, 4));
                break;
            }
            case 2: {
                auto text = std::make_shared<StrokeText>(PointF2d{coord(gen), coord(gen)}, PointF2d{coord(gen), coord(gen)});
                text->generateLogicPath();
                shapes.push_back(text);
                break;
            }
            case 3: {
                ShapeList members{randomCircle(gen), polyline({{coord(gen), coord(gen)}, {coord(gen), coord(gen)}})};
                shapes.push_back(std::make_shared<GroupEntity>(members, "group"));
                break;
            }
            case 5: {  // short bends, so gap ends leave the path
                PathF2d zigzag{{coord(gen), coord(gen)}};
                std::uniform_real_distribution<double> step(-1.5, 1.5);
                for (int k = 0; k < 12; ++k) zigzag.push_back(PointF2d{zigzag.back().x + 1, zigzag.back().y + step(gen)});
                auto bent = std::make_shared<BentShape>(zigzag);
                bent->generateLogicPath();
                shapes.push_back(bent);
                break;
            }
            case 4:  // along an axis through whole numbers, so lines overlap and meet at vertices
                shapes.push_back(polyline({{-20, std::round(coord(gen))}, {0, 0}, {20, std::round(coord(gen))}}));
                break;
            default: {
                std::vector<PointF2d> pts;
                for (int k = points(gen); k > 0; --k) pts.push_back(PointF2d{coord(gen), coord(gen)});
                shapes.push_back(polyline(pts));
            }
            }
        }
        const double width = std::uniform_real_distribution<double>(0.0, 3.0)(gen);
        const ShapeList want = removeCrossByPasses(shapes, width);

        auto doc = std::make_shared<DocEntity>();
        ASSERT_EQ(doc->addShape(shapes), 0u);
        ASSERT_EQ(doc->removeCross(shapes, width), 0u);
        const ShapeList got = doc->getShapeList();
        ASSERT_EQ(got.size(), want.size()) << "seed " << seed;
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got.at(i)->type, want.at(i)->type) << "seed " << seed << " part " << i;
            ASSERT_EQ(got.at(i)->name, want.at(i)->name) << "seed " << seed << " part " << i;
            MultiPathsF2d g, w;
            got.at(i)->getLogicPath(g);
            want.at(i)->getLogicPath(w);
            ASSERT_EQ(g.size(), w.size()) << "seed " << seed << " part " << i;
            for (size_t l = 0; l < g.size(); ++l) {
                ASSERT_EQ(g[l].size(), w[l].size()) << "seed " << seed << " part " << i;
                for (size_t p = 0; p < g[l].size(); ++p) {
                    ASSERT_EQ(g[l][p].size(), w[l][p].size()) << "seed " << seed << " part " << i;
                    for (size_t q = 0; q < g[l][p].size(); ++q) {
                        ASSERT_EQ(g[l][p][q].x, w[l][p][q].x) << "seed " << seed << " part " << i;
                        ASSERT_EQ(g[l][p][q].y, w[l][p][q].y) << "seed " << seed << " part " << i;
                    }
                }
            }
        }
    }
}
