// The canvas context menu's entries that the scenes hand on to the main window, chosen with the
// mouse in the real window: grid snapping, the view's return to the work area, the clipboard, and
// a picture traced into vectors by the vectorise module the program loads at its first
// conversion.
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/DrawToolInteractive.h"
#include "editor/PictureConversions.h"
#include "editor/tools/PictureTool.h"
#include "foundation/CApp.h"
#include "foundation/tests/appTestMain.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/tests/pointerDrag.h"
#include "mainwindow/tests/windowTestSupport.h"
#include "widgets/tests/popupAnswer.h"

#include "qovlink/qovDoc.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using app_test::dragOn;

class CanvasContextMenuTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

    static MainWindow* window() { return MainWindow::instance(); }
    static DocSceneHandle scene() { return window()->currentDoc(); }
    static QGraphicsView* view() { return scene()->views().front(); }
    static ShapeList shapes() { return scene()->linkedDoc()->getShapeList(); }

    // Right-clicks the canvas at the scene point and picks the menu entry; false when no menu
    // opened or it had no such entry.
    static bool choose(QPointF at, const QString& entry)
    {
        PopupAnswer answer(entry);
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, view()->mapFromScene(at));
        if (!answer.lookedAgain() || !answer.opened) {
            qWarning() << "no menu for" << entry;
            return false;
        }
        if (!answer.seenEntries.contains(entry))
            qWarning() << "no" << entry << "among" << answer.seenEntries;
        return answer.seenEntries.contains(entry);
    }

    static void selectAt(QPointF at)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->mapFromScene(at));
    }

    // A point of the work area away from every object.
    static QPointF emptySpot() { return {-40, -40}; }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        // As the program does: the conversions come from the module in the plug-in folder.
        PictureConversions::install(PictureConversions::fromModule());
        QVERIFY(app_test::showMainWindowInEnglish(QRect(60, 40, 1280, 800)));
        QVERIFY(!scene().isNull());
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    }

    void snapGridTurnsOnAndOff()
    {
        const bool before = window()->isSnapGrid();
        QVERIFY(choose(emptySpot(), "Snap grid"));
        QCOMPARE(window()->isSnapGrid(), !before);
        QVERIFY(choose(emptySpot(), "Snap grid"));
        QCOMPARE(window()->isSnapGrid(), before);
    }

    void returnToCenterPointFitsTheWorkAreaAgain()
    {
        QVERIFY(choose(emptySpot(), "Return to center point"));
        const QTransform fitted = view()->transform();
        view()->scale(4, 4);
        view()->centerOn(60, 60);
        QVERIFY(view()->transform() != fitted);
        QVERIFY(choose(emptySpot(), "Return to center point"));
        QCOMPARE(view()->transform(), fitted);
    }

    void cutCopyAndPasteGoThroughTheClipboard()
    {
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Rect);
        dragOn(view(), {0, 0}, {20, 10});
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
        QCOMPARE(shapes().size(), size_t(1));
        const QPointF inside(10, 5);

        // Copy leaves the shapes as they are, cut takes the selected one; each paste adds one.
        const struct {
            const char* entry;
            size_t left;
        } steps[] = {{"Copy(Ctrl+C)", 1}, {"Cut(Ctrl+X)", 1}};
        for (const auto& step : steps) {
            selectAt(inside);
            QVERIFY(choose(inside, step.entry));
            QCOMPARE(shapes().size(), step.left);
            selectAt(emptySpot());
            QVERIFY(choose(emptySpot(), "Paster(Ctrl+V)"));
            QCOMPARE(shapes().size(), step.left + 1);
        }

        scene()->removeObj(scene()->objList());
        QVERIFY(shapes().empty());
    }

    void aPictureIsTracedIntoVectors()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage picture(QSize(60, 40), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(QRect(10, 10, 30, 15), Qt::black);
        const QString file = dir.filePath("box.png");
        QVERIFY(picture.save(file));
        QVERIFY(PictureTool::openImageFile(file, scene().data(), PointF2d(0, 0), false));
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
        QCOMPARE(shapes().size(), size_t(1));
        QCOMPARE(int(shapes().front()->type), int(kShapeImage));
        const QPointF centre = scene()->objList().front()->range().center();
        selectAt(centre);

        QVERIFY(choose(centre, "Convert to vectorgraph"));
        QTRY_COMPARE(shapes().size(), size_t(1));
        QTRY_VERIFY(shapes().front()->type != kShapeImage);
        // One step: undone, the picture is back.
        scene()->linkedDoc()->undo(1);
        QCOMPARE(shapes().size(), size_t(1));
        QCOMPARE(int(shapes().front()->type), int(kShapeImage));
    }
};

APP_TEST_MAIN(CanvasContextMenuTest)
#include "canvasContextMenuTest.moc"
