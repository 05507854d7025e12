// Icon element objects over a real SDK document (records, one undo step per apply, no scale,
// rotation or shear, a hit area of the icon's screen size) and the picture/matrix conversions.
#include "canvas/AxisObject.h"
#include "canvas/DelayObject.h"
#include "canvas/InportObject.h"
#include "canvas/ObjectFactory.h"
#include "canvas/OutportObject.h"
#include "canvas/handles/PictureCollisionItem.h"
#include "canvas/pictureMat.h"
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"

#include <opencv2/core.hpp>

using editor_test::SceneFixture;

namespace {

// Looks up the canvas object that the scene holds for the shape and casts it to the wanted kind.
// The result is null when the shape has no object or one of another kind, so callers check it
// first. The pointer owns nothing: don't use it after the scene has dropped the object.
template <class T>
T* objectFor(SceneFixture& f, const std::shared_ptr<ShapeEntity>& s)
{
    return dynamic_cast<T*>(DocScene::findObjectByShape(f.scene->objList(), s).data());
}

}  // namespace

class ElementObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void factoryAndTypes()
    {
        QVERIFY(createObject(kShapeInput).dynamicCast<InportObject>());
        QVERIFY(createObject(kShapeOutput).dynamicCast<OutportObject>());
        QVERIFY(createObject(kShapeTimer).dynamicCast<DelayObject>());
        QVERIFY(createObject(kShapeAxis).dynamicCast<AxisObject>());
        // The type codes are written out as numbers, so renumbering the object types fails here
        // instead of going unnoticed.
        QCOMPARE(InportObject().type(), 65548);
        QCOMPARE(AxisObject().type(), 65551);
        // Another kind of shape is ignored.
        auto other = std::make_shared<TimerEntity>("t");
        AxisObject a;
        // Compared with whatever the object held at the start, so the check doesn't depend on what
        // shape a new axis object begins with.
        auto before = a.sdk_shape();
        a.sdk_setShape(other);
        QCOMPARE(a.sdk_shape(), before);
    }

    void recordsRoundTrip()
    {
        auto out = std::make_shared<OutputEntity>("o");
        OutputParam p = out->param();
        p.mode = OutputParam::kModeMask;
        p.mask = 0x0f;
        p.value = 0x05;
        out->setParam(p);
        OutportObject o;
        o.sdk_setShape(out);
        // The record is read from the entity first and then edited, so the fields not touched
        // below carry the entity's own values back in setProp. That is how mask 0x0f and value
        // 0x05 survive.
        DS_Output r = o.prop();
        QVERIFY(r.maskMode);
        r.index = 1;
        r.bPulse = true;
        r.outTime = 250;
        // The static setProp writes the record straight into the entity, with no scene, document
        // or undo step involved. The record's outTime ends up as the entity's pulseTime.
        OutportObject::setProp(out, r, nullptr);
        QCOMPARE(out->param().index, 1);
        QCOMPARE(out->param().pulseTime, 250);
        QCOMPARE(out->param().mask, 0x0fu);  // passed through unchanged
        QCOMPARE(out->param().value, 0x05u);

        auto in = std::make_shared<InputEntity>("i");
        DS_Input ri;
        GpiPar g;
        g.bEnable = true;
        g.index = 2;
        g.bLevel = true;
        g.fliterTime = 10;
        ri.conditions = {g};
        ri.mesEnable = true;
        ri.msg = "wait";
        InportObject::setProp(in, ri, nullptr);
        // The object is created after the write, so prop() can only be reading what setProp stored
        // in the entity.
        InportObject io;
        io.sdk_setShape(in);
        QCOMPARE(io.prop().conditions.size(), size_t(1));
        QCOMPARE(io.prop().conditions[0].index, 2);
        QVERIFY(io.prop().mesEnable);
        QCOMPARE(io.prop().msg, std::string("wait"));

        auto axis = std::make_shared<AxisEntity>("a");
        DS_Axis ra;
        ra.relative = true;
        ra.unitType = 2;
        // The record's step is the entity's distance; the two names stand for one value.
        ra.step = 12.5f;
        AxisObject::setProp(axis, ra, nullptr);
        QCOMPARE(axis->param().distance, 12.5f);
        QVERIFY(axis->param().relative);
    }

    void applyIsOneStepAndNoScaleRotateShear()
    {
        SceneFixture f;
        auto timer = std::make_shared<TimerEntity>("delay");
        f.add({timer});
        auto* o = objectFor<DelayObject>(f, timer);
        QVERIFY(o != nullptr);
        DS_Delay r = o->prop();
        r.waitTime = 1500;
        // Unlike the static setProp above, this goes through the object and its document, so it
        // can be undone. Adding the timer left no step of its own, hence exactly one here.
        o->setPropertyApplyToDoc(r, nullptr);
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(timer->delay(), 1500u);
        // Back to the 1000 the timer had before the apply. It also brings the step count to 0, so
        // the count after the transformations below is theirs alone.
        f.scene->undo();
        QCOMPARE(timer->delay(), 1000u);

        const Matrix2d m = timer->getMatrix();
        // Each call has arguments that would change an ordinary shape: double size, 45 degrees, a
        // shear of 0.3. An icon must ignore them and record no undo step.
        o->scale(QPointF(0, 0), 2, 2);
        o->rotate(QPointF(0, 0), 45);
        o->shear(QPointF(0, 0), 0.3f, 0);
        QCOMPARE(f.undoSteps(), size_t(0));
        const Matrix2d after = timer->getMatrix();
        // Compared exactly, with no tolerance: the matrix has to be left alone, not computed back
        // to nearly the same values.
        QVERIFY(after.m11 == m.m11 && after.m12 == m.m12 && after.m21 == m.m21 && after.m22 == m.m22 &&
                after.dx == m.dx && after.dy == m.dy);

        // The hit area is the icon's 24 pixels in scene units, at any zoom.
        const double k = 1 / f.view.transform().m11();
        // With a view scale of 4 pixels per unit, for example, k is 0.25 and the area is 6 units
        // wide. Zooming in makes the area smaller in the scene and keeps it constant on the
        // screen.
        const QRectF area = o->range();
        QVERIFY(std::fabs(area.width() - 24 * k) < 1e-4);
        QVERIFY(std::fabs(area.height() - 24 * k) < 1e-4);
        QVERIFY(std::fabs(area.center().x() - o->imagePosition().x()) < 1e-4);
    }

    void imageToMatTable()
    {
        QImage argb(3, 2, QImage::Format_ARGB32);
        argb.fill(QColor(10, 20, 30, 40));
        cv::Mat m = QImageToMat(argb);
        QCOMPARE(m.type(), CV_8UC3);
        // OpenCV takes the row first, so (1, 2) is the last pixel of this image of 3 columns and 2
        // rows.
        QCOMPARE(m.at<cv::Vec3b>(1, 2), cv::Vec3b(30, 20, 10));  // B, G, R; alpha dropped

        QImage grey(4, 3, QImage::Format_Grayscale8);
        grey.fill(77);
        m = QImageToMat(grey);
        QCOMPARE(m.type(), CV_8UC1);
        // The matrix reads the image's own memory, so the image must outlive it. constBits() is
        // used because bits() may detach the image and move the pixels.
        QVERIFY(m.data == grey.constBits());  // shared, not copied

        QImage mono(8, 1, QImage::Format_Mono);
        mono.fill(1);
        m = QImageToMat(mono);
        QCOMPARE(m.type(), CV_8UC1);

        QImage indexed(2, 2, QImage::Format_Indexed8);
        // Four colours give the indices 0 to 3, so the fill below uses the last valid one.
        indexed.setColorCount(4);
        indexed.fill(3);
        m = QImageToMat(indexed);
        QCOMPARE(m.type(), CV_8UC1);
        QCOMPARE(int(m.at<uchar>(0, 0)), 3);  // the index, not the colour

        QImage rgb(2, 2, QImage::Format_RGB888);
        rgb.fill(QColor(1, 2, 3));
        m = QImageToMat(rgb);
        QCOMPARE(m.type(), CV_8UC3);
        // The matrix type is the same as for ARGB32 but the channel order is the opposite, so the
        // type alone doesn't tell a caller which channel is red.
        QCOMPARE(m.at<cv::Vec3b>(0, 0), cv::Vec3b(1, 2, 3));  // the image's byte order

        QImage deep(2, 2, QImage::Format_RGBA64);
        // 300 and 400 don't fit in 8 bits, so a conversion that lost depth would show. The
        // channels come out as B, G, R, A.
        deep.fill(QColor::fromRgba64(100, 200, 300, 400));
        m = QImageToMat(deep);
        QCOMPARE(m.type(), CV_16UC4);
        QCOMPARE(m.at<cv::Vec4w>(0, 0), cv::Vec4w(300, 200, 100, 400));
        QCOMPARE(deep.pixelColor(0, 0).rgba64().red(), quint16(100));  // input unchanged

        // An unsupported format gives an empty matrix, which callers have to test for.
        QVERIFY(QImageToMat(QImage(2, 2, QImage::Format_RGB16)).empty());
    }

    void matToImageTable()
    {
        // A row here is 3 bytes, while QImage by default assumes rows padded to 4. An image
        // sharing this memory is right only if it is built with the matrix's own row step.
        cv::Mat grey(2, 3, CV_8UC1, cv::Scalar(9));
        QImage g = matToQImage(grey);
        QCOMPARE(g.format(), QImage::Format_Grayscale8);
        QVERIFY(g.constBits() == grey.data);

        cv::Mat bgr(2, 2, CV_8UC3, cv::Scalar(30, 20, 10));
        QImage c = matToQImage(bgr);
        QCOMPARE(c.format(), QImage::Format_RGB888);
        QCOMPARE(c.pixelColor(0, 0), QColor(10, 20, 30));

        // B, G, R, A is how ARGB32 lies in memory on a little-endian machine, so this matrix can
        // be shared without swapping channels, unlike the three-channel one above.
        cv::Mat bgra(2, 2, CV_8UC4, cv::Scalar(30, 20, 10, 255));
        QImage a = matToQImage(bgra);
        QCOMPARE(a.format(), QImage::Format_ARGB32);
        QVERIFY(a.constBits() == bgra.data);
        QCOMPARE(a.pixelColor(1, 1), QColor(10, 20, 30));

        cv::Mat deep(1, 1, CV_16UC4, cv::Scalar(300, 200, 100, 65535));
        QImage d = matToQImage(deep);
        QCOMPARE(d.format(), QImage::Format_RGBA64);
        QCOMPARE(d.pixelColor(0, 0).rgba64().red(), quint16(100));

        // The counterpart of the empty matrix: an unsupported element type gives a null image.
        QVERIFY(matToQImage(cv::Mat(2, 2, CV_32FC1)).isNull());
    }
};

APP_TEST_MAIN(ElementObjectsTest)
#include "elementObjectsTest.moc"
