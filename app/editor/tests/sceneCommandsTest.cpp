// The document scene's editing commands over a real SDK document: undo steps left by each,
// pictures left out of grouping and mirroring, marking values given to broken-up members,
// the array question, and turns to an absolute angle.
#include "canvas/ImageAbstractObject.h"
#include "canvas/PictureObject.h"
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "widgets/CMessageBox.h"

#include <QDir>
#include "shape/barCodeEntity.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/textEntity.h"
#include "shape/timerEntity.h"

using editor_test::SceneFixture;
using editor_test::rect;

namespace {

// Absolute tolerance, bounds included, used for both lengths and angles. A NaN on either side
// compares false.
bool near(double a, double b, double tol = 1e-3) { return std::fabs(a - b) <= tol; }

// Builds a 4 x 4 picture with its corner at (x, y). The 16 pixels must match width times height.
std::shared_ptr<ImageEntity> picture(double x, double y)
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = 4;
    g.height = 4;
    g.pixels.assign(16, 90);
    e->setImage(g);
    e->setImageRect(RectF2d(x, y, 4, 4));
    e->generateLogicPath();
    return e;
}

// Selects what the scene lists at the moment of the call, so tests call it again after a command
// or an added shape has changed the list.
void selectAll(SceneFixture& f)
{
    f.scene->setItemsSelected(f.scene->objList(), true);
}

}  // namespace

class SceneCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void lockLeavesNoUndoStep()
    {
        SceneFixture f;
        f.add({rect(0, 0, 2, 2, "a"), rect(5, 0, 2, 2, "b")});
        f.scene->lockObjs(f.scene->objList());
        // Exact counts like this one also rely on the fixture's add leaving no undo step of its
        // own.
        QCOMPARE(f.undoSteps(), size_t(0));
        bool locked = false;
        QVERIFY(f.doc->getShapeList().front()->property.get("Lock", locked) == 0 && locked);
        f.scene->unlockAllObjs();
        QCOMPARE(f.undoSteps(), size_t(0));
        // get returns 0 on success. locked is still true from the check above, so it can only turn
        // false if unlocking left a stored "Lock" of false rather than removing the property.
        QVERIFY(f.doc->getShapeList().front()->property.get("Lock", locked) == 0 && !locked);
    }

    void groupingLeavesPicturesOut()
    {
        SceneFixture f;
        auto r = rect(0, 0, 2, 2, "r");
        auto p = picture(10, 10);
        f.add({r, p});
        selectAll(f);
        f.scene->groupShape();  // one candidate: refused
        QCOMPARE(f.undoSteps(), size_t(0));
        QCOMPARE(f.doc->getShapeList().size(), size_t(2));

        auto s = rect(5, 0, 2, 2, "s");
        f.doc->addShape({s});
        // Adding through the document goes round the fixture, so the history is emptied here to
        // let the next count start from zero.
        f.doc->actionMgr().clearHistory();
        selectAll(f);
        f.scene->groupShape();
        QCOMPARE(f.undoSteps(), size_t(1));
        const ShapeList after = f.doc->getShapeList();
        QCOMPARE(after.size(), size_t(2));  // the group and the picture
        bool sawPicture = false;
        for (const auto& shape : after) {
            // Compares pointers: the picture must be the same entity as before, not a copy.
            sawPicture |= shape == p;
            if (shape->type == kShapeGroup)
                QVERIFY(shape->property.contains("Power"));
        }
        QVERIFY(sawPicture);
    }

    void ungroupGivesMembersTheFirstGroupsValues()
    {
        SceneFixture f;
        auto g1 = std::make_shared<GroupEntity>(ShapeList{rect(0, 0, 2, 2, "a"), rect(3, 0, 2, 2, "b")}, "g1");
        auto g2 = std::make_shared<GroupEntity>(ShapeList{rect(0, 5, 2, 2, "c"), rect(3, 5, 2, 2, "d")}, "g2");
        g1->property.set("Power", 55);
        g1->property.set("Speed", 1234.5f);
        // g2 has a different power and sets no speed here. Its members c and d must still end with
        // 55 and 1234.5, taken from g1.
        g2->property.set("Power", 11);
        f.add({g1, g2});
        selectAll(f);
        f.scene->ungroupShape();
        QCOMPARE(f.undoSteps(), size_t(1));
        const ShapeList members = f.doc->getShapeList();
        QCOMPARE(members.size(), size_t(4));
        for (const auto& m : members) {
            int power = 0;
            // Starts at 0 for each member, so a missing "Speed" fails the comparison below even
            // though the result of get is not checked there.
            float speed = 0;
            QVERIFY(m->property.get("Power", power) == 0);
            QCOMPARE(power, 55);
            m->property.get("Speed", speed);
            QCOMPARE(speed, 1234.5f);
        }
    }

    void arrayCancelChangesNothing()
    {
        SceneFixture f;
        ShapeList many;
        for (int i = 0; i < 200; ++i)
            many.push_back(rect(i * 3, 0, 2, 2, "r"));
        f.add(many);
        selectAll(f);
        int asked = 0;
        // Stands in for the message box: it counts the questions and answers Cancel whenever that
        // button is offered. It captures asked by reference, so it must be removed before this
        // test returns.
        CMessageBox::setAnswerFunction([&](const QString&, const QString&, int mask) {
            ++asked;
            return mask & CMessageBox::Cancel ? int(CMessageBox::Cancel) : 0;
        });
        ArrayParam a;
        a.type = kArrayRect;
        a.rect.rowCount = 3;
        a.rect.colCount = 4;  // 2400 new shapes, above the default 2000
        f.scene->array(a, false);
        CMessageBox::setAnswerFunction(nullptr);
        QCOMPARE(asked, 1);
        QCOMPARE(f.undoSteps(), size_t(0));
        QCOMPARE(f.doc->getShapeList().size(), size_t(200));
    }

    void smallArrayIsOneStep()
    {
        SceneFixture f;
        f.add({rect(0, 0, 2, 2, "r")});
        selectAll(f);
        ArrayParam a;
        a.type = kArrayRect;
        a.rect.rowCount = 2;
        a.rect.colCount = 2;
        f.scene->array(a, false);
        QCOMPARE(f.undoSteps(), size_t(1));
        // A 2 x 2 array is four objects: the original and three copies beside it.
        const ShapeList all = f.doc->getShapeList();
        QCOMPARE(all.size(), size_t(4));
        // Checks all six pairs of the four shapes. A copy left exactly on top of the original, or
        // on another copy, would have an equal range and fail.
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                QVERIFY2(!(all[i]->range == all[j]->range), qPrintable(QString("%1 and %2").arg(i).arg(j)));
    }

    void mirrorLeavesPicturesAlone()
    {
        SceneFixture f;
        auto r = rect(0, 0, 2, 2, "r");
        auto p = picture(10, 0);
        f.add({r, p});
        selectAll(f);
        // Taken by value, so it keeps the position from before the flip. A picture that was
        // mirrored would move from [10, 14] to [0, 4].
        const RectF2d before = p->range;
        // The picture stays put but still counts towards the centre: both shapes span [0, 14],
        // giving 7. The rectangle alone would have centre 1 and would flip onto itself.
        f.scene->mirrorSelectedObjs(false, true);  // horizontal flip about the centre of both
        QCOMPARE(f.undoSteps(), size_t(1));
        // The path is rebuilt before the range is read, so that the check sees the flipped shape.
        r->generateLogicPath();
        QVERIFY(near(r->range.x, 12));  // centre 7: [0, 2] becomes [12, 14]
        QVERIFY(near(p->range.x, before.x));
    }

    void rotateToAbsoluteAngle()
    {
        SceneFixture f;
        auto a = rect(0, 0, 4, 2, "a");
        auto b = rect(10, 0, 4, 2, "b");
        f.add({a, b});
        ShapeList first{a};
        // Turns a about its own centre, so the selection starts with a at 30 degrees and b at 0.
        f.doc->rotate(first, 30, PointF2d(2, 1));
        f.doc->actionMgr().clearHistory();
        selectAll(f);
        // The angle is the target for the first object, not an amount to add. a needs 90 - 30 = 60
        // degrees, and b is turned by the same 60, ending at 60 rather than 90.
        f.scene->rotate(90, nullptr);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(near(a->angle, 90, 1e-3));
        QVERIFY(near(b->angle, 60, 1e-3));
    }

    void movingTheSelectionsCentreIsOneStep()
    {
        SceneFixture f;
        auto a = rect(0, 0, 4, 2, "a");
        auto b = rect(10, 0, 4, 2, "b");
        auto c = rect(30, 30, 4, 2, "c");
        f.add({a, b, c});
        // Picks a and b by index, which relies on the scene listing objects in the order they were
        // added.
        f.scene->setItemsSelected({f.scene->objList()[0], f.scene->objList()[1]}, true);
        f.scene->moveTo(QPointF(107, -49));  // the centre of a and b is (7, 1)
        QCOMPARE(f.undoSteps(), size_t(1));
        // The centre goes from (7, 1) to (107, -49), a shift of (100, -50) that both selected
        // shapes share, so their spacing of 10 is kept.
        QVERIFY(near(a->range.x, 100) && near(a->range.y, -50));
        QVERIFY(near(b->range.x, 110) && near(b->range.y, -50));
        QVERIFY(near(c->range.x, 30));  // not selected
        f.scene->undo();
        QVERIFY(near(a->range.x, 0) && near(b->range.x, 10));
    }

    void outerContourCarriesMarkingValues()
    {
        SceneFixture f;
        auto a = rect(0, 0, 4, 4, "a");
        auto b = rect(10, 0, 4, 4, "b");
        a->property.set("Power", 42);
        b->property.set("Power", 17);
        f.add({a, b});
        selectAll(f);
        f.scene->offsetObjs(1.0f, false, false);
        QCOMPARE(f.undoSteps(), size_t(1));
        // The sources stay; the contours are added, result i with source i's values.
        const ShapeList all = f.doc->getShapeList();
        // The number of contours is left open; only that some were added matters here.
        QVERIFY(all.size() > 2);
        QVERIFY(std::find(all.begin(), all.end(), a) != all.end());
        QVERIFY(std::find(all.begin(), all.end(), b) != all.end());
        bool sawFirst = false;
        for (const auto& s : all) {
            if (s == a || s == b)
                continue;
            int power = 0;
            QVERIFY(s->property.get("Power", power) == 0);
            QVERIFY(power == 42 || power == 17);
            sawFirst |= power == 42;
        }
        // Without this, a result where every contour carried the second source's 17 would pass the
        // loop above.
        QVERIFY(sawFirst);
        f.scene->undo();
        // Compares entities and order: undo must leave exactly the original two, in their first
        // order.
        QCOMPARE(f.doc->getShapeList(), ShapeList({a, b}));
    }

    void combineFillAndClipAreOneStepEach()
    {
        SceneFixture f;
        auto a = rect(0, 0, 4, 4, "a");
        auto b = rect(2, 2, 4, 4, "b");
        f.add({a, b});
        selectAll(f);
        FillParam fill;
        // The fill settings are first read from the selection, so enabling one layer leaves the
        // others as they were.
        QVERIFY(f.scene->getSelectedObjsFillParam(fill));
        fill.layer[0].enabled = true;
        f.scene->fillSelectedObjs(fill, true);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(a->getFillParam().isFillEnabled());

        selectAll(f);
        f.scene->comboShape();
        // The count is cumulative: one step for the fill and one for the combination.
        QCOMPARE(f.undoSteps(), size_t(2));
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        QCOMPARE(int(f.doc->getShapeList().front()->type), int(kShapeGroup));
        f.scene->undo();
        // Undo takes back only the combination and returns the same two entities, which are then
        // selected again for clipping.
        QCOMPARE(f.doc->getShapeList(), ShapeList({a, b}));

        selectAll(f);
        f.scene->stylingShape(ClipType(1));
        QVERIFY(f.undoSteps() >= size_t(2));
    }

    // The canvas with a text, a barcode, a two-dimensional code, a group, a picture and a
    // delay element, one of them selected, as the operator sees it.
    void screenshotOfEveryObjectKind()
    {
        SceneFixture f;
        auto text = std::make_shared<TextEntity>("text", L"TERN 42");
        text->generateLogicPath();
        // Moves by the difference between target and current corner, so the text lands at (-40,
        // 10) whatever its size. The range is read after the path has been generated; the two
        // codes below are placed the same way.
        text->translate(-40 - text->range.x, 10 - text->range.y);
        auto bar = std::make_shared<BarCodeEntity>("bar", L"12345678");
        bar->generateLogicPath();
        bar->translate(5 - bar->range.x, 8 - bar->range.y);
        auto qr = std::make_shared<QRcodeEntity>("qr", L"HELLO");
        qr->generateLogicPath();
        qr->translate(-40 - qr->range.x, -20 - qr->range.y);
        auto group = std::make_shared<GroupEntity>(ShapeList{rect(-20, -20, 6, 6, "a"), rect(-12, -16, 6, 6, "b")}, "g");
        group->generateLogicPath();
        GreyImage g;
        g.width = 32;
        g.height = 32;
        // Pixels are pushed row by row, so y must be the outer loop. The largest value is 248 (x =
        // 31, y = 0), which fits a byte, and the diagonal x = y is 0.
        for (uint32_t y = 0; y < 32; ++y)
            for (uint32_t x = 0; x < 32; ++x)
                g.pixels.push_back(uint8_t((x * 8) ^ (y * 8)));
        auto pic = std::make_shared<ImageEntity>("picture");
        pic->setImage(g);
        pic->setImageRect(RectF2d(5, -22, 16, 16));
        pic->generateLogicPath();
        auto delay = std::make_shared<TimerEntity>("delay");
        f.add({text, bar, qr, group, pic, delay});
        f.scene->setItemsSelected({DocScene::findObjectByShape(f.scene->objList(), bar)}, true);
        // The scene must have wrapped the image entity in a PictureObject for it to be drawn as
        // one.
        QVERIFY(DocScene::findObjectByShape(f.scene->objList(), pic).dynamicCast<PictureObject>());
        f.view.resize(720, 480);
        f.view.centerOn(-8, -2);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        // Saving an image does not create folders, so the target folder is made first.
        QDir().mkpath(APP_SCREENS_DIR);
        QVERIFY(f.view.grab().save(QString(APP_SCREENS_DIR) + "/DocView_objects.png"));
    }
};

APP_TEST_MAIN(SceneCommandsTest)
#include "sceneCommandsTest.moc"
