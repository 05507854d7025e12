// The document's editing operations as undoable steps: exact reversal of the transforms,
// the thresholds and refusals, changes in place with their data sources, and alignment.
#include "undoTestSupport.h"

#include "shape/imageEntity.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace doc_test;
using Kinds = std::deque<ActionType>;

// Each case gets a new document with two random polylines, runs one edit, then undoes and redoes
// it. Undo must bring back the coordinates themselves, so any inverse has to use the same centre
// and factors as the edit.
TEST(ShapeEdit, UndoRestoresEveryTransformExactly) {
    struct Case {
        const char* name;
        std::function<SdkError(DocEntity&, ShapeList&)> edit;
    };
    // Away from the origin, so an undo that ignored the centre or used another one would leave the
    // shapes displaced.
    const PointF2d c{3.25, -7.5};
    // The factors are chosen to strain an inverse. A scale of -3 also flips the shape, and 0.1 has
    // no exact binary form. A shear in both directions has the determinant 1 - tan a · tan b:
    // about 0.667 for 30, 30 and about 1.391 for -40, 25, so negating the angles alone would not
    // undo it.
    const std::vector<Case> cases = {
        {"translate", [](DocEntity& d, ShapeList& l) { return d.translate(l, 3.5f, -2.25f); }},
        {"translateTo", [](DocEntity& d, ShapeList& l) { return d.translateTo(l, 4, 5, PointF2d{-1.5, 2}); }},
        {"scale 2, 0.5", [c](DocEntity& d, ShapeList& l) { return d.scale(l, 2.0f, 0.5f, c); }},
        {"scale -3, 0.1", [c](DocEntity& d, ShapeList& l) { return d.scale(l, -3.0f, 0.1f, c); }},
        {"rotate 30", [c](DocEntity& d, ShapeList& l) { return d.rotate(l, 30.0f, c); }},
        {"mirror y", [c](DocEntity& d, ShapeList& l) { return d.mirror(l, true, false, c); }},
        {"mirror x", [c](DocEntity& d, ShapeList& l) { return d.mirror(l, false, true, c); }},
        {"mirror both", [c](DocEntity& d, ShapeList& l) { return d.mirror(l, true, true, c); }},
        {"shear 30, 0", [c](DocEntity& d, ShapeList& l) { return d.shear(l, 30.0f, 0.0f, c); }},
        {"shear 30, 20", [c](DocEntity& d, ShapeList& l) { return d.shear(l, 30.0f, 20.0f, c); }},
        {"shear 30, 30", [c](DocEntity& d, ShapeList& l) { return d.shear(l, 30.0f, 30.0f, c); }},
        {"shear -40, 25", [c](DocEntity& d, ShapeList& l) { return d.shear(l, -40.0f, 25.0f, c); }},
    };
    unsigned seed = 1;
    for (const Case& k : cases) {
        auto doc = std::make_shared<DocEntity>();
        // Braces evaluate from left to right, so the seeds are fixed: the first case uses 1 and 2,
        // the next 3 and 4. A failure can thus be repeated with the same shapes.
        ShapeList list{randomPolyline(seed++), randomPolyline(seed++)};
        ASSERT_EQ(doc->addShape(list), 0u);
        const PathsF2d before0 = pathsOf(list[0]), before1 = pathsOf(list[1]);
        ASSERT_EQ(k.edit(*doc, list), 0u) << k.name;
        const PathsF2d after0 = pathsOf(list[0]);
        // Guards the checks below: if the edit had moved nothing, undo would seem exact without
        // doing any work.
        EXPECT_GT(maxDistance(after0, before0), 1e-3) << k.name;
        // Adding the shapes was a step of its own, so undo(1) takes back the transform and leaves
        // the shapes in the document.
        ASSERT_EQ(doc->undo(1), 0u) << k.name;
        EXPECT_LT(maxDistance(pathsOf(list[0]), before0), 1e-9) << k.name;
        EXPECT_LT(maxDistance(pathsOf(list[1]), before1), 1e-9) << k.name;
        // Redo must arrive at the result of the first run, which catches an undo that changed the
        // stored parameters.
        ASSERT_EQ(doc->redo(1), 0u) << k.name;
        EXPECT_LT(maxDistance(pathsOf(list[0]), after0), 1e-9) << k.name;
    }
}

// For each edit the table gives the returned code and the steps recorded in the history. A result
// of 0 with nothing recorded is an accepted edit too small to matter; an error code with nothing
// recorded is a refusal.
TEST(ShapeEdit, ThresholdsAndRefusals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const PointF2d o{0, 0};
    struct Case {
        const char* name;
        std::function<SdkError(DocEntity&, ShapeList&)> edit;
        SdkError result;
        Kinds recorded;
    };
    // Small edits are dropped by their effect: a scale of 1.00005 differs from 1 by 0.00005, and
    // 720 degrees is two full turns, which leaves 0, while 370 leaves 10 and is recorded.
    // translateTo onto the same point and mirror without flags have no such threshold and are
    // recorded although nothing moves.
    const std::vector<Case> cases = {
        {"translate 0.00005", [](DocEntity& d, ShapeList& l) { return d.translate(l, 0.00005f, 0); }, 0, {}},
        // The float nearest to 0.0001 lies just below it.
        {"translate 0.0001", [](DocEntity& d, ShapeList& l) { return d.translate(l, 0.0001f, 0); }, 0, {}},
        {"translate 0.00011", [](DocEntity& d, ShapeList& l) { return d.translate(l, 0.00011f, 0); }, 0, {kActionTranslate}},
        {"translateTo onto itself", [](DocEntity& d, ShapeList& l) { return d.translateTo(l, 1, 2, PointF2d{1, 2}); }, 0,
         {kActionTranslateTo}},
        {"scale 1, 1", [o](DocEntity& d, ShapeList& l) { return d.scale(l, 1, 1, o); }, 0, {}},
        {"scale 1, 1.00005", [o](DocEntity& d, ShapeList& l) { return d.scale(l, 1, 1.00005f, o); }, 0, {}},
        {"scale 0, 2", [o](DocEntity& d, ShapeList& l) { return d.scale(l, 0, 2, o); }, err::kIllegalParam, {}},
        {"rotate 720", [o](DocEntity& d, ShapeList& l) { return d.rotate(l, 720, o); }, 0, {}},
        {"rotate 370", [o](DocEntity& d, ShapeList& l) { return d.rotate(l, 370, o); }, 0, {kActionRotate}},
        {"mirror without flags", [o](DocEntity& d, ShapeList& l) { return d.mirror(l, false, false, o); }, 0,
         {kActionMirror}},
        {"translate NaN", [nan](DocEntity& d, ShapeList& l) { return d.translate(l, float(nan), 1); }, err::kIllegalParam, {}},
        {"translateTo infinite", [inf](DocEntity& d, ShapeList& l) { return d.translateTo(l, inf, 1, PointF2d{0, 0}); },
         err::kIllegalParam, {}},
        {"scale infinite", [o, inf](DocEntity& d, ShapeList& l) { return d.scale(l, inf, 1, o); }, err::kIllegalParam, {}},
        {"scale about NaN", [nan](DocEntity& d, ShapeList& l) { return d.scale(l, 2, 2, PointF2d{nan, 0}); },
         err::kIllegalParam, {}},
        {"rotate NaN", [o, nan](DocEntity& d, ShapeList& l) { return d.rotate(l, float(nan), o); }, err::kIllegalParam, {}},
        {"rotate infinite", [o, inf](DocEntity& d, ShapeList& l) { return d.rotate(l, -inf, o); }, err::kIllegalParam, {}},
        {"shear NaN", [o, nan](DocEntity& d, ShapeList& l) { return d.shear(l, 10, float(nan), o); }, err::kIllegalParam, {}},
        // tan 45 · tan 45 = 1: every shape would collapse onto a line for good.
        {"shear 45, 45", [o](DocEntity& d, ShapeList& l) { return d.shear(l, 45, 45, o); }, err::kIllegalParam, {}},
        {"delete a foreign shape",
         [](DocEntity& d, ShapeList& l) {
             // l[0] does belong to the document. The call must fail as a whole, and the count of
             // two shapes checked below shows that l[0] was not deleted before the foreign box was
             // found.
             return d.delShape(ShapeList{l[0], box(0, 0, 1, 1)});
         },
         err::kNotFound, {}},
        {"move a foreign shape",
         [](DocEntity& d, ShapeList&) {
             ShapeList other{box(0, 0, 1, 1)};
             return d.translate(other, 1, 1);
         },
         err::kNotFound, {}},
        {"group of one", [](DocEntity& d, ShapeList& l) {
             std::shared_ptr<ShapeEntity> g;
             return d.createShapeGroup(ShapeList{l[0]}, g);
         }, err::kTooFewItems, {}},
        {"group with a foreign shape", [](DocEntity& d, ShapeList& l) {
             std::shared_ptr<ShapeEntity> g;
             // One member is valid and one is foreign. The list has enough items, so the foreign
             // shape decides the error and no group is made.
             return d.createShapeGroup(ShapeList{l[0], box(0, 0, 1, 1)}, g);
         }, err::kNotFound, {}},
        {"break up no group", [](DocEntity& d, ShapeList& l) {
             ShapeList out;
             // Both boxes are plain shapes, so no group is left to work on and the list counts as
             // too short. A list that also holds a group is accepted, as the list edit test shows.
             return d.breakUpShapeGroup(l, out);
         }, err::kTooFewItems, {}},
        {"empty list", [o](DocEntity& d, ShapeList&) {
             ShapeList none;
             return d.rotate(none, 10, o);
         }, err::kTooFewItems, {}},
        {"import of a missing file", [](DocEntity& d, ShapeList&) {
             std::shared_ptr<ShapeEntity> s;
             return d.importVectorGraph(s, "/nonexistent/file.dxf", "");
         }, err::kNotFound, {}},
    };
    for (const Case& k : cases) {
        auto doc = std::make_shared<DocEntity>();
        ShapeList list{box(0, 0, 4, 4), box(10, 0, 4, 4)};
        ASSERT_EQ(doc->addShape(list), 0u);
        // Drops the step from adding the boxes, so undoList holds just what the edit recorded.
        doc->actionMgr().clearHistory();
        const PathsF2d before = pathsOf(list[0]);
        EXPECT_EQ(k.edit(*doc, list), k.result) << k.name;
        EXPECT_EQ(doc->actionMgr().undoList(), k.recorded) << k.name;
        EXPECT_EQ(doc->getShapeList().size(), 2u) << k.name;
        // Compared with exactly 0.0: an edit that leaves no step must not have moved the shape
        // even by its tiny amount, since undo could not take that back.
        if (k.recorded.empty()) EXPECT_EQ(maxDistance(pathsOf(list[0]), before), 0.0) << k.name;
    }
}

TEST(ShapeEdit, RotationIsTakenModulo360) {
    auto doc = std::make_shared<DocEntity>();
    // The same seed gives two equal polylines: one goes through the document, the other is rotated
    // directly as the reference.
    ShapeList list{randomPolyline(7)}, reference{randomPolyline(7)};
    ASSERT_EQ(doc->addShape(list), 0u);
    ASSERT_EQ(doc->rotate(list, -370, PointF2d{1, 1}), 0u);
    // -370 is one full turn and -10 degrees. The shape's own rotate takes the centre, then the
    // sine and cosine of the angle, so -10 is worked out here without the document's reduction.
    reference[0]->rotate(1, 1, std::sin(-10 * M_PI / 180), std::cos(-10 * M_PI / 180));
    EXPECT_LT(maxDistance(pathsOf(list[0]), pathsOf(reference[0])), 1e-9);
}

TEST(ShapeEdit, MirrorLeavesPicturesOut) {
    auto doc = std::make_shared<DocEntity>();
    auto picture = std::make_shared<PictureShape>();
    auto other = std::make_shared<ImageEntity>("photo");
    picture->generateLogicPath();
    auto line = box(0, 0, 4, 2);
    ASSERT_EQ(doc->addShape(ShapeList{picture, other, line}), 0u);
    doc->actionMgr().clearHistory();
    ShapeList pictures{picture, other};
    // With the pictures taken out the list is empty, so the call is refused and no step is
    // recorded.
    EXPECT_EQ(doc->mirror(pictures, true, false, PointF2d{0, 0}), err::kTooFewItems);
    EXPECT_EQ(doc->actionMgr().undoListSize(), 0u);

    ReadingScope scope;
    const RectF2d pictureRange = picture->range;
    ShapeList mixed{picture, line};
    EXPECT_EQ(doc->mirror(mixed, true, false, PointF2d{0, 0}), 0u);
    // The handler is told of the line alone, which shows that the list was filtered before the
    // change was announced.
    EXPECT_EQ(scope.handler->lastShapes, ShapeList{line});
    EXPECT_EQ(picture->range.y, pictureRange.y);
    // The box spans y 0 to 2. Mirrored about y = 0 it spans -2 to 0, so its lower edge lies at -2.
    EXPECT_NEAR(line->range.y, -2.0, 1e-9);
}

TEST(ShapeEdit, ListEditsUndoToTheSameList) {
    auto doc = std::make_shared<DocEntity>();
    ShapeList list{box(0, 0, 1, 1), box(2, 0, 1, 1), box(4, 0, 1, 1)};
    ASSERT_EQ(doc->addShape(list), 0u);
    std::shared_ptr<ShapeEntity> group;
    ASSERT_EQ(doc->createShapeGroup(ShapeList{list[0], list[2]}, group), 0u);
    ASSERT_TRUE(group);
    // The members leave the list and the group goes to its end, behind the shape that was not
    // grouped.
    EXPECT_EQ(doc->getShapeList(), (ShapeList{list[1], group}));
    ShapeList pieces;
    // list[1] is not a group and is passed over without an error; the pieces hold the members of
    // the group in their old order.
    ASSERT_EQ(doc->breakUpShapeGroup(ShapeList{group, list[1]}, pieces), 0u);
    EXPECT_EQ(pieces, (ShapeList{list[0], list[2]}));
    ASSERT_EQ(doc->delShape(ShapeList{list[1]}), 0u);
    EXPECT_EQ(doc->actionMgr().undoList(),
              (Kinds{kActionAddShape, kActionCreateGroup, kActionBreakUp, kActionDeleteShape}));
    // Takes back the deletion, the break-up and the grouping. The shapes must return to their old
    // places, not just to the list, because the comparison includes the order.
    ASSERT_EQ(doc->undo(3), 0u);
    EXPECT_EQ(doc->getShapeList(), list);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_TRUE(doc->getShapeList().empty());
    // Replays all four steps. The three boxes less the deleted one leave the two that were once
    // grouped.
    ASSERT_EQ(doc->redo(4), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 2u);
}

TEST(ShapeEdit, ChangeRestoresTheSameObjectAndTheSourceCounters) {
    auto doc = std::make_shared<DocEntity>();
    auto source = sequence(5);
    doc->content().datafeedMgr->addDatafeed(source);
    auto text = std::make_shared<CarrierShape>("text");
    text->setDsIdList({source->uuid()});
    auto rect = box(0, 0, 2, 2);
    ASSERT_EQ(doc->addShape(ShapeList{text, rect}), 0u);
    const PathsF2d rectBefore = pathsOf(rect);

    // The edited pattern: a renamed text whose source jumps to 50.
    auto edited = std::make_shared<CarrierShape>("renamed");
    DatafeedEntityList sources;
    auto jumped = sequence(50);
    // The replacement is filed under the uuid of the existing source, not its own. That key tells
    // editShape which source in the document is to take the new values.
    sources.append(source->uuid(), jumped);
    ReadingScope scope;
    ASSERT_EQ(doc->editShape(ShapeList{text, rect}, edited, sources), 0u);
    EXPECT_EQ(text->name, "renamed");
    // Read through the old pointer: the edit moves the existing source to 50 instead of putting
    // the jumped object in its place, so pointers held elsewhere stay valid.
    EXPECT_EQ(seqParam(source).currentValue, 50);
    EXPECT_EQ(scope.handler->lastShapes, (ShapeList{text, rect}));

    ASSERT_EQ(doc->undo(1), 0u);
    // Compares pointers, so undo must restore the contents of the same shape objects. Putting
    // clones in their place would fail here.
    EXPECT_EQ(doc->getShapeList(), (ShapeList{text, rect}));
    EXPECT_EQ(text->name, "text");
    EXPECT_EQ(doc->content().datafeedMgr->getDatafeed(source->uuid()), source);
    EXPECT_EQ(seqParam(source).currentValue, 5);
    EXPECT_EQ(maxDistance(pathsOf(rect), rectBefore), 0.0);

    // Stepping by hand: undo brings back the counters and the text.
    const std::wstring shown = text->getText();
    // An empty list still steps the source, from 5 to 6, and the text that uses it follows at
    // once.
    ASSERT_EQ(doc->sequenceStepNext(ShapeList()), 0u);
    EXPECT_EQ(seqParam(source).currentValue, 6);
    EXPECT_EQ(text->getText(), L"6");
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(seqParam(source).currentValue, 5);
    // The source's output must go back with its counter; the parameter alone would leave the data
    // at 6.
    EXPECT_EQ(source->getData(), L"5");
    EXPECT_EQ(text->getText(), shown);

    FillParam fill;
    fill.enableEdge = true;
    // A fill change is a step of its own, and undo puts back the parameters the rectangle had
    // before, here with the edge off.
    ASSERT_EQ(doc->fillShape(ShapeList{rect}, fill), 0u);
    EXPECT_TRUE(rect->getFillParam().enableEdge);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_FALSE(rect->getFillParam().enableEdge);
}

TEST(ShapeEdit, ChangesAndTheirUndoKeepTheSelection) {
    auto doc = std::make_shared<DocEntity>();
    auto chosen = box(0, 0, 2, 2);
    auto other = box(5, 0, 2, 2);
    ASSERT_EQ(doc->addShape(ShapeList{chosen, other}), 0u);
    chosen->setSelected(true);

    // An edited copy made without the selection, as the property pages make it.
    auto edited = chosen->clone(false);
    edited->name = "renamed";
    // A precondition of the test: an edit that copied the whole state of this clone would deselect
    // the chosen shape, and that is what the checks below must catch.
    ASSERT_FALSE(edited->isSelected());
    ASSERT_EQ(doc->editShape(ShapeList{chosen}, edited, DatafeedEntityList()), 0u);
    EXPECT_EQ(chosen->name, "renamed");
    EXPECT_TRUE(chosen->isSelected());
    // The document's own list must agree with the flag on the shape and hold the original object,
    // not the edited copy.
    EXPECT_EQ(doc->getSelectedShapes(), ShapeList{chosen});

    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_NE(chosen->name, "renamed");
    EXPECT_TRUE(chosen->isSelected());
    // Redo applies the edited state a second time and must leave the selection alone just as the
    // first run did.
    ASSERT_EQ(doc->redo(1), 0u);
    EXPECT_EQ(chosen->name, "renamed");
    EXPECT_TRUE(chosen->isSelected());

    // Selected since: undo does not take the selection back either.
    chosen->setSelected(false);
    other->setSelected(true);
    // Changing the selection by hand recorded no step, so this takes back the renaming. The shape
    // was selected when that edit was made, yet it must stay deselected now.
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_FALSE(chosen->isSelected());
    EXPECT_TRUE(other->isSelected());
}

TEST(ShapeEdit, AlignmentKinds) {
    // Boxes (x, y, w, h): A (0, 0, 10, 10), B (5, 20, 2, 5), C (40, 3, 10, 4); around
    // them all x 0 to 50, y 0 to 25.
    struct Case {
        // Kept as a plain number rather than the enum, so the table can also hold 9, a value for
        // which no box moves.
        uint8_t kind;
        PointF2d a, b, c;  // where the boxes' corners end up
    };
    // Y grows upwards, so top means the largest y: A is 10 high and ends at 25 - 10 = 15. The
    // horizontal centre line lies at y 12.5 and the vertical one at x 25, which puts B at 25 - 1 =
    // 24. In the vertical spread C is the inner box and its centre goes to 12.5, so its y is 10.5;
    // halfway between the centres of A and B, 5 and 22.5, it would be 11.75.
    const std::vector<Case> cases = {
        {kShapeAlignTop, {0, 15}, {5, 20}, {40, 21}},
        {kShapeAlignBottom, {0, 0}, {5, 0}, {40, 0}},
        {kShapeAlignLeft, {0, 0}, {0, 20}, {0, 3}},
        {kShapeAlignRight, {40, 0}, {48, 20}, {40, 3}},
        {kShapeAlignHorizontalCentre, {0, 7.5}, {5, 10}, {40, 10.5}},
        {kShapeAlignVerticalCentre, {20, 0}, {24, 20}, {20, 3}},
        // Inner centres divide the whole extent, not the distance between outer centres.
        {kShapeAlignSpreadHorizontal, {0, 0}, {24, 20}, {40, 3}},
        {kShapeAlignSpreadVertical, {0, 0}, {5, 20}, {40, 10.5}},
        {kShapeAlignCentre, {20, 7.5}, {24, 10}, {20, 10.5}},
        {9, {0, 0}, {5, 20}, {40, 3}},
    };
    for (const Case& k : cases) {
        auto doc = std::make_shared<DocEntity>();
        ShapeList list{box(0, 0, 10, 10), box(5, 20, 2, 5), box(40, 3, 10, 4)};
        ASSERT_EQ(doc->addShape(list), 0u);
        doc->actionMgr().clearHistory();
        EXPECT_EQ(doc->alignShape(list, static_cast<ShapeAlignType>(k.kind)), 0u) << int(k.kind);
        const PointF2d want[] = {k.a, k.b, k.c};
        bool moved = false;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(list[i]->range.x, want[i].x, 1e-5) << int(k.kind) << " box " << i;
            EXPECT_NEAR(list[i]->range.y, want[i].y, 1e-5) << int(k.kind) << " box " << i;
        }
        // Worked out from the expected corners, not the measured ones. It is false for the row
        // with 9, which must succeed without leaving a step.
        moved = !(k.a == PointF2d{0, 0} && k.b == PointF2d{5, 20} && k.c == PointF2d{40, 3});
        // The moves of one alignment are gathered into a single group step, so the user takes them
        // back with one undo.
        EXPECT_EQ(doc->actionMgr().undoList(), moved ? Kinds{kActionGroup} : Kinds{}) << int(k.kind);
        if (moved) {
            ASSERT_EQ(doc->undo(1), 0u);
            // B is the box to watch, as both its coordinates differ from zero. In the rows where B
            // does not move this checks that undo leaves it in place.
            EXPECT_NEAR(list[1]->range.x, 5, 1e-9) << int(k.kind);
            EXPECT_NEAR(list[1]->range.y, 20, 1e-9) << int(k.kind);
        }
    }
    auto doc = std::make_shared<DocEntity>();
    ShapeList two{box(0, 0, 1, 1), box(5, 5, 1, 1)};
    ASSERT_EQ(doc->addShape(two), 0u);
    // A spread keeps the outer shapes and places those between them, so two boxes are not enough,
    // though they would do for the other kinds.
    EXPECT_EQ(doc->alignShape(two, kShapeAlignSpreadHorizontal), err::kTooFewItems);
    EXPECT_EQ(doc->alignShape(ShapeList{two[0]}, kShapeAlignLeft), err::kTooFewItems);
    // The history was not cleared here: the one step is the adding of the boxes, and the two
    // refusals added nothing.
    EXPECT_EQ(doc->actionMgr().undoListSize(), 1u);
}

}  // namespace
