// Creating shapes in an SDK document: names, positions and fonts of new shapes, drawings,
// the pen values new shapes carry, pasted copies with their data sources, deletion and new
// data sources.
#include "qovDocSupport.h"

#include "datafeed/fixedData.h"
#include "qovlink/qovNameMgr.h"
#include "shape/fontMgr.h"
#include "shape/imageEntity.h"
#include "shape/readableEntity.h"
#include "shape/textEntity.h"
#include "utils/image.h"

#include <cmath>

namespace {

using qov_doc_test::box;
using qov_doc_test::DocFixture;

// Adds nothing to the shared fixture, which supplies doc and add(). Its own type is needed because
// TEST_F takes the suite name from the class.
class QovDocCreate : public DocFixture {};

// A white drawing of w x h pixels with one black stroke.
std::shared_ptr<utils::Image> drawing(uint32_t w, uint32_t h) {
    auto image = utils::Image::makeImage(w, h, utils::Color(utils::rgba_t{255, 255, 255, 255}));
    // The stroke runs the full width on row h / 2, so for h = 50 row 25 is black. With h of 2 or
    // more, pixel (0, 0) stays white, and the pencil test reads both pixels.
    for (uint32_t x = 0; x < w; ++x) image->setPixel(x, h / 2, utils::rgba_t{0, 0, 0, 255});
    return image;
}

struct PenValues {
    int power, times, lightId, speedPer;
    double speed;
};

PenValues penValues(const ShapeEntity& shape) {
    // The results of the get calls below are not looked at. An entry that get leaves unset stays
    // -1, a value no test here expects, and so fails the comparison.
    PenValues v{-1, -1, -1, -1, -1};
    shape.property.get("Power", v.power);
    shape.property.get("Times", v.times);
    shape.property.get("LightId", v.lightId);
    shape.property.get("SpeedPer", v.speedPer);
    shape.property.get("Speed", v.speed);
    return v;
}

// compare clips the range at the end of text, so a text shorter than the stem gives false instead
// of throwing. Case counts, and an empty stem matches any text.
bool startsWith(const std::string& text, const std::string& stem) { return text.compare(0, stem.size(), stem) == 0; }

}  // namespace

TEST_F(QovDocCreate, ShapesByTypeAreNamedPlacedAndAdded) {
    auto circle = doc->createShape(kShapeCircle, "", PointF2d(5, -3));
    ASSERT_TRUE(circle);
    EXPECT_TRUE(startsWith(circle->name, "CirCle")) << circle->name;
    EXPECT_NEAR(circle->referencePoint().x, 5, 1e-9);
    EXPECT_NEAR(circle->referencePoint().y, -3, 1e-9);
    EXPECT_EQ(doc->getShapeList().size(), 1u);

    auto text = std::dynamic_pointer_cast<TextEntity>(doc->createShape(kShapeText, "", PointF2d(0, 0)));
    ASSERT_TRUE(text);
    EXPECT_TRUE(startsWith(text->name, "Text")) << text->name;
    // The font is compared just where a TrueType font is installed, so the test also passes on a
    // machine without one.
    const auto fonts = FontMgr::instance()->installedFontList(kFontTrueType);
    if (!fonts.empty()) EXPECT_EQ(text->font(), fonts.front());
    // The default name was taken: the next one differs.
    EXPECT_NE(QovNameMgr::instance()->create(kShapeText), text->name);

    // A given name is kept (and registered); an unknown type makes nothing.
    auto named = doc->createShape(kShapeRectangle, "plate", PointF2d(1, 1));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name, "plate");
    EXPECT_FALSE(doc->createShape(static_cast<ShapeType>(99), "", PointF2d(0, 0)));
    // The circle, the text and the plate make three; the refused type left no entry behind.
    EXPECT_EQ(doc->getShapeList().size(), 3u);

    // A copy of a given shape: the document's own object, one undo step.
    auto copy = doc->createShape(*box(0, 0, 3, 3, ""));
    // The box passed in has an empty name, so the copy gets a default one.
    ASSERT_TRUE(copy);
    EXPECT_TRUE(startsWith(copy->name, "Rect")) << copy->name;
    EXPECT_EQ(doc->getShapeList().size(), 4u);
    // One undo takes back the copy alone: four shapes become three, and the earlier ones stay.
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 3u);
}

// A code created without its text has no outline yet; given its text, it appears where it was
// created, not at the origin.
TEST_F(QovDocCreate, ACodeGivenItsTextLaterKeepsItsPosition) {
    auto code = std::dynamic_pointer_cast<ReadableEntity>(doc->createShape(kShapeQRcode, "", PointF2d(30, -20)));
    ASSERT_TRUE(code);
    ASSERT_EQ(code->setText(L"QOV-7"), 0u);
    // The outline and its box are made from the text here, so range is read after this call.
    ASSERT_EQ(code->generateLogicPath(), 0u);
    const RectF2d r = code->range;
    ASSERT_FALSE(r.isEmpty());
    // A box narrower than 30 that holds x = 30 cannot also reach x = 0. Without this bound, a box
    // stretching from the origin would pass the next check too.
    EXPECT_LT(r.width, 30);
    EXPECT_TRUE(r.x - 1e-9 <= 30 && 30 <= r.x + r.width + 1e-9) << r.x << " + " << r.width;
    EXPECT_TRUE(r.y - 1e-9 <= -20 && -20 <= r.y + r.height + 1e-9) << r.y << " + " << r.height;
}

// The pencil: pictures of one millimetre per pixel, shrunk into 100 x 100.
TEST_F(QovDocCreate, DrawingsBecomePencilPictures) {
    struct Case {
        uint32_t w, h;
        double wantW, wantH;
    };
    // The longer side decides and the ratio stays: 200 x 50 is halved to 100 x 25, and 60 x 300
    // takes a third, giving 20 x 100. 80 x 90 already fits and is not enlarged.
    for (const Case& c : {Case{200, 50, 100, 25}, Case{80, 90, 80, 90}, Case{60, 300, 20, 100}}) {
        auto image = drawing(c.w, c.h);
        auto shape = std::dynamic_pointer_cast<ImageEntity>(doc->createShapeFromImage(image, PointF2d(10, 10)));
        ASSERT_TRUE(shape) << c.w;
        EXPECT_EQ(shape->name, "Pencil");
        EXPECT_NEAR(shape->range.width, c.wantW, 1e-6) << c.w;
        EXPECT_NEAR(shape->range.height, c.wantH, 1e-6) << c.w;
        EXPECT_NEAR(shape->referencePoint().x, 10, 1e-6);
        EXPECT_EQ(shape->segmentMethod(), kSegmentGray);
        // The stroke is looked up at its row in the drawing's own pixels, 150 for the 300 pixel
        // high case. The shrinking therefore applies to the millimetres and not to the stored
        // picture.
        EXPECT_EQ(shape->originalImage().at(0, c.h / 2), 0) << "the stroke is black";
        EXPECT_EQ(shape->originalImage().at(0, 0), 255);
    }
    EXPECT_EQ(doc->getShapeList().size(), 3u);
    // A null image gives no shape, which is checked after the count of three above.
    std::shared_ptr<utils::Image> none;
    EXPECT_FALSE(doc->createShapeFromImage(none, PointF2d(0, 0)));
}

TEST_F(QovDocCreate, NewShapesCarryTheDefaultPensValues) {
    // A default pen outside the table: the fixed values.
    doc->setDefaultPenId(40);
    auto image = drawing(20, 20);
    auto fixed = doc->createShapeFromImage(image, PointF2d(0, 0));
    ASSERT_TRUE(fixed);
    PenValues v = penValues(*fixed);
    EXPECT_EQ(v.power, 10);
    EXPECT_EQ(v.times, 1);
    EXPECT_EQ(v.speed, 1000);
    EXPECT_EQ(v.lightId, 1);
    EXPECT_EQ(v.speedPer, 30);

    // This is a copy of the table: the edits below reach the document with setQovPenArray. Both
    // the table and the default pen id are set before the shape is made.
    QovPenArray pens = doc->getQovPenArray();
    pens[2].laserPower = 55;
    pens[2].markCount = 3;
    // 1250.5 has an exact float form, so widening it to double for the comparison below loses
    // nothing.
    pens[2].runSpeed = 1250.5f;
    // Zero differs from the fixed value 1, so the check below shows that a pen's zero is carried
    // over and not taken for a missing value.
    pens[2].penExt.LightId = 0;
    pens[2].penExt.SpeedPer = 80;
    doc->setQovPenArray(pens);
    doc->setDefaultPenId(2);
    auto fromPen = doc->createShapeFromImage(image, PointF2d(0, 0));
    ASSERT_TRUE(fromPen);
    v = penValues(*fromPen);
    EXPECT_EQ(v.power, 55);
    EXPECT_EQ(v.times, 3);
    EXPECT_DOUBLE_EQ(v.speed, 1250.5);
    EXPECT_EQ(v.lightId, 0);
    EXPECT_EQ(v.speedPer, 80);
}

// Three shapes whose common box is centred on (10, 10), pasted at (50, 0).
TEST_F(QovDocCreate, PastedCopiesAreCentredNamedAndAddedAsOneStep) {
    ShapeList originals{box(0, 0, 4, 4, "a"), box(16, 16, 4, 4, "b"), box(8, 2, 4, 4, "c")};
    add(originals);
    const ShapeList copies = doc->copyShape(originals, nullptr, PointF2d(50, 0));
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copies[i]->name, "copy(" + originals[i]->name + ")");
        // Moving the common centre from (10, 10) to (50, 0) shifts each copy by (+40, -10). Copy
        // "a" goes from (0, 0) to (40, -10), and the spacing between the copies is kept.
        EXPECT_NEAR(copies[i]->range.x, originals[i]->range.x + 40, 1e-9);
        EXPECT_NEAR(copies[i]->range.y, originals[i]->range.y - 10, 1e-9);
        EXPECT_FALSE(copies[i]->isSelected());
    }
    EXPECT_NEAR(originals[0]->range.x, 0, 1e-9) << "the originals stay";
    EXPECT_EQ(doc->getShapeList().size(), 6u);
    // A single undo takes away the three copies together, six shapes back to three.
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 3u);
    EXPECT_TRUE(doc->copyShape(ShapeList(), nullptr, PointF2d(0, 0)).empty());
}

// A text pasted into another document keeps its data source: the same source object.
TEST_F(QovDocCreate, PastedTextsKeepTheirDataSources) {
    auto source = std::make_shared<QovDoc>();
    auto text = std::make_shared<TextEntity>("serial", L"x");
    ASSERT_EQ(source->addShape({text}), 0u);
    auto fixed = std::make_shared<FixedDataEntity>();
    DatafeedEntityList sources;
    sources.append(fixed->uuid(), fixed);
    // The link between text and source is held by the document, so the text is added to it first
    // and the paste below names that document as its second argument.
    source->updateDatafeed(text, sources);

    const ShapeList pasted = doc->copyShape({text}, source, PointF2d(0, 0));
    ASSERT_EQ(pasted.size(), 1u);
    const DatafeedEntityList got = doc->getDsEntityList(pasted[0]);
    ASSERT_EQ(got.size(), 1u);
    // This compares pointers: an equal copy of the source would fail.
    EXPECT_EQ(got.getDatafeed(0), fixed);
    // The single copy is not added.
    auto single = doc->copyShape(text, source);
    ASSERT_TRUE(single);
    // An index of -1 means the shape is not in the list, so adding it is left to the caller.
    EXPECT_EQ(doc->getShapeList().indexOf(single), -1);
    // The typed null pointer selects the overload for one shape, which returns null for it.
    EXPECT_FALSE(doc->copyShape(std::shared_ptr<ShapeEntity>(), source));
}

TEST_F(QovDocCreate, DeletionByIndexAndName) {
    // Two boxes share the name "b" and differ in x, 2 and 4, so the position tells later which one
    // was deleted.
    add({box(0, 0, 1, 1, "a"), box(2, 0, 1, 1, "b"), box(4, 0, 1, 1, "b")});
    // With three shapes the valid indexes are 0 to 2; -1 and 3 lie just outside on either side.
    EXPECT_EQ(doc->delShape(-1), err::kOutOfRange);
    EXPECT_EQ(doc->delShape(3), err::kOutOfRange);
    // An unknown name is no error, unlike an index out of range: the call returns 0 and the list
    // stays as it was.
    EXPECT_EQ(doc->delShape("nobody"), 0u);
    EXPECT_EQ(doc->getShapeList().size(), 3u);
    EXPECT_EQ(doc->delShape("b"), 0u);
    ASSERT_EQ(doc->getShapeList().size(), 2u);
    EXPECT_NEAR(doc->getShapeList()[1]->range.x, 4, 1e-9) << "the first of that name went";
    EXPECT_EQ(doc->delShape(0), 0u);
    ASSERT_EQ(doc->getShapeList().size(), 1u);
    EXPECT_EQ(doc->getShapeList()[0]->name, "b");
}

TEST_F(QovDocCreate, DataSourcesWithDefaultNames) {
    // Starting at 1 makes the check for 0 meaningful: it passes because the call wrote its result.
    SdkError e = 1;
    auto sequence = QovDoc::createDatafeed(kDatafeedSequence, e);
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(sequence);
    EXPECT_TRUE(startsWith(sequence->getName(), "Sequence")) << sequence->getName();
    EXPECT_EQ(doc->getDatafeedMgr()->allDatafeeds().size(), 0u) << "in no document";
    // An unknown type returns null and replaces the 0 left in e by the earlier success.
    EXPECT_FALSE(QovDoc::createDatafeed(static_cast<DatafeedType>(200), e));
    EXPECT_EQ(e, err::kNotSupported);
}
