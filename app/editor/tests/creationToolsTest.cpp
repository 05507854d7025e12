// The shape creation tools driven by real mouse input on a document view: what each gesture
// adds to the document (one undoable addition, selected), the Control square, the default
// texts, that a click without a drag draws no frame-dragged shape, and that the pick tool is
// current after every gesture.
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/FrameDragTool.h"
#include "foundation/tests/appTestMain.h"
#include "shape/ellipseEntity.h"
#include "shape/polygonEntity.h"
#include "shape/textEntity.h"
#include "shape/timerEntity.h"
#include "toolTestSupport.h"

#include <QSignalSpy>

#include <cmath>

using editor_test::ToolFixture;

namespace {

// Drives the drawing tools through simulated mouse gestures and checks what reaches the document.
// Each test builds its own fixture with document, scene and view, waits until the window is
// exposed, chooses a tool, sends the gesture and then reads the shape list, the undo steps and the
// current tool. The tool choice lives in the DrawToolInteractive singleton, which all the tests
// share, not in the fixture. Since a drawing gesture ends on the pick tool, the next one needs a
// choose() of its own.
bool near(double a, double b, double tol = 1e-3) { return std::fabs(a - b) <= tol; }

// Acts on the shared singleton and not on a view, so it also works before a fixture exists, as in
// initTestCase().
void choose(ToolType type) { DrawToolInteractive::instance()->setCurrentToolType(type); }

// A property that cannot be read (get() not returning 0) counts as unlocked, the same as a stored
// false.
bool whLock(const std::shared_ptr<ShapeEntity>& s)
{
    bool lock = false;
    return s->property.get("WHLock", lock) == 0 && lock;
}

}  // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is not a test
// itself: it fills the table from which the slot of the same name runs once per row.
class CreationToolsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the tools are initialized before a fixture
    // sends them input.
    void initTestCase()
    {
        editor_test::connectDocumentNotices();
        DrawTool::initialize();
        choose(Tool_Pick);
    }

    void rectangleDragSpansTheFrame()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        // The spy is in place before choose(), so it can also record the switch to the rectangle
        // tool; the check below therefore reads the last signal and not a count.
        QSignalSpy changed(DrawToolInteractive::instance(), &DrawToolInteractive::signal_tool_changed);
        choose(Tool_Rect);
        f.drag({10, 10}, {30, 20});
        auto s = f.only();
        QVERIFY(s);
        QCOMPARE(int(s->type), int(kShapeRectangle));
        const QRectF r = ToolFixture::rangeOf(s);
        QVERIFY2(near(r.width(), 20, 0.01) && near(r.height(), 10, 0.01), qPrintable(QString("%1 x %2").arg(r.width()).arg(r.height())));
        // The centre fixes the position as well as the size: (10 + 30) / 2 = 20 and (10 + 20) / 2
        // = 15.
        QVERIFY(near(r.center().x(), 20, 0.01) && near(r.center().y(), 15, 0.01));
        QVERIFY(!whLock(s));
        // One undoable addition, selected, and back to the pick tool.
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(s->isSelected());
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
        QCOMPARE(changed.last().at(0).value<ToolType>(), Tool_Pick);
        // The preview never reached the document and has left the scene.
        auto* tool = static_cast<FrameDragTool*>(DrawToolInteractive::instance()->findTool(Tool_Rect));
        QVERIFY(tool->preview()->scene() == nullptr);
        // A single undo has to take the whole drawing back, leaving no shape behind.
        f.scene->undo();
        QVERIFY(f.doc->getShapeList().empty());
    }

    void controlDrawsALockedSquare()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Rect);
        f.drag({10, 10}, {30, 20}, Qt::ControlModifier);
        auto s = f.only();
        QVERIFY(s);
        const QRectF r = ToolFixture::rangeOf(s);
        // The same drag gives 20 x 10 without Control; here the longer side sets both, so 20 x 20.
        QVERIFY2(near(r.width(), 20, 0.01) && near(r.height(), 20, 0.01), qPrintable(QString("%1 x %2").arg(r.width()).arg(r.height())));
        QVERIFY(whLock(s));

        // Control and Shift together is no square.
        choose(Tool_Rect);
        f.drag({-30, -30}, {-10, -20}, Qt::ControlModifier | Qt::ShiftModifier);
        // The square is still in the document, so the new shape is taken from the back of the
        // list, where additions go.
        QCOMPARE(f.doc->getShapeList().size(), size_t(2));
        const QRectF second = ToolFixture::rangeOf(f.doc->getShapeList().back());
        QVERIFY(near(second.height(), 10, 0.01));
    }

    // A click has no frame: none of the frame-dragged shapes is made from one (the spiral
    // has a size of its own for it), and a drag of one pixel is still a click.
    void aClickDrawsNoFrameDraggedShape_data()
    {
        // The tool travels as an int and is cast back to ToolType in the test; the column name has
        // to match the QFETCH name.
        QTest::addColumn<int>("tool");
        QTest::newRow("rectangle") << int(Tool_Rect);
        QTest::newRow("circle") << int(Tool_Circle);
        QTest::newRow("ellipse") << int(Tool_Ellipse);
        QTest::newRow("polygon") << int(Tool_Polygon);
    }

    void aClickDrawsNoFrameDraggedShape()
    {
        QFETCH(int, tool);
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(ToolType(tool));
        f.click({5, 5});
        QVERIFY(f.doc->getShapeList().empty());
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);

        // One pixel of movement, snapping off so that the pixel counts.
        DrawTool::setSnapGridable(false);
        // The click above has already returned to the pick tool, so the tool must be chosen again
        // or the drag would test picking.
        choose(ToolType(tool));
        const QPoint p = f.at(5, 5);
        QTest::mousePress(f.viewport(), Qt::LeftButton, {}, p);
        // In a move event the button that caused it is NoButton, while the held buttons are listed
        // apart; the left one must be there for the move to count as part of a drag.
        QMouseEvent move(QEvent::MouseMove, p + QPoint(1, 1), f.viewport()->mapToGlobal(p + QPoint(1, 1)), Qt::NoButton,
                         Qt::LeftButton, {});
        // sendEvent() delivers at once, so the move is handled before the release that follows.
        QApplication::sendEvent(f.viewport(), &move);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, p + QPoint(1, 1));
        QVERIFY(f.doc->getShapeList().empty());
        // Covers both gestures: neither the click nor the one pixel drag may leave an undo step.
        QCOMPARE(f.undoSteps(), size_t(0));
        auto* frameTool = static_cast<FrameDragTool*>(DrawToolInteractive::instance()->findTool(ToolType(tool)));
        // The preview must leave the scene even when the gesture creates nothing.
        QVERIFY(frameTool->preview()->scene() == nullptr);
    }

    void circleAboutThePress()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Circle);
        f.drag({0, 0}, {3, 4});
        auto s = f.only();
        QVERIFY(s);
        auto e = std::dynamic_pointer_cast<EllipseEntity>(s);
        QVERIFY(e);
        // The press is the centre and the distance to the release is the radius: the square root
        // of 3 x 3 + 4 x 4 is 5.
        QVERIFY(near(e->radiusX(), 5, 1e-4) && near(e->radiusY(), 5, 1e-4));
        QVERIFY(near(e->center().x, 0) && near(e->center().y, 0));
        QVERIFY(whLock(s));
    }

    void ellipseIsAStretchedCircleFillingTheFrame()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Ellipse);
        f.drag({-20, 0}, {20, 10});
        auto e = std::dynamic_pointer_cast<EllipseEntity>(f.only());
        QVERIFY(e);
        QVERIFY(near(e->radiusX(), 20) && near(e->radiusY(), 20));
        const Matrix2d m = e->getMatrix();
        // The frame is 40 x 10. The circle has radius 20, half the width, and the matrix scales y
        // by 10 / 40 = 0.25, which gives a half height of 5.
        QVERIFY(near(m.m11, 1) && near(m.m22, 0.25));
        const QRectF r = ToolFixture::rangeOf(e);
        QVERIFY2(near(r.width(), 40, 0.05) && near(r.height(), 10, 0.05),
                 qPrintable(QString("%1 x %2").arg(r.width()).arg(r.height())));
        QVERIFY(near(r.center().x(), 0, 0.05) && near(r.center().y(), 5, 0.05));
    }

    void polygonAndSpiral()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Polygon);
        f.drag({0, 0}, {10, 0});
        auto polygon = f.only();
        QVERIFY(polygon);
        QCOMPARE(int(polygon->type), int(kShapePolygon));
        // A hexagon about the press with its corners on the circle through the current point.
        auto hexagon = std::dynamic_pointer_cast<PolygonEntity>(polygon);
        QVERIFY(hexagon);
        QCOMPARE(hexagon->sideCount(), uint64_t(6));
        // The drag runs 10 mm along x, and that distance is the radius of the circle through the
        // corners.
        QVERIFY(near(hexagon->radius(), 10, 1e-4));
        QVERIFY(near(ToolFixture::rangeOf(polygon).center().x(), 0, 0.01));

        // A spiral click gives its own 10 mm frame centred on the click.
        f.scene->removeObj(f.scene->objList());
        choose(Tool_Helix);
        f.click({-20, -10});
        auto spiral = f.only();
        QVERIFY(spiral);
        QCOMPARE(int(spiral->type), int(kShapeSpiral));
        const QRectF r = ToolFixture::rangeOf(spiral);
        // A spiral's extent need not be symmetric about its middle, so the centre gets a wide
        // tolerance of 0.6 and the width only an upper bound.
        QVERIFY2(r.width() <= 10.01 && near(r.center().x(), -20, 0.6) && near(r.center().y(), -10, 0.6),
                 qPrintable(QString("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.center().x()).arg(r.center().y())));
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
    }

    void clickPlacedObjects_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("shape");
        // Whether the new shape is expected to carry the WHLock property as true.
        QTest::addColumn<bool>("locked");
        QTest::newRow("point") << int(Tool_Point) << int(kShapePoint) << false;
        QTest::newRow("text") << int(Tool_Text) << int(kShapeText) << true;
        QTest::newRow("barcode") << int(Tool_Bar) << int(kShapeBarcode) << true;
        QTest::newRow("two-dimensional code") << int(Tool_QRBar) << int(kShapeQRcode) << true;
        QTest::newRow("input wait") << int(Tool_Inport) << int(kShapeInput) << true;
        QTest::newRow("output") << int(Tool_Outport) << int(kShapeOutput) << false;
        QTest::newRow("delay") << int(Tool_Delay) << int(kShapeTimer) << false;
        QTest::newRow("axis move") << int(Tool_Axis) << int(kShapeAxis) << false;
    }

    void clickPlacedObjects()
    {
        QFETCH(int, tool);
        QFETCH(int, shape);
        QFETCH(bool, locked);
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        QSignalSpy changed(DrawToolInteractive::instance(), &DrawToolInteractive::signal_tool_changed);

        // Another button than the left one places nothing and still leaves the tool.
        choose(ToolType(tool));
        f.click({12, -7}, Qt::RightButton);
        QVERIFY(f.doc->getShapeList().empty());
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);

        choose(ToolType(tool));
        f.click({12, -7});
        auto s = f.only();
        QVERIFY(s);
        QCOMPARE(int(s->type), shape);
        QCOMPARE(whLock(s), locked);
        // Exactly one step also shows that the earlier right click recorded none.
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(s->isSelected());
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
        QCOMPARE(changed.last().at(0).value<ToolType>(), Tool_Pick);
        // Every kind sits on the click (a point, an element's centre, a text's or code's anchor).
        const QRectF r = ToolFixture::rangeOf(s);
        // The range is widened by 0.01 so that a click lying right on its edge still counts as
        // inside. A range without width or height, as a point can have, is accepted through
        // isEmpty().
        QVERIFY2(r.adjusted(-0.01, -0.01, 0.01, 0.01).contains(QPointF(12, -7)) || r.isEmpty(),
                 qPrintable(QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    }

    void newTextSaysHelloAndDelaysWaitTenMilliseconds()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Text);
        f.click({0, 0});
        auto text = std::dynamic_pointer_cast<TextEntity>(f.only());
        QVERIFY(text);
        QCOMPARE(QString::fromStdWString(text->getText()), QString("Hello"));

        // Empties the document, so that the delay is the one shape in it when only() is called.
        f.scene->removeObj(f.scene->objList());
        choose(Tool_Delay);
        f.click({5, 5});
        auto delay = std::dynamic_pointer_cast<TimerEntity>(f.only());
        QVERIFY(delay);
        QCOMPARE(delay->delay(), uint32_t(10));
    }

    void thePanningToolStaysUntilARightClick()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Drag);
        // The open hand appears on choosing the tool, before any mouse input; the closed hand
        // lasts only while the left button is down.
        QCOMPARE(f.view.cursor().shape(), Qt::OpenHandCursor);
        QTest::mousePress(f.viewport(), Qt::LeftButton, {}, f.at(0, 0));
        QCOMPARE(f.view.cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.at(0, 0));
        QCOMPARE(f.view.cursor().shape(), Qt::OpenHandCursor);
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Drag);
        f.click({0, 0}, Qt::RightButton);
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
        // The view reports a tool type of its own, which has to follow the singleton's.
        QCOMPARE(f.view.toolType(), Tool_Pick);
        QVERIFY(f.doc->getShapeList().empty());
    }

    // Codes and texts sit where the press was even when the mouse moved before the release;
    // the point and the elements sit where the button came up.
    void codesAnchorAtThePress()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_QRBar);
        f.drag({-20, -20}, {10, 10});
        auto code = f.only();
        QVERIFY(code);
        // The press is at x = -20 and the release at x = 10, so -5 is halfway. The anchor need not
        // be the centre of the code, so the test only asks that the centre lies on the press side.
        QVERIFY(ToolFixture::rangeOf(code).center().x() < -5);

        f.scene->removeObj(f.scene->objList());
        choose(Tool_Point);
        f.drag({-20, -20}, {10, 10});
        auto point = f.only();
        QVERIFY(point);
        // The same drag with the point tool ends at the release, x = 10.
        QVERIFY(near(ToolFixture::rangeOf(point).center().x(), 10, 0.01));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
APP_TEST_MAIN(CreationToolsTest)
#include "creationToolsTest.moc"
