// Variable data stepped by hand and arrays of shapes whose copies continue the numbering
// of their sequence sources.
#include "undoTestSupport.h"

#include "datafeed/fixedData.h"

namespace {

using namespace doc_test;

// Checks what the document does to sequence sources when shapes are arrayed and when the numbering
// is stepped by hand. The carriers are given source ids, so carrier registers the sources with the
// document first, and sourceOf reads them back through it once the shapes are added. The array
// tests rest on one sum: with n places, copy k starts k increments after the original and the
// increment is multiplied by n, so the next round of marks follows without gap or repeat.
std::shared_ptr<DatafeedEntity> sourceOf(DocEntity& doc, const std::shared_ptr<ShapeEntity>& shape, size_t i = 0) {
    return doc.getDsEntityList(shape).getDatafeed(i);
}

// A text carrier in the document showing the given sources.
std::shared_ptr<CarrierShape> carrier(DocEntity& doc, std::vector<std::shared_ptr<DatafeedEntity>> sources,
                                      const std::string& name) {
    auto shape = std::make_shared<CarrierShape>(name);
    std::vector<std::string> ids;
    for (const auto& s : sources) {
        doc.content().datafeedMgr->addDatafeed(s);
        ids.push_back(s->uuid());
    }
    shape->setDsIdList(ids);
    shape->generateLogicPath();
    return shape;
}

// The selection and three copies side by side.
ArrayParam threeCopies() {
    // Rows and columns count places, the original's included: 4 x 1 gives 4 places, so 3 copies of
    // each selected shape.
    ArrayParam p;
    p.type = kArrayRect;
    p.rect.rowCount = 4;
    p.rect.colCount = 1;
    return p;
}

TEST(ArrayShape, CopiesContinueTheNumbering) {
    auto doc = std::make_shared<DocEntity>();
    auto a = carrier(*doc, {sequence(5)}, "a"), b = carrier(*doc, {sequence(20)}, "b");
    ASSERT_EQ(doc->addShape(ShapeList{a, b}), 0u);
    // Drops the step recorded by adding the shapes, so the undo list checked below holds the array
    // alone.
    doc->actionMgr().clearHistory();

    ShapeList out;
    ASSERT_EQ(doc->arrayShape(ShapeList{a, b}, threeCopies(), false, out), 0u);
    ASSERT_EQ(out.size(), 6u);
    // Copies come out place by place, in selection order within a place, so those of a have even
    // indexes. From 5 with increment 1 they get 6, 7, 8, and the increment becomes 1 x 4 = 4.
    const int64_t want[] = {6, 21, 7, 22, 8, 23};
    for (size_t j = 0; j < 6; ++j) {
        auto s = sourceOf(*doc, out[j]);
        ASSERT_TRUE(s) << j;
        EXPECT_EQ(seqParam(s).currentValue, want[j]) << j;
        EXPECT_EQ(seqParam(s).increment, 4) << j;
        EXPECT_EQ(out[j]->getText(), std::to_wstring(want[j])) << j;
    }
    EXPECT_EQ(seqParam(sourceOf(*doc, a)).increment, 4);
    EXPECT_EQ(seqParam(sourceOf(*doc, b)).increment, 4);
    EXPECT_EQ(doc->getShapeList().size(), 8u);
    // Four places in a row, four objects of each: none stands on another.
    const ShapeList all = doc->getShapeList();
    // A pair fails when range and name both agree; a and b may share a place, as their names
    // differ.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i]->range == all[j]->range && all[i]->name == all[j]->name) << i << " " << j;
    EXPECT_EQ(doc->actionMgr().undoList(), std::deque<ActionType>{kActionGroup});

    // The next mark continues after the last copy.
    ASSERT_EQ(doc->sequenceStepNext(ShapeList()), 0u);
    // Sources move by the new increment: 5 + 4 = 9, 6 + 4 = 10, then 11 and 12, so 5 to 8 are
    // followed by 9 to 12.
    EXPECT_EQ(seqParam(sourceOf(*doc, a)).currentValue, 9);
    for (size_t j = 0; j < 3; ++j) EXPECT_EQ(seqParam(sourceOf(*doc, out[2 * j])).currentValue, 10 + int64_t(j));

    // Takes back the sequence step, then the array, which must restore the original's increment
    // along with removing the copies.
    ASSERT_EQ(doc->undo(2), 0u);
    EXPECT_EQ(doc->getShapeList(), (ShapeList{a, b}));
    EXPECT_EQ(seqParam(sourceOf(*doc, a)).increment, 1);
    EXPECT_EQ(seqParam(sourceOf(*doc, a)).currentValue, 5);
}

// At each place both copies use one new source. The original's increment is multiplied once, to 4,
// though two selected shapes refer to it; once per shape would give 16.
TEST(ArrayShape, ShapesSharingASourceKeepSharingIt) {
    auto doc = std::make_shared<DocEntity>();
    auto shared = sequence(5);
    auto text = carrier(*doc, {shared}, "text");
    auto code = carrier(*doc, {shared}, "code");
    ASSERT_EQ(doc->addShape(ShapeList{text, code}), 0u);

    ShapeList out;
    ASSERT_EQ(doc->arrayShape(ShapeList{text, code}, threeCopies(), false, out), 0u);
    ASSERT_EQ(out.size(), 6u);
    for (size_t k = 0; k < 3; ++k) {
        auto ofText = sourceOf(*doc, out[2 * k]), ofCode = sourceOf(*doc, out[2 * k + 1]);
        ASSERT_TRUE(ofText);
        EXPECT_EQ(ofText, ofCode) << k;
        EXPECT_NE(ofText, shared);
        EXPECT_EQ(seqParam(ofText).currentValue, 6 + int64_t(k)) << k;
        EXPECT_EQ(seqParam(ofText).increment, 4) << k;
    }
    EXPECT_EQ(seqParam(shared).increment, 4);
    EXPECT_EQ(sourceOf(*doc, text), shared);
    EXPECT_EQ(sourceOf(*doc, code), shared);

    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(seqParam(shared).increment, 1);
    EXPECT_EQ(doc->getShapeList().size(), 2u);
}

TEST(ArrayShape, WithoutRenumberingOrAsASetting) {
    auto doc = std::make_shared<DocEntity>();
    auto seq = sequence(5);
    auto fixed = std::make_shared<FixedDataEntity>();
    auto text = carrier(*doc, {seq, fixed}, "text");
    auto plain = box(0, 0, 1, 1);
    ASSERT_EQ(doc->addShape(ShapeList{text, plain}), 0u);
    doc->actionMgr().clearHistory();

    ArrayParam p = threeCopies();
    p.disableSeriChange = true;
    ShapeList out;
    ASSERT_EQ(doc->arrayShape(ShapeList{text, plain}, p, false, out), 0u);
    ASSERT_EQ(out.size(), 6u);
    // Even indexes are the copies of text. They get sources of their own even with renumbering
    // off, the fixed one at index 1 included, but value and increment stay at 5 and 1.
    for (size_t j : {0, 2, 4}) {
        auto s = sourceOf(*doc, out[j]);
        ASSERT_TRUE(s);
        EXPECT_NE(s, seq);
        EXPECT_EQ(seqParam(s).currentValue, 5);
        EXPECT_EQ(seqParam(s).increment, 1);
        EXPECT_NE(sourceOf(*doc, out[j], 1), fixed);
    }
    EXPECT_EQ(seqParam(seq).increment, 1);

    // As a setting: stored on each shape, nothing copied.
    ShapeList none;
    p.enabled = true;
    ASSERT_EQ(doc->arrayShape(ShapeList{text, plain}, p, true, none), 0u);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(plain->getArrayParam().enabled);
    EXPECT_TRUE(text->getArrayParam().enabled);
    EXPECT_EQ(doc->actionMgr().undoList(), (std::deque<ActionType>{kActionGroup, kActionChangeShape}));
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_FALSE(plain->getArrayParam().enabled);

    ShapeList empty;
    EXPECT_EQ(doc->arrayShape(ShapeList(), p, false, empty), err::kTooFewItems);
}

// An empty list steps the whole document. The source shared by a and b goes from 5 to 6, not 7, as
// it moves once however many shapes show it; the disabled shape keeps 40 and is missing from the
// handler's list.
TEST(SequenceStep, SharedSourcesMoveOnceAndSwitchedOffTextsStay) {
    auto doc = std::make_shared<DocEntity>();
    auto shared = sequence(5);
    auto a = carrier(*doc, {shared}, "a"), b = carrier(*doc, {shared}, "b");
    auto off = carrier(*doc, {sequence(40)}, "off");
    off->setEnabled(false);
    ASSERT_EQ(doc->addShape(ShapeList{a, b, off}), 0u);

    ReadingScope scope;
    ASSERT_EQ(doc->sequenceStepNext(ShapeList()), 0u);
    EXPECT_EQ(seqParam(shared).currentValue, 6);
    EXPECT_EQ(a->getText(), L"6");
    EXPECT_EQ(b->getText(), L"6");
    EXPECT_EQ(seqParam(sourceOf(*doc, off)).currentValue, 40);
    EXPECT_EQ(scope.handler->lastShapes, (ShapeList{a, b}));

    ASSERT_EQ(doc->sequenceStepPrevious(ShapeList{a}), 0u);
    EXPECT_EQ(seqParam(shared).currentValue, 5);
    EXPECT_EQ(a->getText(), L"5");
    EXPECT_EQ(b->getText(), L"6");  // not asked for: refreshed by a later step

    // Nothing qualifies: still one recorded step, over no shapes.
    const size_t before = doc->actionMgr().undoListSize();
    ASSERT_EQ(doc->randDataRegenerate(ShapeList()), 0u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), before + 1);
    // The list held a and b after the first step, so finding it empty shows that it was replaced,
    // not left over.
    EXPECT_EQ(scope.handler->lastShapes, ShapeList());
}

}  // namespace
