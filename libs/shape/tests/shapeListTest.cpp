// Shape lists: order operations, the stored record, break-up and arrays.
#include "shape/shapeArrayTransform.h"
#include "shape/shapeUtil.h"
#include "shapeTestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <nlohmann/json.hpp>

#include <thread>
#include <typeinfo>

using namespace shape_test;

namespace {

// The saved text lets two shapes be compared in a single check. It shows only what save writes, so
// a property left out of the record would go unnoticed here.
std::string recordOf(const ShapeEntity& s) {
    SeriObject o(utils::JsonSave{});
    EXPECT_EQ(s.save(o), 0u);
    return o.stringfy();
}

// The list goes through text and a second object, so the loaded shapes can hold only what the text
// held. The optional argument hands that text to the caller, for messages or for editing.
ShapeList roundTrip(const ShapeList& list, std::string* text = nullptr) {
    SeriObject root(utils::JsonSave{});
    EXPECT_EQ(list.save(root, "shapes"), 0u);
    const std::string saved = root.stringfy();
    if (text) *text = saved;
    SeriObject back(utils::JsonLoad{});
    EXPECT_EQ(back.parser(saved), 0u);
    ShapeList loaded;
    EXPECT_EQ(loaded.load(back, "shapes"), 0u);
    return loaded;
}

// The order operations need only a name and an identity. A timer also has empty bounds, which the
// range test uses.
std::shared_ptr<ShapeEntity> named(const std::string& name) { return std::make_shared<TimerEntity>(name); }

// A null entry shows as a dash, so with names of one letter the string gives the order and the
// gaps at a glance.
std::string names(const ShapeList& l) {
    std::string out;
    for (const auto& s : l) out += s ? s->name : std::string("-");
    return out;
}

}  // namespace

TEST(ShapeList, OrderOperations) {
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
    ShapeList l{a, b, c};
    EXPECT_EQ(l.indexOf(c), 2);
    EXPECT_LT(l.indexOf(d), 0);
    // An index past the end gives null here and does not throw.
    EXPECT_EQ(l.at(3), nullptr);

    l.insertShapes(1, ShapeList{d});
    EXPECT_EQ(names(l), "adbc");
    // An index beyond the end appends. It also puts a into the list a second time, which the
    // removal below needs.
    l.insertShapes(99, ShapeList{a});
    EXPECT_EQ(names(l), "adbca");
    // The second shape to remove has the same name but is another object, so it matches nothing.
    // The 2 counts both entries of a.
    EXPECT_EQ(l.removeShapes(ShapeList{a, named("a")}), 2u) << "by identity, every entry";
    EXPECT_EQ(names(l), "dbc");

    EXPECT_EQ(l.moveShapeUp(0), err::kAlreadyAtHead);
    EXPECT_EQ(l.moveShapeDown(2), err::kAlreadyAtTail);
    // In a list of three, index 2 is the tail and has its own error, while index 3 is no entry at
    // all.
    EXPECT_EQ(l.moveShapeDown(3), err::kOutOfRange);
    EXPECT_EQ(l.moveShapeUp(2), 0u);
    EXPECT_EQ(names(l), "dcb");
    EXPECT_EQ(l.moveShapeDown(0), 0u);
    EXPECT_EQ(names(l), "cdb");

    // Replacing by index accepts null and leaves an empty slot, so the list keeps its length until
    // removeNullShapes is called.
    EXPECT_EQ(l.replaceShape(1, nullptr), 0u);
    EXPECT_EQ(l.replaceShape(5, a), err::kOutOfRange);
    // This form looks for the shape to replace by identity. The shape a was removed above, so it
    // is not found and the list stays unchanged.
    EXPECT_EQ(l.replaceShape(a, b), err::kNotFound);
    EXPECT_EQ(l.replaceShape(b, a), 0u);
    EXPECT_EQ(names(l), "c-a");
    EXPECT_EQ(l.removeNullShapes(), 1u);
    EXPECT_EQ(names(l), "ca");

    // Copying a list copies the pointers, so both lists hold the same shapes. Only clone makes new
    // ones, equal in their records.
    ShapeList shared = l;
    EXPECT_EQ(shared[0], l[0]);
    ShapeList deep = l.clone(false);
    EXPECT_NE(deep[0], l[0]);
    EXPECT_EQ(recordOf(*deep[0]), recordOf(*l[0]));
}

TEST(ShapeList, RangeSkipsShapesWithoutBounds) {
    ShapeList l = everyKind();
    RectF2d expected;
    for (const auto& s : l) {
        if (s->range.isEmpty()) continue;
        const RectF2d r = s->range;
        // The first real bounds are taken as they are. Uniting them with the empty start rectangle
        // would pull its origin into the result.
        if (expected.isEmpty()) {
            expected = r;
            continue;
        }
        const double x0 = std::min(expected.x, r.x), y0 = std::min(expected.y, r.y);
        expected = RectF2d(x0, y0, std::max(expected.x + expected.width, r.x + r.width) - x0,
                           std::max(expected.y + expected.height, r.y + r.height) - y0);
    }
    EXPECT_EQ(l.getRange(), expected);
    // With no bounds to unite the result stays empty and does not become a point at the origin.
    EXPECT_TRUE(ShapeList{named("t")}.getRange().isEmpty());
}

TEST(ShapeList, RecordRoundTripsEveryKind) {
    const ShapeList list = everyKind();
    std::string text;
    const ShapeList loaded = roundTrip(list, &text);
    ASSERT_EQ(loaded.size(), list.size()) << text;
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i]->name);
        EXPECT_EQ(typeid(*loaded[i]), typeid(*list[i]));
        EXPECT_EQ(loaded[i]->type, list[i]->type);
        // Equal records show that nothing was lost between saving and loading, and the type checks
        // above that the shape is also of the right class.
        EXPECT_EQ(recordOf(*loaded[i]), recordOf(*list[i]));
        EXPECT_TRUE(loaded[i]->isPathChanged()) << "a loaded shape asks for generation";
        // A loaded shape reports its path as changed and has to be generated before its bounds and
        // path can be compared with the saved shape's.
        ASSERT_EQ(loaded[i]->generateLogicPath(), 0u);
        EXPECT_EQ(loaded[i]->range, list[i]->range);
        MultiPathsF2d a, b;
        loaded[i]->getLogicPath(a);
        list[i]->getLogicPath(b);
        // The sizes are asserted before the elements are compared, because the loops index both
        // sides by the length of a.
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].attribute, b[k].attribute);
            ASSERT_EQ(a[k].size(), b[k].size());
            for (size_t j = 0; j < a[k].size(); ++j) {
                EXPECT_EQ(a[k][j].type, b[k][j].type);
                EXPECT_TRUE(std::equal(a[k][j].begin(), a[k][j].end(), b[k][j].begin()));
            }
        }
    }
    // Spot checks that the record holds values, not only that two records agree.
    auto nurbs = std::dynamic_pointer_cast<NurbsEntity>(loaded[13]);
    // The positions 13, 7, 6 and the last one depend on the order in which everyKind lists its
    // shapes. A kind inserted earlier in that list shifts them, and the casts then fail.
    ASSERT_TRUE(nurbs);
    // The square root of 0.5 has no short decimal form, so this also shows that the text keeps
    // numbers to full double precision.
    EXPECT_DOUBLE_EQ(nurbs->curve().controlPoints[1].weight, std::sqrt(0.5));
    auto input = std::dynamic_pointer_cast<InputEntity>(loaded[7]);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->param().inputs.at(0).fliterTime, 25u);
    EXPECT_EQ(input->param().message, "wait for the clamp");
    EXPECT_TRUE(loaded[6]->isSelected());
    EXPECT_EQ(std::static_pointer_cast<GroupEntity>(loaded.back())->getShapes().size(), 2u);
}

TEST(ShapeList, UnknownKindsAreLeftOutAndTheRestLoads) {
    const ShapeList all = everyKind();
    const ShapeList list{all[0], all[4]};
    std::string text;
    roundTrip(list, &text);
    auto j = nlohmann::ordered_json::parse(text);
    auto& arr = j.at("shapes");
    // After all the insertions the array reads: type 21, first shape, type 99, second shape, an
    // object without a type, and a bare number. Entries that cannot be loaded thus stand before,
    // between and after the good ones.
    arr.insert(arr.begin() + 1, nlohmann::ordered_json{{"type", 99}, {"name", "from a newer version"}});
    arr.insert(arr.begin(), nlohmann::ordered_json{{"type", 21}, {"name", "unused code"}});
    arr.push_back(nlohmann::ordered_json{{"name", "no type"}});
    arr.push_back(42);

    SeriObject back(utils::JsonLoad{});
    ASSERT_EQ(back.parser(j.dump()), 0u);
    // The list starts with an entry of its own. The size of 2 after loading shows that a load
    // replaces the contents and does not append to them.
    ShapeList loaded{named("old")};
    ASSERT_EQ(loaded.load(back, "shapes"), 0u);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(recordOf(*loaded[0]), recordOf(*list[0]));
    EXPECT_EQ(recordOf(*loaded[1]), recordOf(*list[1]));

    // No array under the key: the list stays as it was.
    SeriObject empty(utils::JsonLoad{});
    ASSERT_EQ(empty.parser("{}"), 0u);
    // The return value is left unchecked; what counts is that the two shapes loaded before are
    // still there.
    loaded.load(empty, "shapes");
    EXPECT_EQ(loaded.size(), 2u);
}

TEST(ShapeList, AssignKeepsIdentityAndRefusesOtherKinds) {
    ShapeList all = everyKind();
    auto target = std::make_shared<CircleEntity>("target");
    // The list and the variable point to the same circle. The values must be written into that
    // object, so that holders of the pointer see the new state and keep their entry.
    ShapeList doc{target};
    ASSERT_TRUE(target->assign(*all[0]));
    EXPECT_EQ(doc[0], target);
    EXPECT_EQ(recordOf(*target), recordOf(*all[0]));
    const std::string before = recordOf(*target);
    EXPECT_FALSE(target->assign(*all[2])) << "an ellipse is not a circle";
    // The refusal must come before anything is copied, so that the target is not left half
    // overwritten.
    EXPECT_EQ(recordOf(*target), before);

    auto spiral = std::static_pointer_cast<SpiralEntity>(all[11]);
    SpiralEntity other;
    ASSERT_TRUE(other.assign(*spiral));
    // If the outline were shared, a change to it through one spiral would alter the other as well.
    EXPECT_NE(other.outline(), spiral->outline()) << "the outline is owned, not shared";
}

// A group's marking path is its members' paths as they were generated, in member order,
// after or before the group's fill; moves and pen changes after the generation reach it as
// they reach the members, copies carry it, and readers on two threads see the same path.
TEST(GroupEntity, MarkingPathIsTheMembersPathsAsGenerated) {
    // Each polyline has two paths and covers x to x + 1 in width and 0 to 3 in height, so the
    // place of a member can be read from its points.
    const auto polyline = [](double x) {
        auto p = std::make_shared<PolylineEntity>("p");
        PathsF2d paths;
        paths.push_back(points({{x, 0}, {x + 1, 0}}));
        paths.push_back(points({{x, 2}, {x + 1, 3}}));
        p->changePaths(paths);
        return p;
    };
    // The reference is built from the members at the time of the call, so it follows moves and pen
    // changes made after the generation.
    const auto concatenated = [](const ShapeList& members) {
        MultiPathsF2d all;
        for (const auto& m : members) all.insert(all.end(), m->logicPath().begin(), m->logicPath().end());
        return all;
    };
    auto inner = std::make_shared<GroupEntity>(ShapeList{polyline(10), polyline(20)}, "inner");
    GroupEntity outer(ShapeList{polyline(0), inner}, "outer");
    ASSERT_EQ(outer.generateLogicPath(), 0u);
    // The leftmost member starts at x = 0 and the rightmost, inside the inner group, ends at 21,
    // so the bounds reach through the nesting.
    EXPECT_EQ(outer.range, RectF2d(0, 0, 21, 3));
    EXPECT_EQ(inner->logicPath(), concatenated(inner->getShapes()));
    EXPECT_EQ(outer.logicPath(), concatenated(outer.getShapes()));
    // The nested group adds its two members' entries, not one of its own: 1 + 2 = 3.
    ASSERT_EQ(outer.logicPath().size(), 3u);

    // Moved and repainted after the generation: the path moves and changes pen with the members.
    ASSERT_EQ(outer.generateLogicPath(), 0u);
    // No generation follows these two calls. The group's path has to reflect them by itself, just
    // as the members' paths do.
    outer.translate(5, -1);
    outer.setPenNo(7);
    EXPECT_EQ(outer.logicPath(), concatenated(outer.getShapes()));
    // The indices are member, path and point. The first point was (0, 0), so the move shows
    // directly.
    EXPECT_EQ(outer.logicPath()[0][0][0], PointF2d(5, -1));
    for (const auto& paths : outer.logicPath()) EXPECT_EQ(paths.attribute, 7);

    // A copy made before anyone read the path has the same path.
    ASSERT_EQ(outer.generateLogicPath(), 0u);
    // The clone has to come before any call to outer.logicPath() that follows the generation.
    // Reading the path first would leave the case of an unread path untested.
    const auto copy = outer.clone(false);
    EXPECT_EQ(copy->logicPath(), outer.logicPath());
    MultiPathsF2d out;
    copy->getLogicPath(out);
    EXPECT_EQ(out, outer.logicPath());

    // Two readers at once, right after a generation.
    ASSERT_EQ(outer.generateLogicPath(), 0u);
    MultiPathsF2d seen[2];
    // Each thread writes its own element of the array, so the group is the only object both use at
    // once. The thread is started directly after the generation, so the first reads of the path
    // may coincide.
    std::thread other([&] { seen[0] = outer.logicPath(); });
    seen[1] = outer.logicPath();
    // The join has to come before seen[0] is read, since only then is the other thread's write
    // complete.
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], concatenated(outer.getShapes()));
}

TEST(ShapeMgr, MakesEveryKindItKnows) {
    auto mgr = ShapeMgr::instance();
    EXPECT_EQ(mgr, ShapeMgr::instance());
    // The loop covers the full range of the type code, so a kind added later without a change to
    // this test is caught. Code 0, code 21 and those from 23 up give null.
    for (int code = 0; code < 256; ++code) {
        auto s = mgr->createShape(static_cast<uint8_t>(code), "n");
        const bool known = (code >= 1 && code <= 20) || code == 22;
        EXPECT_EQ(s != nullptr, known) << code;
        if (s) {
            EXPECT_EQ(s->type, code);
            EXPECT_EQ(s->name, "n");
        }
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<PolylineEntity>(mgr->createShape(4, "p")));
    EXPECT_TRUE(std::dynamic_pointer_cast<GroupEntity>(mgr->createShape(22, "g")));

    auto rect = mgr->createRectFromRect(RectF2d(1, 2, 3, 4), false, "Rect");
    // The bounds are right as soon as the shape is returned; the test does not generate it first.
    EXPECT_EQ(rect->range, RectF2d(1, 2, 3, 4));
    auto poly = mgr->createPolygonFromRect(RectF2d(0, 0, 10, 4), 4, "P");
    // The polygon fills the given rectangle in both directions although its sides are 10 and 4, so
    // it is stretched and not merely fitted inside.
    EXPECT_NEAR(poly->range.width, 10, 1e-9);
    EXPECT_NEAR(poly->range.height, 4, 1e-9);

}

TEST(ShapeUtil, BreakUpPolylinesBeziersAndGroups) {
    auto twoPaths = std::make_shared<PolylineEntity>("two");
    twoPaths->setPenNo(3);
    twoPaths->changePaths(PathsF2d{points({{0, 0}, {1, 0}, {1, 1}}), points({{5, 5}, {6, 6}})});
    auto square = std::make_shared<PolylineEntity>("square");
    square->changePaths(PathsF2d{points({{0, 0}, {1, 0}, {1, 1}, {0, 1}})});
    square->setClosed(true);
    auto line = std::make_shared<PolylineEntity>("line");
    line->changePaths(PathsF2d{points({{0, 0}, {1, 0}})});
    auto circle = std::make_shared<CircleEntity>("c");

    // A shape counts as breakable when there is something to separate: several paths, or one path
    // with several segments. The single line and the circle offer neither.
    EXPECT_EQ(names(shapeUtil::getBreakableShapes(ShapeList{twoPaths, square, line, circle})), "twosquare");

    ShapeList pieces;
    ASSERT_EQ(shapeUtil::breakUpPolyline(ShapeList{twoPaths, circle, square}, pieces, 200), 0u);
    // A polyline with several paths is split into its paths only, and one with a single path into
    // its segments. The circle in the list adds no piece.
    ASSERT_EQ(pieces.size(), 2u + 4u) << "two paths, then the square's four sides";
    EXPECT_EQ(std::static_pointer_cast<PolylineEntity>(pieces[1])->paths().at(0).size(), 2u);
    EXPECT_EQ(pieces[0]->penNo, 3);
    // The last side is not stored as points; it follows from the closed flag. It runs from the
    // last point (0, 1) back to the first, and the piece itself is open.
    auto closing = std::static_pointer_cast<PolylineEntity>(pieces[5]);
    EXPECT_EQ(closing->paths().at(0).front(), PointF2d(0, 1));
    EXPECT_EQ(closing->paths().at(0).back(), PointF2d(0, 0));
    EXPECT_FALSE(closing->isClosed());
    for (const auto& p : pieces) EXPECT_TRUE(shapeUtil::getBreakableShapes(ShapeList{p}).size() <= 1u);
    EXPECT_TRUE(shapeUtil::getBreakableShapes(ShapeList{pieces[5]}).empty()) << "a segment is as small as it gets";

    auto bez = std::make_shared<BezierEntity>("b");
    bez->changePaths(BezierPaths{BezierPath{BezierSegment(3, {0, 0}, {1, 1}, {2, 1}, {3, 0}),
                                            BezierSegment(1, {3, 0}, {4, 0}, {}, {})}});
    ShapeList bp;
    ASSERT_EQ(shapeUtil::breakUpBezier(ShapeList{bez}, bp, 200), 0u);
    // The single path holds a cubic and a straight segment, and each becomes a shape of its own
    // that cannot be broken up further.
    ASSERT_EQ(bp.size(), 2u);
    EXPECT_TRUE(shapeUtil::getBreakableShapes(bp).empty());

    GroupEntity g(ShapeList{square, circle}, "g");
    auto gp = std::make_shared<GroupEntity>(g);
    ShapeList members;
    ASSERT_EQ(shapeUtil::breakUpGroup(ShapeList{gp}, members), 0u);
    // Copying a group by its constructor keeps the same members, unlike clone. The break-up hands
    // out those members themselves, so the square comes back as the identical object.
    EXPECT_EQ(members[0], square);
    EXPECT_TRUE(shapeUtil::getSupportDsShapes(ShapeList{gp, circle}).empty());
}

TEST(ShapeArray, RectangularCopiesComeCopyByCopy) {
    auto a = std::make_shared<RectangleEntity>("a");
    a->setRect(RectF2d(0, 0, 2, 1));
    auto b = std::make_shared<CircleEntity>("b");
    b->setCenter({1, 0.5});
    b->setRadius(0.5);
    ShapeList shapes{a, b};
    ASSERT_EQ(shapes.generateLogicPath(), 0u);
    ArrayParam p;
    // rowCount is the number of places along x and colCount the number along y: 3 x 2 = 6 places.
    // One is the original's, so two shapes make 5 x 2 = 10 copies.
    p.rect.rowCount = 3;
    p.rect.colCount = 2;
    p.rect.rowDistIncrease = 1;  // gaps
    p.rect.colDistIncrease = 0.5;
    ShapeList out;
    ASSERT_EQ(shapeArrayTransform(shapes, shapes.getRange(), p, out), 0u);
    ASSERT_EQ(out.size(), 10u);
    // Row by row from the top left: x steps by width + gap, y goes down by height + gap; the
    // first place is the given shapes' own.
    const double xs[] = {3, 6, 0, 3, 6};
    // The given bounds are 2 x 1, so the steps are 2 + 1 = 3 in x and 1 + 0.5 = 1.5 downwards.
    const double ys[] = {0, 0, -1.5, -1.5, -1.5};
    for (size_t k = 0; k < 5; ++k) {
        // Each place gets all the given shapes in their order before the next place begins, hence
        // the even entries for a and the odd ones for b.
        EXPECT_EQ(out[2 * k]->name, "a");
        EXPECT_EQ(out[2 * k + 1]->name, "b");
        EXPECT_NEAR(out[2 * k]->range.x, xs[k], 1e-9) << k;
        EXPECT_NEAR(out[2 * k]->range.y, ys[k], 1e-9) << k;
        EXPECT_NEAR(out[2 * k + 1]->range.x, xs[k] + 0.5, 1e-6) << k;
        EXPECT_NE(out[2 * k], a);
    }
    EXPECT_EQ(a->range, RectF2d(0, 0, 2, 1)) << "the given shapes stay";

    // Serpentine, starting at the bottom right, centre distances.
    p.rect.flags = 0x01 | 0x02 | RectArrayParam::kDualBit | RectArrayParam::kCenterDistanceBit;
    // With centre distances the steps are 5 and 4 as given, without the shape's size added.
    p.rect.rowDistIncrease = 5;
    p.rect.colDistIncrease = 4;
    out.clear();
    ASSERT_EQ(shapeArrayTransform(ShapeList{a}, a->range, p, out), 0u);
    ASSERT_EQ(out.size(), 5u);
    // From the bottom right the first row runs to the left, 0, -5, -10. The second row, 4 higher,
    // starts at -10 and runs back to 0.
    const double sx[] = {-5, -10, -10, -5, 0};
    const double sy[] = {0, 0, 4, 4, 4};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(out[k]->range.x, sx[k], 1e-9) << k;
        EXPECT_NEAR(out[k]->range.y, sy[k], 1e-9) << k;
    }

    p.rect.rowCount = 0;
    out.clear();
    // A count of zero is an error and not an empty array, and the output list stays untouched.
    EXPECT_EQ(shapeArrayTransform(ShapeList{a}, a->range, p, out), err::kIllegalParam);
    EXPECT_TRUE(out.empty());
}

TEST(ShapeArray, CircularCopiesTurnWithTheCircle) {
    auto a = std::make_shared<RectangleEntity>("a");
    a->setRect(RectF2d(-1, 9, 2, 2));  // centred on (0, 10)
    ASSERT_EQ(a->generateLogicPath(), 0u);
    ArrayParam p;
    p.type = kArrayCircular;
    p.circular.count = 4;
    p.circular.radius = 10;
    p.circular.startAngle = 90;
    p.circular.angleIncrease = 90;
    ShapeList out;
    ASSERT_EQ(shapeArrayTransform(ShapeList{a}, a->range, p, out), 0u);
    ASSERT_EQ(out.size(), 3u);
    // The shape stands at 90 degrees on a circle about the origin and keeps that place. The copies
    // follow at 180, 270 and 360 degrees.
    const PointF2d centres[] = {{-10, 0}, {0, -10}, {10, 0}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(out[k]->referencePoint().x, centres[k].x, 1e-9) << k;
        EXPECT_NEAR(out[k]->referencePoint().y, centres[k].y, 1e-9) << k;
    }
    // A copy is turned by as much as it has moved along the circle, so the first one is turned by
    // 90 degrees.
    EXPECT_NEAR(out[0]->angle, 90, 1e-9);
}

// An array of r x c places is the original and r x c - 1 copies: no copy on the original, none
// on another, in every fill direction, pattern and spacing and on a circle either way round.
TEST(ShapeArray, NoCopyStandsOnTheOriginalOrOnAnother) {
    auto a = std::make_shared<CircleEntity>("a");
    a->setCenter({3, 4});
    a->setRadius(2);
    ASSERT_EQ(a->generateLogicPath(), 0u);
    struct Case {
        std::string name;
        ArrayParam param;
        size_t places;
    };
    std::vector<Case> cases;
    // Eight values of the low flag bits, four combinations of pattern and spacing and four sizes
    // make 128 rectangular cases. The sizes include a single row and a single column, where one of
    // the two directions has no step.
    for (uint32_t flags = 0; flags < 8; ++flags) {
        for (uint32_t extra : {0u, uint32_t(RectArrayParam::kDualBit), uint32_t(RectArrayParam::kCenterDistanceBit),
                               uint32_t(RectArrayParam::kDualBit | RectArrayParam::kCenterDistanceBit)}) {
            for (auto rc : {std::make_pair(2, 2), std::make_pair(3, 1), std::make_pair(1, 4), std::make_pair(3, 4)}) {
                ArrayParam p;
                p.type = kArrayRect;
                p.rect.rowCount = static_cast<uint8_t>(rc.first);
                p.rect.colCount = static_cast<uint8_t>(rc.second);
                p.rect.flags = static_cast<uint8_t>(flags | extra);
                const bool centre = (extra & RectArrayParam::kCenterDistanceBit) != 0;
                // The circle is 4 wide. Gaps of 1 and 2 give steps of 5 and 6, and centre
                // distances are whole steps, so they have to be given larger, as 6 and 7.
                p.rect.rowDistIncrease = centre ? 6 : 1;
                p.rect.colDistIncrease = centre ? 7 : 2;
                cases.push_back({"flags " + std::to_string(p.rect.flags) + " " + std::to_string(rc.first) + "x" +
                                     std::to_string(rc.second),
                                 p, size_t(rc.first * rc.second)});
            }
        }
    }
    for (bool clockwise : {false, true}) {
        for (uint16_t count : {2, 4, 7}) {
            ArrayParam p;
            p.type = kArrayCircular;
            p.circular.count = count;
            p.circular.radius = 20;
            p.circular.startAngle = 30;
            // Dividing the full turn by the count spreads the places evenly. A copy too many would
            // land on the original again, as 7 steps of 360 / 7 degrees make a whole turn.
            p.circular.angleIncrease = 360.0 / count;
            p.circular.clockwise = clockwise;
            cases.push_back({std::string("circle ") + (clockwise ? "clockwise " : "") + std::to_string(count), p,
                             size_t(count)});
        }
    }
    for (const Case& c : cases) {
        ShapeList out;
        ASSERT_EQ(shapeArrayTransform(ShapeList{a}, a->range, c.param, out), 0u) << c.name;
        // The count is checked apart from the positions, so that an overlapping copy cannot be
        // hidden by leaving one out.
        ASSERT_EQ(out.size(), c.places - 1) << c.name;
        // The list of taken places starts with the original's. Each copy is compared with it and
        // with the copies before it, so each pair is checked once.
        std::vector<PointF2d> at{a->referencePoint()};
        for (const auto& copy : out) {
            const PointF2d p = copy->referencePoint();
            for (const PointF2d& q : at)
                EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 1e-6) << c.name << " at " << p.x << "," << p.y;
            at.push_back(p);
        }
    }
}
