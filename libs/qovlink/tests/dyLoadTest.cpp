// Dynamic load: the stored settings, the fitting of a shape into a rectangle by size and
// anchor, the joining of path ends, and a document shape changing as one undo step.
#include "qovDocSupport.h"

#include "shape/groupEntity.h"
#include "testing/recordText.h"

namespace {

using qov_doc_test::box;
using qov_doc_test::DocFixture;
using qov_doc_test::polyline;

// Checks how a document fits shapes by DyLoad settings, mostly by calling doDyload on a shape and
// reading its range afterwards. The settings come from fitting(), and storedSettings() reads back
// the copy that doDyload leaves in the shape's "DynLoad" property. One test works on the record
// alone, through save and load. The shapes in the fitting and joining tests are never added to the
// document; the undo test adds its shape first, since it checks a document step.
class QovDocDyLoad : public DocFixture {};

// The cast lets a test pass anchor numbers such as 12. bAutoCon and ap.point keep their defaults,
// so a test that needs them sets them on the result.
DyLoad fitting(bool keepRate, bool keepX, bool keepY, PointF2d size, uint8_t anchor = kAnchorCenter) {
    DyLoad d;
    d.bDynLoad = true;
    d.bKeepRate = keepRate;
    d.bKeepX = keepX;
    d.bKeepY = keepY;
    d.size = size;
    d.ap.type = static_cast<AnchorType>(anchor);
    return d;
}

// True only if the property exists as an object and loads without error; out means nothing
// otherwise.
bool storedSettings(const ShapeEntity& shape, DyLoad& out) {
    SeriObject stored(utils::JsonLoad{});
    return shape.property.getSeriObject("DynLoad", stored) == 0 && out.load(stored) == 0;
}

}  // namespace

TEST(DyLoadRecord, SavedAndLoadedBack) {
    DyLoad d = fitting(true, false, true, PointF2d(12.5, -3));
    d.bAutoCon = true;
    d.ap.type = static_cast<AnchorType>(9);
    d.ap.point = {4, 5};
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(d.save(obj), 0u);
    EXPECT_EQ(obj.keys(), (std::vector<std::string>{"bAutoCon", "bDynLoad", "bKeepRate", "bKeepX", "bKeepY", "size", "ap"}));
    DyLoad back;
    ASSERT_EQ(back.load(obj), 0u);
    EXPECT_TRUE(back.bAutoCon && back.bDynLoad && back.bKeepRate && !back.bKeepX && back.bKeepY);
    EXPECT_EQ(back.size, PointF2d(12.5, -3));
    EXPECT_EQ(back.ap.type, 9);
    EXPECT_EQ(back.ap.point.x, 4);
    EXPECT_EQ(back.ap.point.y, 5);

    // "size" changes only as a whole.
    DyLoad half;
    half.size = PointF2d(1, 2);
    // The text gives x but no y: the load still succeeds, and x stays 1 instead of becoming 9.
    ASSERT_EQ(half.load(record_text::parse(R"({"size":{"x":9}})")), 0u);
    EXPECT_EQ(half.size, PointF2d(1, 2));
}

// A 50 x 20 shape fitted into the rectangle (0, 0, 10, 10).
TEST_F(QovDocDyLoad, SizesAndAnchors) {
    struct Case {
        const char* name;
        DyLoad settings;
        double w, h;       // size after
        PointF2d at;       // the anchor's point of the box after
        uint8_t measured;  // which point of the box is compared
    };
    // With type 9 the target is ap.point itself, not a point of the rectangle, so the box's centre
    // must land on (3, 4).
    DyLoad own = fitting(false, false, false, PointF2d(0, 0), 9);
    own.ap.point = {3, 4};
    // With the rate kept, one side sets the scale for both: 100 / 50 = 2 makes the height 20 * 2 =
    // 40 and the 5 is ignored; 10 / 20 = 0.5 makes the width 25. The top left corner is (0, 10),
    // as y grows upwards.
    const Case cases[] = {
        {"keep rate by x", fitting(true, true, false, PointF2d(100, 5)), 100, 40, PointF2d(5, 5), kAnchorCenter},
        {"keep rate by y", fitting(true, false, true, PointF2d(0, 10)), 25, 10, PointF2d(5, 5), kAnchorCenter},
        {"both sides", fitting(false, true, true, PointF2d(100, 10)), 100, 10, PointF2d(5, 5), kAnchorCenter},
        {"no size kept", fitting(false, false, false, PointF2d(1, 1)), 50, 20, PointF2d(5, 5), kAnchorCenter},
        {"top left", fitting(false, false, false, PointF2d(0, 0), kAnchorTopLeft), 50, 20, PointF2d(0, 10), kAnchorTopLeft},
        {"bottom right", fitting(false, false, false, PointF2d(0, 0), kAnchorBottomRight), 50, 20, PointF2d(10, 0),
         kAnchorBottomRight},
        {"type 12 is the centre", fitting(false, false, false, PointF2d(0, 0), 12), 50, 20, PointF2d(5, 5), kAnchorCenter},
        {"own point", own, 50, 20, PointF2d(3, 4), kAnchorCenter},
    };
    for (const Case& c : cases) {
        // A new box for each case, because doDyload changes the shape in place. It starts outside
        // the rectangle, so a fit that forgot to move it would fail.
        auto shape = box(-100, 40, 50, 20);
        ASSERT_EQ(doc->doDyload(shape, c.settings, RectF2d(0, 0, 10, 10)), 0u);
        EXPECT_NEAR(shape->range.width, c.w, 1e-9) << c.name;
        EXPECT_NEAR(shape->range.height, c.h, 1e-9) << c.name;
        const PointF2d p = DyLoad::anchorOf(shape->range, c.measured);
        EXPECT_NEAR(p.x, c.at.x, 1e-9) << c.name;
        EXPECT_NEAR(p.y, c.at.y, 1e-9) << c.name;
        DyLoad stored;
        ASSERT_TRUE(storedSettings(*shape, stored)) << c.name;
        EXPECT_EQ(stored.bKeepRate, c.settings.bKeepRate);
    }

    // A shape of width 0 keeps its width.
    auto flat = polyline({PointF2d(1, 0), PointF2d(1, 8)});
    // Scaling to 30 would divide by the width 0; the call must still succeed and leave the height
    // at 8.
    ASSERT_EQ(doc->doDyload(flat, fitting(false, true, false, PointF2d(30, 0)), RectF2d(0, 0, 10, 10)), 0u);
    EXPECT_NEAR(flat->range.width, 0, 1e-9);
    EXPECT_NEAR(flat->range.height, 8, 1e-9);
}

// Without bDynLoad only the ends are joined and the settings stored.
TEST_F(QovDocDyLoad, JoiningWithoutFitting) {
    auto group = std::make_shared<GroupEntity>(
        ShapeList{polyline({PointF2d(0, 0), PointF2d(5, 0)}), polyline({PointF2d(5.01, 0), PointF2d(5, 5)})}, "g");
    group->generateLogicPath();
    const RectF2d before = group->range;
    DyLoad d;
    d.bAutoCon = true;
    d.bKeepX = true;
    d.size = PointF2d(100, 100);
    // The size of 100 and the distant rectangle would both change the range if the fit ran, so an
    // equal range below shows that it did not.
    ASSERT_EQ(doc->doDyload(group, d, RectF2d(50, 50, 1, 1)), 0u);
    EXPECT_EQ(group->getShapes().size(), 1u) << "the two open paths are one now";
    EXPECT_EQ(group->range, before);
    DyLoad stored;
    ASSERT_TRUE(storedSettings(*group, stored));
    EXPECT_TRUE(stored.bAutoCon);
    EXPECT_FALSE(stored.bDynLoad);
}

// A shape of the document is fitted as one step that undo takes back whole.
TEST_F(QovDocDyLoad, DocumentShapeChangesAsOneStep) {
    auto shape = box(0, 0, 50, 20);
    // An unrelated property, to show that storing the settings adds to the shape's properties and
    // does not replace them.
    shape->property.set("Keep", 1);
    add({shape});
    ASSERT_EQ(doc->doDyload(shape, fitting(true, true, false, PointF2d(10, 0)), RectF2d(0, 0, 100, 100)), 0u);
    EXPECT_NEAR(shape->range.width, 10, 1e-9);
    EXPECT_TRUE(doc->content().isContentChanged_s());
    EXPECT_TRUE(shape->property.contains("DynLoad"));
    EXPECT_TRUE(shape->property.contains("Keep"));
    // One undo must bring back both the size and the properties; if they were separate steps, one
    // of the checks below would fail.
    ASSERT_EQ(doc->undo(1), 0u);
    // Rebuilds the path so that the range read next belongs to the restored shape.
    shape->generateLogicPath();
    EXPECT_NEAR(shape->range.width, 50, 1e-9);
    EXPECT_FALSE(shape->property.contains("DynLoad"));
}
