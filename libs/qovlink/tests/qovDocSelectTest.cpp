// Selection in an SDK document: point and rectangle margins, what is notified, and the output
// paths handed out for drawing.
#include "qovDocSupport.h"

#include "shape/timerEntity.h"

namespace {

using qov_doc_test::box;
using qov_doc_test::DocFixture;

class QovDocSelect : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        add({first, second, apart});
    }
    // first and second overlap; apart stands alone.
    std::shared_ptr<ShapeEntity> first = box(0, 0, 10, 10, "first");
    std::shared_ptr<ShapeEntity> second = box(5, 5, 10, 10, "second");
    std::shared_ptr<ShapeEntity> apart = box(30, 0, 5, 5, "apart");
};

}  // namespace

TEST_F(QovDocSelect, PointMarginAndDocumentOrder) {
    struct Case {
        const char* name;
        PointF2d at;
        std::shared_ptr<ShapeEntity> hit;
    };
    const Case cases[] = {
        {"0.15 left of the box", PointF2d(29.85, 2), apart},
        {"0.25 left of the box", PointF2d(29.75, 2), nullptr},
        {"on the edge", PointF2d(35, 5), apart},
        {"in both overlapping: the earlier", PointF2d(7, 7), first},
        {"only in the later", PointF2d(14, 14), second},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(doc->selectShape(c.at, false), 0u);
        const ShapeList selected = doc->getSelectedShapes();
        EXPECT_EQ(selected, c.hit ? ShapeList{c.hit} : ShapeList{}) << c.name;
    }
}

TEST_F(QovDocSelect, WhatIsNotified) {
    // Empty canvas with nothing selected: nothing to tell.
    ASSERT_EQ(doc->selectShape(PointF2d(100, 100), false), 0u);
    EXPECT_EQ(client->selectionEvents, 0);
    ASSERT_EQ(doc->selectShape(PointF2d(32, 2), false), 0u);
    EXPECT_EQ(client->selectionEvents, 1);
    // Extending keeps the selection; clicking a selected shape again does not toggle it.
    ASSERT_EQ(doc->selectShape(PointF2d(2, 2), true), 0u);
    EXPECT_EQ(doc->getSelectedShapes(), (ShapeList{first, apart}));
    EXPECT_EQ(client->selectionEvents, 2);
    ASSERT_EQ(doc->selectShape(PointF2d(2, 2), true), 0u);
    EXPECT_EQ(doc->getSelectedShapes(), (ShapeList{first, apart}));
    const int told = client->selectionEvents;
    // The same selection in the same order: nothing; in another order: told.
    ASSERT_EQ(doc->selectShape(ShapeList{first, apart}), 0u);
    EXPECT_EQ(client->selectionEvents, told);
    ASSERT_EQ(doc->selectShape(ShapeList{apart, first}), 0u);
    EXPECT_EQ(client->selectionEvents, told + 1);
    EXPECT_EQ(doc->getSelectedShapes(), (ShapeList{first, apart}));
    // Empty canvas with a selection: cleared and told once.
    ASSERT_EQ(doc->selectShape(PointF2d(100, 100), false), 0u);
    EXPECT_TRUE(doc->getSelectedShapes().empty());
    EXPECT_EQ(client->selectionEvents, told + 2);
}

TEST_F(QovDocSelect, RectangleMargin) {
    // apart spans x 30..35: a rectangle 0.05 short on each side still takes it, 0.15 not.
    ASSERT_EQ(doc->selectShape(RectF2d(30.05, 0.05, 4.9, 4.9)), 0u);
    EXPECT_EQ(doc->getSelectedShapes(), ShapeList{apart});
    ASSERT_EQ(doc->selectShape(RectF2d(30.15, 0, 4.85, 5)), 0u);
    EXPECT_TRUE(doc->getSelectedShapes().empty());
    ASSERT_EQ(doc->selectShape(RectF2d(-1, -1, 40, 20)), 0u);
    EXPECT_EQ(doc->getSelectedShapes(), (ShapeList{first, second, apart}));
}

TEST_F(QovDocSelect, FlagsByIndexAndList) {
    EXPECT_EQ(doc->setShapeSelected(-1, true), err::kOutOfRange);
    EXPECT_EQ(doc->setShapeSelected(3, true), err::kOutOfRange);
    EXPECT_EQ(client->selectionEvents, 0);
    ASSERT_EQ(doc->setShapeSelected(1, true), 0u);
    EXPECT_EQ(doc->getSelectedShapes(), ShapeList{second});
    ASSERT_EQ(doc->setShapeSelected(ShapeList{first, nullptr, second}, true), 0u);
    EXPECT_EQ(doc->getSelectedShapes(), (ShapeList{first, second}));
    ASSERT_EQ(doc->setShapeSelected(ShapeList(), false), 0u);
    EXPECT_EQ(client->selectionEvents, 3) << "an empty list is told too";
}

TEST_F(QovDocSelect, HitTestAndOutputPaths) {
    std::shared_ptr<ShapeEntity> found;
    EXPECT_TRUE(doc->isPtOnShape(PointF2d(5, 0.05), found, 0.1));
    EXPECT_EQ(found, first);
    found = nullptr;
    EXPECT_FALSE(doc->isPtOnShape(PointF2d(50, 50), found, 0.1));
    EXPECT_EQ(found, nullptr);

    EXPECT_TRUE(QovDoc::getShapeLogicPath(nullptr).empty());
    EXPECT_TRUE(QovDoc::getShapeLogicPath(std::make_shared<TimerEntity>("wait")).empty());
    const MultiPathsF2d out = QovDoc::getShapeLogicPath(first);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().front().size(), first->logicPath().front().front().size());
    EXPECT_FALSE(QovDoc::hasCacheShape(first));
}
