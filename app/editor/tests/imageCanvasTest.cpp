// The picture editor's canvas: pictures loaded into the scene's own list (centred, at most
// 100 mm), the rebuild of its objects, point selection through stacks, and the view's zoom
// steps and limits, fit and file drops.
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editor/ImgScene.h"
#include "editor/ImgView.h"
#include "editor/ruler/AxisBar.h"
#include "editor/ruler/GeneralAxisRuler.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "importSupport.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A picture file of w x h pixels (the importer takes 200 dots per inch).
QString pictureFile(const QTemporaryDir& dir, const QString& name, int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(QColor(90, 90, 90));
    picture.setDotsPerMeterX(10000);
    picture.setDotsPerMeterY(10000);
    const QString path = dir.filePath(name);
    picture.save(path);
    return path;
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-3; }

struct DropImgView : ImgView {
    using ImgView::dropEvent;
};

}  // namespace

class ImageCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(editor_test::enableImporter("imgload"));
        DrawTool::initialize();
    }

    void largePicturesAreShrunkToTheCanvasAndCentred_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<double>("expectedW");
        QTest::addColumn<double>("expectedH");
        QTest::newRow("381 x 190.5 mm") << 3000 << 1500 << 100.0 << 50.0;
        QTest::newRow("50.8 x 38.1 mm") << 400 << 300 << 50.8 << 38.1;
        QTest::newRow("63.5 x 508 mm") << 500 << 4000 << 12.5 << 100.0;
    }
    void largePicturesAreShrunkToTheCanvasAndCentred()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(double, expectedW);
        QFETCH(double, expectedH);
        QTemporaryDir dir;
        const QString file = pictureFile(dir, "logo.png", w, h);
        ImgScene scene(nullptr);
        scene.setImageFile(file);
        QCOMPARE(scene.objList().size(), size_t(1));
        const QSharedPointer<InteractiveObject> o = scene.getNewImageShape();
        QVERIFY(o);
        const RectF2d r = o->sdk_shape()->range;
        QVERIFY2(near(r.width, expectedW) && near(r.height, expectedH),
                 qPrintable(QString("%1 x %2").arg(r.width).arg(r.height)));
        QVERIFY(near(r.x + r.width / 2, 0) && near(r.y + r.height / 2, 0));
        QCOMPARE(QString::fromStdString(o->sdk_shape()->name), QString("logo.png"));
    }

    void unreadablePictureChangesNothing()
    {
        QTemporaryDir dir;
        ImgScene scene(nullptr);
        scene.setImageFile(dir.filePath("missing.png"));
        QVERIFY(scene.objList().empty());
        QVERIFY(!scene.getNewImageShape());
    }

    void stackedPicturesAreWalkedInListOrder()
    {
        QTemporaryDir dir;
        const QString file = pictureFile(dir, "a.png", 200, 100);
        ImgScene scene(nullptr);
        for (int i = 0; i < 3; ++i)
            scene.setImageFile(file);
        const InteractiveObjectList objs = scene.objList();
        QCOMPARE(objs.size(), size_t(3));
        QCOMPARE(scene.getNewImageShape(), objs[2]);
        for (int click : {0, 1, 2, 0}) {
            scene.selectPointF(QPointF(0, 0));
            QCOMPARE(scene.selectedObjList(), InteractiveObjectList({objs[size_t(click)]}));
            QCOMPARE(objs[size_t(click)]->collisionState(), CollisionState_Shown);
        }
        // Two selected: no object shows handles.
        scene.setItemsSelected({objs[0], objs[1]}, true);
        for (const auto& o : objs)
            QCOMPARE(o->collisionState(), CollisionState_None);
        scene.selectPointF(QPointF(500, 500));
        QVERIFY(!scene.hasSelectedObj());
    }

    void removedObjectsComeBackWithTheRebuild()
    {
        QTemporaryDir dir;
        ImgScene scene(nullptr);
        scene.setImageFile(pictureFile(dir, "a.png", 200, 100));
        const QSharedPointer<InteractiveObject> first = scene.objList().front();
        scene.removeObj({first});
        QVERIFY(scene.objList().empty());
        QVERIFY(!scene.getNewImageShape());
        scene.readDocumentObject();
        QCOMPARE(scene.objList().size(), size_t(1));
        QVERIFY(scene.objList().front() != first);
        QCOMPARE(scene.objList().front()->sdk_shape(), first->sdk_shape());
    }

    void zoomInStopsAtTen()
    {
        ImgView view;
        QSignalSpy scales(&view, &ImgView::signal_scale);
        float previous = view.zoomFactor();
        for (int i = 0; i < 25; ++i) {
            view.zoomIn();
            QVERIFY(view.zoomFactor() > previous);
            previous = view.zoomFactor();
        }
        // 1.1^25: integer part 10, kept as it is.
        QVERIFY(view.zoomFactor() > 10.8f && view.zoomFactor() < 10.9f);
        view.zoomIn();
        QCOMPARE(view.zoomFactor(), 10.0f);
        view.zoomIn();
        QCOMPARE(view.zoomFactor(), 10.0f);
        QCOMPARE(scales.last().at(0).toFloat(), 1000.0f);
    }

    void zoomOutStopsBelowTwoPercent()
    {
        ImgView view;
        for (int i = 0; i < 100; ++i)
            view.zoomOut();
        const float last = view.zoomFactor();
        QCOMPARE(int(100 * last), 1);
        view.zoomOut();
        QCOMPARE(view.zoomFactor(), last);
        // The fit returns to factor 1 and says so.
        QSignalSpy scales(&view, &ImgView::signal_scale);
        view.zoomArea(0);
        QCOMPARE(view.zoomFactor(), 1.0f);
        QCOMPARE(scales.count(), 1);
        QCOMPARE(scales.first().at(0).toFloat(), 100.0f);
    }

    void droppedTextIsPassedOnAsAPath()
    {
        DropImgView view;
        view.resize(400, 300);
        view.setToolType(Tool_Rect);
        QStringList files;
        QList<QPointF> points;
        QObject::connect(&view, &ImgView::signal_dropFile, [&](QString f, PointF2d p) {
            files << f;
            points << QPointF(p.x, p.y);
        });
        QMimeData data;
        data.setText("file:///home/op/logo.png");
        const QPoint at(200, 150);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        view.dropEvent(&drop);
        QCOMPARE(files, QStringList({"/home/op/logo.png"}));
        const QPointF expected = view.mapToScene(at);
        QVERIFY(near(points.front().x(), expected.x()) && near(points.front().y(), expected.y()));
        QCOMPARE(view.toolType(), Tool_Pick);
    }

    void rulerBarsAreHidden()
    {
        ImgView view;
        view.resize(400, 300);
        view.show();
        QVERIFY(!view.ruler()->horizontalBar()->isVisible());
        QVERIFY(!view.ruler()->verticalBar()->isVisible());
    }

    void screenshot()
    {
        QTemporaryDir dir;
        const QString file = pictureFile(dir, "a.png", 600, 400);
        // The canvas is never shown by the editor; the picture shows what it holds.
        const QStringList cjk = AppScreens::saveInBothLanguages("ImgView", [&] {
            auto view = std::make_unique<ImgView>();
            auto* scene = new ImgScene(view.get(), view.get());
            view->setScene(scene);
            scene->setImageFile(file);
            view->resize(480, 360);
            view->zoomRect(QRectF(-50, -50, 100, 100), 20);
            return std::unique_ptr<QWidget>(std::move(view));
        });
        QCOMPARE(cjk, QStringList());
    }
};

APP_TEST_MAIN(ImageCanvasTest)
#include "imageCanvasTest.moc"
