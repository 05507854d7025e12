// The pencil tool driven by real mouse input: strokes, undo and redo of whole strokes before the
// document's own, the saved drawing as one picture, and the curve smoothing.
#include "canvas/PictureObject.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/PencilTool.h"
#include "editor/tools/SmoothCurveGenerator.h"
#include "foundation/tests/appTestMain.h"
#include "toolTestSupport.h"

using editor_test::ToolFixture;

namespace {

// The result is null when the tool registered under Tool_Pencil is not a PencilTool. Callers use
// it unchecked, so DrawTool::initialize() in initTestCase has to come first.
PencilTool* pencil() { return dynamic_cast<PencilTool*>(DrawToolInteractive::instance()->findTool(Tool_Pencil)); }

// Takes one point per path element, so a curve element would add its control points to the list
// too. The expected lists below therefore hold elements, not just the points the curve passes
// through.
QList<QPointF> pathPoints(const QPainterPath& path)
{
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out << QPointF(path.elementAt(i).x, path.elementAt(i).y);
    return out;
}

// Dark pixels in one column of the picture.
int darkInColumn(const QImage& picture, int x)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        n += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

// The tool outlives each fixture, so the constructor sets the line width back to index 0. Without
// that, the index 1 chosen by lineWidthSetsTheStrokeWidth would carry over into later tests.
struct PencilFixture : ToolFixture {
    PencilFixture()
    {
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pencil);
        pencil()->setLineWidthIndex(0);
    }
    ~PencilFixture()
    {
        // Discards before switching, because leaving the pencil with strokes on it saves them into
        // the document.
        pencil()->noSaveClose();
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    }
    // Both accessors return references into the tool's live drawing, so every call shows the state
    // after the latest gesture.
    const std::vector<DS_PencilLine>& lines() const { return pencil()->pencil().lines; }
    const std::vector<DS_PencilLine>& redoLines() const { return pencil()->pencil().redoLines; }
};

}  // namespace

class PencilToolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DrawTool::initialize(); }

    void aClickLeavesNoStroke()
    {
        PencilFixture f;
        f.click(QPointF(5, 5));
        QVERIFY(f.lines().empty());
        f.drag(QPointF(0, 0), QPointF(8, 0));
        QCOMPARE(f.lines().size(), size_t(1));
        QCOMPARE(f.lines().front().points.size(), size_t(5));  // the press and four moves
        QCOMPARE(f.lines().front().marker, -1);
        QCOMPARE(f.lines().front().lineWidth, 1);
        // A click after a real stroke must neither add a line nor remove the one already there.
        f.click(QPointF(5, 5));
        QCOMPARE(f.lines().size(), size_t(1));
    }

    void undoAndRedoTakeWholeStrokesBeforeTheDocument()
    {
        PencilFixture f;
        // Gives the document an undo step of its own, which must stay untouched until the strokes
        // are used up.
        f.doc->addShape({editor_test::rect(-40, -30, 5, 5)});
        // The strokes lie at y = -10, 0 and 10, so the y of a first point tells which stroke is
        // which.
        for (int i = 0; i < 3; ++i)
            f.drag(QPointF(-20, 10 * i - 10), QPointF(20, 10 * i - 10));
        QCOMPARE(f.lines().size(), size_t(3));
        f.scene->undo();
        f.scene->undo();
        QCOMPARE(f.lines().size(), size_t(1));
        // Undo takes the newest stroke first, so the redo list holds y = 10 and then y = 0. Redo
        // takes from the back, which is why y = 0 returns first and y = 10 remains.
        QCOMPARE(f.redoLines().size(), size_t(2));
        f.scene->redo();
        QCOMPARE(f.lines().size(), size_t(2));
        QCOMPARE(f.lines().back().points.front().y, 0.0);  // the second stroke is back
        QCOMPARE(f.redoLines().size(), size_t(1));
        QCOMPARE(f.redoLines().back().points.front().y, 10.0);
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        // With no stroke left the document's own undo runs.
        f.scene->undo();
        f.scene->undo();
        QVERIFY(f.lines().empty());
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        // The two undos before this one removed the strokes at y = 0 and y = -10. Only this third
        // call reaches the document and takes the rectangle away.
        f.scene->undo();
        QVERIFY(f.doc->getShapeList().empty());
    }

    void savedDrawingIsOnePictureWhereTheStrokesWere()
    {
        PencilFixture f;
        f.drag(QPointF(10, 0), QPointF(30, 5));
        f.drag(QPointF(12, 1), QPointF(28, 4));
        // The first stroke spans 10..30 by 0..5 and the second lies inside it. A margin of 5 on
        // every side gives 5..35 by -5..10, which is 30 by 15, or 300 by 150 pixels at 10 pixels
        // per millimetre.
        QCOMPARE(PencilTool::drawingBounds(pencil()->pencil()), QRectF(QPointF(5, -5), QPointF(35, 10)));
        const QImage picture = PencilTool::renderDrawing(pencil()->pencil());
        QCOMPARE(picture.size(), QSize(300, 150));
        // Switching to another tool saves the drawing.
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
        QVERIFY(pencil()->pencil().lines.empty());
        const ShapeList shapes = f.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(1));
        auto image = std::dynamic_pointer_cast<ImageEntity>(shapes.front());
        QVERIFY(image);
        QVERIFY(image->isSelected());
        // Two strokes become one shape and one undo step, so the single undo at the end removes
        // the whole drawing.
        QCOMPARE(f.undoSteps(), size_t(1));
        const DS_Picture settings = PictureObject::readSettings(*image);
        QCOMPARE(int(settings.segmentParam.method), 0);
        QCOMPARE(int(settings.dpiX), 400);
        QCOMPARE(int(settings.dpiY), 400);
        QVERIFY(settings.filePath.empty());
        // The picture has to cover exactly the drawing bounds, x = 5, y = -5, 30 by 15, or the
        // strokes would shift or change size on saving.
        QVERIFY(std::fabs(image->range.x - 5) < 1e-3 && std::fabs(image->range.width - 30) < 1e-3);
        QVERIFY(std::fabs(image->range.y + 5) < 1e-3 && std::fabs(image->range.height - 15) < 1e-3);
        f.doc->undo(1);
        QVERIFY(f.doc->getShapeList().empty());
    }

    void lineWidthSetsTheStrokeWidth()
    {
        PencilFixture f;
        pencil()->setLineWidthIndex(1);
        f.drag(QPointF(0, 0), QPointF(20, 0));
        QCOMPARE(f.lines().front().lineWidth, 2);
        // 0.6 mm at 10 pixels per millimetre.
        const QImage picture = PencilTool::renderDrawing(pencil()->pencil());
        // The stroke is horizontal, so the middle column crosses it squarely and the count is its
        // thickness: 0.6 * 10 = 6 pixels, with one pixel allowed either way.
        const int dark = darkInColumn(picture, picture.width() / 2);
        QVERIFY2(dark >= 5 && dark <= 7, qPrintable(QString::number(dark)));
    }

    void nothingIsSavedWhenEveryStrokeWasTakenBack()
    {
        PencilFixture f;
        f.drag(QPointF(0, 0), QPointF(20, 0));
        f.scene->undo();
        // The stroke now exists only in the redo list, which counts neither for the bounds nor for
        // the picture.
        QVERIFY(PencilTool::drawingBounds(pencil()->pencil()).isNull());
        QVERIFY(PencilTool::renderDrawing(pencil()->pencil()).isNull());
        pencil()->saveClose();
        QVERIFY(f.doc->getShapeList().empty());
        QVERIFY(pencil()->isFinished());
        // Closing also clears the redo list, so a stroke that was taken back cannot turn up in a
        // later drawing.
        QVERIFY(pencil()->pencil().redoLines.empty());
    }

    void discardingDropsTheStrokes()
    {
        PencilFixture f;
        f.drag(QPointF(0, 0), QPointF(20, 0));
        pencil()->noSaveClose();
        // The switch would save any stroke still held, so an empty document shows that
        // noSaveClose() had already dropped it.
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
        QVERIFY(f.doc->getShapeList().empty());
    }

    void strokesOfAClosedSceneAreDropped()
    {
        {
            PencilFixture f;
            f.drag(QPointF(0, 0), QPointF(20, 0));
            // The provider is cleared before the scene is deleted, so the tool cannot be handed a
            // dead scene while it quits.
            DrawToolInteractive::instance()->setCurrentSceneProvider({});
            delete f.scene;
            // Nulled so that nothing running later, the fixture's destructor included, finds a
            // pointer to the deleted scene.
            f.scene = nullptr;
            pencil()->quit();
            QVERIFY(pencil()->isFinished());
            QVERIFY(pencil()->pencil().lines.empty());
        }
        // The next document starts with a clean drawing.
        PencilFixture next;
        next.drag(QPointF(0, 0), QPointF(10, 0));
        // A stroke left over from the closed scene would make this two.
        QCOMPARE(next.lines().size(), size_t(1));
    }

    void aLargeDrawingStaysWithinAPicture()
    {
        DS_Pencil drawing;
        DS_PencilLine line;
        // The line is 4000 wide, which at 10 pixels per millimetre would be 40000 pixels. The
        // renderer has to use a smaller scale to stay within 16384.
        line.push(PointF2d(-2000, 0));
        line.push(PointF2d(2000, 10));
        drawing.push(line);
        const QImage picture = PencilTool::renderDrawing(drawing);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() <= 16384);
    }

    void smoothing_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<QPointF>>("expected");
        QTest::newRow("no point") << QList<QPointF>() << QList<QPointF>();
        // A single point gives a path with no elements at all, not even a move.
        QTest::newRow("one point") << QList<QPointF>{{3, 4}} << QList<QPointF>();
        // With 2 as the last argument a piece is cut in two, giving three points: start, middle
        // and end.
        QTest::newRow("two points: one piece")
            << QList<QPointF>{{0, 0}, {10, 0}} << QList<QPointF>{{0, 0}, {5, 0}, {10, 0}};
    }
    void smoothing()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<QPointF>, expected);
        QCOMPARE(pathPoints(SmoothCurveGenerator::generateSmoothCurve(points, false, 0.5, 2)), expected);
    }

    void threePointsMakeTwoPiecesEndingOnTheLastPoint()
    {
        // This overload takes a flat list of x and y in turn, so six numbers are three points.
        const QList<QPointF> points =
            SmoothCurveGenerator::smoothCurvePoints(QList<double>{0, 0, 10, 5, 20, 0}, false, 0.5, 2);
        // Two pieces of three points each, with the shared point kept twice.
        QCOMPARE(points.size(), 6);
        // Each piece's end repeats the next one's start, and the curve ends on the last point.
        QCOMPARE(points[2], QPointF(10, 5));
        QCOMPARE(points[3], QPointF(10, 5));
        QCOMPARE(points[5], QPointF(20, 0));
        const QPainterPath path =
            SmoothCurveGenerator::generateSmoothCurve(QList<QPointF>{{0, 0}, {10, 5}, {20, 0}}, false, 0.5, 2);
        QVERIFY(path.elementAt(0).isMoveTo());
        QCOMPARE(path.currentPosition(), QPointF(20, 0));
    }
};

APP_TEST_MAIN(PencilToolTest)
#include "pencilToolTest.moc"
