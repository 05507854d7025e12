// Picture and pencil objects over a real SDK document: the settings written into the image
// entity, one undo step per apply, no shear, and the dot effect.
#include "canvas/ObjectFactory.h"
#include "canvas/PencilObject.h"
#include "canvas/PictureObject.h"
#include "canvas/pictureMat.h"
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"

#include <opencv2/core.hpp>

using editor_test::SceneFixture;

namespace {

// Builds a w x h image entity filled with grey 90, its corner at the origin and one unit per
// pixel. The logic path is generated last, once image and rectangle are both set.
std::shared_ptr<ImageEntity> picture(uint32_t w, uint32_t h)
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = w;
    g.height = h;
    g.pixels.assign(size_t(w) * h, 90);
    e->setImage(g);
    e->setImageRect(RectF2d(0, 0, w, h));
    e->generateLogicPath();
    return e;
}

}  // namespace

// Each slot builds its own objects, but PictureObject::ds_picture is static, so a value applied in
// one slot is still there in the next.
class PictureObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void typesAndHandles()
    {
        QVERIFY(createObject(kShapeImage).dynamicCast<PictureObject>());
        PictureObject p;
        // Picture and pencil objects report the same type number, so type() alone cannot tell them
        // apart; a cast can.
        QCOMPARE(p.type(), 65547);
        QCOMPARE(p.collisionMask() & 0xF000, 0);  // no shear handles
        QCOMPARE(p.tellShear(QPointF(), 0.2f, 0), 2);
        PencilObject pencil;
        QCOMPARE(pencil.type(), 65547);
        // The mask 0xF0FF leaves out only bits 8 to 11, the ones a pencil object may set.
        QCOMPARE(pencil.collisionMask() & 0xF0FF, 0);  // rotation handles only
    }

    void settingsWrittenIntoEntity()
    {
        auto e = picture(4, 4);
        PictureObject o;
        o.sdk_setShape(e);
        DS_Picture r = o.prop();
        r.dpiX = 1200;  // above the largest: not stored
        r.dpiY = 400;
        r.fixedDpi = 0;  // pictures keep a fixed resolution whatever the record says
        r.reverse = true;
        r.filePath = "/pictures/a.png";
        const uint16_t oldX = e->dpiX();
        // setProp is static and writes to the entity, yet o.prop() below returns the new values
        // without another sdk_setShape. Each resolution is judged separately: the refused dpiX
        // does not stop dpiY from being stored.
        PictureObject::setProp(e, r);
        QCOMPARE(e->dpiX(), oldX);
        QCOMPARE(e->dpiY(), uint16_t(400));
        QVERIFY(e->optionFlags() & ImageEntity::kOptFixedDpi);
        QVERIFY(o.prop().reverse);
        QCOMPARE(o.prop().filePath, std::string("/pictures/a.png"));
        QCOMPARE(o.prop().fixedDpi, 1);

        // A pencil drawing's fixed-resolution bit follows the record.
        DS_Pencil pr;
        // Copies only the picture part of the record; the pencil's own fields keep their initial
        // values.
        static_cast<DS_Picture&>(pr) = r;
        pr.dpiX = 600;
        pr.fixedDpi = 0;
        PencilObject::setProp(e, pr);
        QVERIFY(!(e->optionFlags() & ImageEntity::kOptFixedDpi));
        PencilObject pencil;
        pencil.sdk_setShape(e);
        // The value read back is not the 0 that was written. With the fixed bit clear it depends
        // on the resolution: 600 reads as 2, and 200 below reads as 0.
        QCOMPARE(pencil.prop().fixedDpi, 2);
        pr.dpiX = 200;
        PencilObject::setProp(e, pr);
        QCOMPARE(pencil.prop().fixedDpi, 0);
    }

    void applyIsOneUndoStep()
    {
        SceneFixture f;
        auto e = picture(8, 6);
        f.add({e});
        // The raw pointer borrows from the scene's list, so it is valid only while the scene keeps
        // that object.
        auto* o = dynamic_cast<PictureObject*>(DocScene::findObjectByShape(f.scene->objList(), e).data());
        QVERIFY(o != nullptr);
        QVERIFY(!o->displayImage().isNull());

        DS_Picture r = o->prop();
        r.dotTime = 321;
        r.segmentParam.method = 0;
        o->setPropertyApplyToDoc(r);
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(e->dotTime(), uint16_t(321));
        // Applying also records the settings in the static ds_picture. Undo restores the entity
        // but not this record, which still holds 321 at the end of the test.
        QCOMPARE(PictureObject::ds_picture.dotTime, uint16_t(321));
        f.scene->undo();
        QVERIFY(e->dotTime() != 321);

        // Without a document nothing is applied and the last settings stay.
        PictureObject loose;
        r.dotTime = 7;
        loose.setPropertyApplyToDoc(r);
        QCOMPARE(PictureObject::ds_picture.dotTime, uint16_t(321));
    }

    void dotEffectHalvesThePicture()
    {
        // OpenCV takes rows before columns and stores blue first, so this is 7 wide and 5 high
        // with red 10, green 20, blue 30.
        cv::Mat bgr(5, 7, CV_8UC3, cv::Scalar(30, 20, 10));
        const QImage rgb = cvMatToQImage(bgr);
        QCOMPARE(rgb.format(), QImage::Format_RGB888);
        QCOMPARE(rgb.pixelColor(0, 0), QColor(10, 20, 30));
        QImage image(7, 5, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        const QImage dots = applyDotEffect(image);
        // Halving rounds up: 7 becomes 4 and 5 becomes 3.
        QCOMPARE(dots.size(), QSize(4, 3));
    }
};

APP_TEST_MAIN(PictureObjectsTest)
#include "pictureObjectsTest.moc"
