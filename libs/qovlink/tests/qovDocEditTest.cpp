// Editing an SDK document: the pen assignment as an undoable change, groups and fills, arrays,
// the list comparison, and the marking-order sort against the rule taken literally.
#include "qovDocSupport.h"

#include "qovlink/shapeOrder.h"
#include "serpentineRule.h"
#include "shape/fontMgr.h"
#include "shape/groupEntity.h"
#include "shape/textEntity.h"
#include "shape/timerEntity.h"

#include <algorithm>
#include <random>

namespace {

using qov_doc_test::box;
using qov_doc_test::DocFixture;
using qov_doc_test::polyline;

class QovDocEdit : public DocFixture {};

// A short line whose output starts at (x, y).
std::shared_ptr<ShapeEntity> startingAt(double x, double y) {
    return polyline({PointF2d(x, y), PointF2d(x + 1, y + 0.5)}, std::to_string(int(x)) + "," + std::to_string(int(y)));
}

std::vector<PointF2d> startsOf(const ShapeList& list) {
    std::vector<PointF2d> out;
    for (const auto& s : list) out.push_back(s->logicPath()[0][0][0]);
    return out;
}

FillParam enabledLayers(std::initializer_list<size_t> on, uint8_t pen) {
    FillParam fill;
    for (size_t i : on) fill.layer[i].enabled = true;
    for (auto& layer : fill.layer) layer.penID = pen;
    return fill;
}

}  // namespace

// The pens come back with undo, and so does the unchanged mark.
TEST_F(QovDocEdit, SetPenIdIsOneUndoableChange) {
    auto member = box(0, 0, 2, 2, "member");
    member->setFillParam(enabledLayers({0, 2}, 1));
    auto group = std::make_shared<GroupEntity>(ShapeList{member, box(3, 0, 2, 2)}, "group");
    auto single = box(10, 0, 2, 2, "single");
    add({group, single});
    const int eventsBefore = client->shapeEvents;

    ASSERT_EQ(doc->setPenId({group, single, nullptr}, 0x105), 0u);
    EXPECT_EQ(group->penNo, 5);
    EXPECT_EQ(single->penNo, 5);
    for (const auto& m : group->getShapes()) EXPECT_EQ(m->penNo, 5);
    const FillParam fill = group->getShapes()[0]->getFillParam();
    EXPECT_EQ(fill.layer[0].penID, 5);
    EXPECT_EQ(fill.layer[1].penID, 1) << "a disabled layer keeps its pen";
    EXPECT_EQ(fill.layer[2].penID, 5);
    EXPECT_TRUE(doc->content().isContentChanged_s());
    EXPECT_GT(client->shapeEvents, eventsBefore);

    doc->content().setContentChanged_s(false);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_TRUE(doc->content().isContentChanged_s()) << "the undone pens are a change to save";
    EXPECT_EQ(single->penNo, 0);
    EXPECT_EQ(group->penNo, 0);
    EXPECT_EQ(group->getShapes()[0]->getFillParam().layer[0].penID, 1);
    ASSERT_EQ(doc->redo(1), 0u);
    EXPECT_EQ(single->penNo, 5);

    EXPECT_EQ(doc->setPenId(ShapeList(), 3), 0u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 1u) << "nothing to change, no step";
}

TEST_F(QovDocEdit, GroupsAreNamedAndSelectedFillsGroupFirstInOneStep) {
    ShapeList shapes{box(0, 0, 2, 2), box(3, 0, 2, 2)};
    add(shapes);
    FillParam fill = enabledLayers({0}, 2);

    // One shape with the group flag: filled, no group.
    ASSERT_EQ(doc->fillShape({shapes[0]}, fill, true), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 2u);
    EXPECT_TRUE(shapes[0]->getFillParam().layer[0].enabled);

    ASSERT_EQ(doc->fillShape(shapes, fill, true), 0u);
    const ShapeList after = doc->getShapeList();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]->type, kShapeGroup);
    EXPECT_EQ(after[0]->name.rfind("Group", 0), 0u) << after[0]->name;
    EXPECT_TRUE(after[0]->isSelected());
    EXPECT_TRUE(after[0]->getFillParam().layer[0].enabled);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 2u) << "grouping and fill undo together";

    std::shared_ptr<ShapeEntity> group;
    EXPECT_EQ(doc->createShapeGroup({shapes[0]}, group), err::kTooFewItems);
    EXPECT_FALSE(group);
}

TEST_F(QovDocEdit, ArraysNameTheCopiesAndLeaveTheListOnFailure) {
    ShapeList shapes{box(0, 0, 2, 2, "one")};
    add(shapes);
    ArrayParam broken;
    broken.type = kArrayCircular;
    broken.circular.count = 0;
    ShapeList list = shapes;
    EXPECT_NE(doc->arrayShape(list, broken, false), 0u);
    EXPECT_EQ(list, shapes);

    ArrayParam grid;
    grid.type = kArrayRect;
    grid.rect.rowCount = 2;
    grid.rect.colCount = 1;
    ASSERT_EQ(doc->arrayShape(list, grid, false), 0u);
    ASSERT_FALSE(list.empty());
    for (const auto& made : list) {
        EXPECT_NE(made, shapes[0]);
        EXPECT_EQ(made->name.rfind("Rect", 0), 0u) << made->name;
    }
}

// The document's own forms of two library edits (float dashes, no list of pieces handed back):
// each reaches the library's edit and is one undo step.
TEST_F(QovDocEdit, DottedLinesAndSplitTextsAreUndoSteps) {
    auto line = polyline({PointF2d(0, 0), PointF2d(10, 0)});
    add({line});
    ASSERT_EQ(doc->toDotted({line}, 1.0f, 0.5f), 0u);
    ASSERT_EQ(doc->getShapeList().size(), 1u);
    auto dashes = std::dynamic_pointer_cast<PolylineEntity>(doc->getShapeList()[0]);
    ASSERT_TRUE(dashes);
    EXPECT_NE(dashes, line);
    EXPECT_EQ(dashes->paths().size(), 7u) << "1 mm dashes with 0.5 mm gaps along 10 mm";
    EXPECT_EQ(doc->toDotted({line}, -1.0f, 0.5f), err::kIllegalParam);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList(), ShapeList{line});

    if (!FontMgr::instance()->getDefaultFont()) GTEST_SKIP() << "no font installed";
    auto text = std::make_shared<TextEntity>("label", L"AB");
    add({text});
    ASSERT_EQ(doc->splitText({text}), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 3u);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList(), (ShapeList{line, text}));
}

TEST(CheckShapesChanged, ByPositionAndIdentity) {
    auto s1 = box(0, 0, 1, 1), s2 = box(1, 1, 1, 1);
    struct Case {
        const char* name;
        ShapeList a, b;
        bool changed;
    };
    const Case cases[] = {
        {"both empty", {}, {}, false},
        {"same order", {s1, s2}, {s1, s2}, false},
        {"other order", {s1, s2}, {s2, s1}, true},
        {"other size", {s1}, {s1, s2}, true},
        {"an equal copy is another shape", {s1}, {s1->clone(true)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(checkShapesChanged(c.a, c.b), c.changed) << c.name;
}

// Four shapes starting at the corners of a 10 x 10 square, in every list order.
TEST_F(QovDocEdit, SortOrdersFromAnyInputOrder) {
    struct Direction {
        double a, b;
        std::vector<PointF2d> expected;
    };
    const Direction directions[] = {
        {1, 0.4, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {0.4, 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    };
    std::vector<PointF2d> corners{{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    std::vector<size_t> perm{0, 1, 2, 3};
    for (const Direction& dir : directions) {
        do {
            auto fresh = std::make_shared<QovDoc>();
            ShapeList shapes;
            for (size_t i : perm) shapes.push_back(startingAt(corners[i].x, corners[i].y));
            ASSERT_EQ(fresh->addShape(shapes), 0u);
            ShapeList given = shapes;
            ASSERT_EQ(fresh->sortShape(given, dir.a, dir.b), 0u);
            EXPECT_EQ(startsOf(fresh->getShapeList()), dir.expected) << dir.a << " " << perm[0] << perm[1] << perm[2];
            EXPECT_EQ(given, shapes) << "the caller's list stays";
        } while (std::next_permutation(perm.begin(), perm.end()));
    }
}

// The sorted shapes form one block where the first of them stood; shapes without output keep
// their order around it, one that stood between sorted shapes after the block. One undo step.
TEST_F(QovDocEdit, SortWritesOneBlockAndUndoesInOneStep) {
    auto t1 = std::make_shared<TimerEntity>("t1"), t2 = std::make_shared<TimerEntity>("t2");
    auto a = startingAt(10, 0), b = startingAt(0, 0), c = startingAt(5, 0);
    const ShapeList list{t1, a, t2, b, c};
    add(list);
    ShapeList given{a, t2, b, c};
    ASSERT_EQ(doc->sortShape(given, 1, 0.4), 0u);
    EXPECT_EQ(doc->getShapeList(), (ShapeList{t1, b, c, a, t2}));
    EXPECT_TRUE(doc->content().isContentChanged_s());
    EXPECT_EQ(doc->actionMgr().undoList().back(), kActionSortShapes);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList(), list);

    // Not enough shapes with output, or one outside the document: nothing changes.
    ShapeList one{t1, a, t2};
    EXPECT_EQ(doc->sortShape(one, 1, 0.4), err::kTooFewItems);
    ShapeList none;
    EXPECT_EQ(doc->sortShape(none, 1, 0.4), err::kTooFewItems);
    ShapeList stranger{a, startingAt(3, 3)};
    EXPECT_EQ(doc->sortShape(stranger, 1, 0.4), err::kNotFound);
    EXPECT_EQ(doc->getShapeList(), list);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);
}

// The ordered sets give the literal rule's order on scattered points, on grids full of ties
// and for the four directions the application uses, and keep points the rule never takes.
TEST(SerpentineOrder, SameOrderAsTheRule) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-50, 50);
    std::uniform_int_distribution<int> cell(0, 6);
    const double directions[][2] = {{1, 0.4}, {-1, -0.4}, {-0.4, -1}, {0.4, 1}, {1, 0}, {0, 1}, {0.3, -0.3}, {-2, 0.5}};
    for (int round = 0; round < 40; ++round) {
        std::vector<PointF2d> points;
        const size_t n = 1 + size_t(round) * 7;
        for (size_t i = 0; i < n; ++i) {
            if (round % 2 == 0) points.emplace_back(coord(rng), coord(rng));
            else points.emplace_back(cell(rng) * 2.5, cell(rng) * 2.5);  // many equal keys
        }
        for (const auto& d : directions) {
            EXPECT_EQ(serpentineOrder(points, d[0], d[1]), serpentine_rule::order(points, d[0], d[1]))
                << "round " << round << " direction " << d[0] << "," << d[1];
        }
    }
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const std::vector<PointF2d> odd{{1, 1}, {nan, 0}, {0, inf}, {-inf, 2}, {3, -1}, {0, -inf}};
    for (const auto& d : directions) {
        const std::vector<size_t> got = serpentineOrder(odd, d[0], d[1]);
        EXPECT_EQ(got, serpentine_rule::order(odd, d[0], d[1]));
        EXPECT_EQ(got.size(), odd.size());
    }
}

// The pen table is replaced as one step of its own kind; the same table again records nothing.
TEST_F(QovDocEdit, ReplacePenTableIsOneStepOfItsOwnKind) {
    QovPenArray pens = doc->getQovPenArray();
    ASSERT_GT(pens.size(), 2u);
    doc->actionMgr().clearHistory();
    doc->content().setContentChanged_s(false);

    doc->replacePenTable(pens);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);
    EXPECT_FALSE(doc->content().isContentChanged_s());

    const int before = pens[2].laserPower;
    pens[2].laserPower = before + 5;
    doc->replacePenTable(pens);
    ASSERT_EQ(doc->actionMgr().undoList(), std::deque<ActionType>{kActionPenTable});
    EXPECT_TRUE(doc->content().isContentChanged_s());
    EXPECT_EQ(doc->getQovPenArray()[2].laserPower, before + 5);

    ASSERT_EQ(doc->actionMgr().undo(1), 0u);
    EXPECT_EQ(doc->getQovPenArray()[2].laserPower, before);
    ASSERT_EQ(doc->actionMgr().redo(1), 0u);
    EXPECT_EQ(doc->getQovPenArray()[2].laserPower, before + 5);
}
