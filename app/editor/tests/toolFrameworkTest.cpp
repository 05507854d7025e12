// The tool framework driven by real mouse input on a document view: the click-or-drag
// decision, grid snapping, the tool switch and its signals, and the registry.
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"

#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QSignalSpy>

#include <vector>

using editor_test::SceneFixture;

namespace {

// A move with the left button held, as the window system sends it.
void dragTo(QWidget* viewport, QPoint at)
{
    // A move is caused by no button, so the button argument is NoButton, while the held left
    // button goes into the button state. The viewport is the target because a graphics view takes
    // its mouse input there.
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// A tool that records what the framework tells it.
class ProbeTool : public DrawTool {
public:
    // Construction alone registers the tool: the tests below find and select probes without any
    // further call.
    explicit ProbeTool(ToolType type) : DrawTool(type) {}
    bool mousePressEvent(QGraphicsSceneMouseEvent*, Scene*) override
    {
        ++presses;
        return true;
    }
    // Copies the framework's decision at the moment of release: 1 for a click, 2 for a drag. The
    // initial -1 tells that no release has arrived yet.
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent*, Scene*) override
    {
        releaseAct = s_mouseAct;
        return true;
    }
    void quit() override { ++quits; }
    void enter(Scene*) override { ++enters; }
    void nodeEditAct(int command, void*) override { nodeCommands.push_back(command); }

    int presses = 0;
    std::vector<int> nodeCommands;
    int releaseAct = -1;
    int quits = 0;
    int enters = 0;
};

// The probes live through the whole run and their counters are shared by the tests, so a test
// either compares with a count it read beforehand or empties the list it used.
ProbeTool* g_rect = nullptr;
ProbeTool* g_point = nullptr;
ProbeTool* g_edit = nullptr;

}  // namespace

class ToolFrameworkTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. Leaving the rectangle tool current is what
    // lets the mouse tests below read their results from its probe.
    void initTestCase()
    {
        g_rect = new ProbeTool(Tool_Rect);
        g_point = new ProbeTool(Tool_Point);
        g_edit = new ProbeTool(Tool_Edit);
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Rect);
    }

    void aSecondToolOfATypeIsIgnored()
    {
        auto* second = new ProbeTool(Tool_Rect);
        // The registry still answers with the first tool; the later one of the same type does not
        // replace it.
        QCOMPARE(DrawToolInteractive::instance()->findTool(Tool_Rect), static_cast<DrawTool*>(g_rect));
        delete second;
    }

    void clickOrDragByPixels_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<int>("act");
        // One pixel each way adds up to two, as in the next row, yet it stays a click: the axes
        // are judged separately and not by their sum. The last row moves by -2, so direction does
        // not matter.
        QTest::newRow("one pixel each way") << QPoint(1, 1) << 1;
        QTest::newRow("two pixels across") << QPoint(2, 0) << 2;
        QTest::newRow("two pixels down") << QPoint(0, -2) << 2;
    }

    void clickOrDragByPixels()
    {
        QFETCH(QPoint, move);
        QFETCH(int, act);
        SceneFixture f;
        f.view.resize(400, 300);
        f.view.show();
        // Mouse positions are mapped through the view, so the window has to be on screen before
        // input is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const QPoint at(200, 150);
        QTest::mousePress(f.view.viewport(), Qt::LeftButton, {}, at);
        dragTo(f.view.viewport(), at + move);
        QTest::mouseRelease(f.view.viewport(), Qt::LeftButton, {}, at + move);
        QCOMPARE(g_rect->releaseAct, act);
    }

    void aRightButtonNeverDrags()
    {
        SceneFixture f;
        f.view.resize(400, 300);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        QTest::mousePress(f.view.viewport(), Qt::RightButton, {}, QPoint(100, 100));
        QVERIFY(!DrawTool::isMouseLeftButtonPressed());
        // The move reports a held left button, 50 pixels away on both axes. The release must still
        // say click, because the press was made with the right button.
        dragTo(f.view.viewport(), QPoint(150, 150));
        QTest::mouseRelease(f.view.viewport(), Qt::RightButton, {}, QPoint(150, 150));
        QCOMPARE(g_rect->releaseAct, 1);
    }

    void positionsSnapToTheGrid()
    {
        SceneFixture f;
        f.view.resize(400, 300);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        // The scene point is rounded to a whole pixel here, which is why the unsnapped check below
        // allows 0.25 instead of asking for 12.3 exactly.
        const QPoint at = f.view.mapFromScene(QPointF(12.3, 7.9));
        DrawTool::setSnapGridable(true);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, at);
        // 12.3 goes down to 10 and 7.9 goes up to 10, so snapping picks the nearest grid line and
        // does not simply round down.
        QCOMPARE(DrawTool::mouseDownPosition(), QPointF(10, 10));
        // The setting is static and would carry over into later tests.
        DrawTool::setSnapGridable(false);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, at);
        QVERIFY(std::fabs(DrawTool::mouseDownPosition().x() - 12.3) < 0.25);

        // Tool events switched off: the tools see nothing.
        const int presses = g_rect->presses;
        f.scene->m_bMouseEnabled = false;
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(g_rect->presses, presses);
    }

    void toolSwitchSignals()
    {
        auto* tools = DrawToolInteractive::instance();
        QSignalSpy changed(tools, &DrawToolInteractive::signal_tool_changed);
        QSignalSpy nodeEdit(tools, &DrawToolInteractive::signal_nodeEdit_changed);
        const int quits = g_rect->quits;
        tools->setCurrentToolType(Tool_Rect);  // already current: nothing
        QCOMPARE(changed.count(), 0);
        QCOMPARE(g_rect->quits, quits);

        tools->setCurrentToolType(Tool_Edit);
        // The node-edit signal is sent on entering the edit tool with true and on leaving it with
        // false. Going from rectangle to point crosses neither border, so the count stays at two.
        QCOMPARE(nodeEdit.count(), 1);
        QCOMPARE(nodeEdit.last().at(0).toBool(), true);
        QVERIFY(tools->isNodeEditEnable());
        tools->setCurrentToolType(Tool_Rect);
        QCOMPARE(nodeEdit.count(), 2);
        QCOMPARE(nodeEdit.last().at(0).toBool(), false);
        tools->setCurrentToolType(Tool_Point);
        QCOMPARE(nodeEdit.count(), 2);

        // Placing from the material library leaves the tool before it as it was.
        const int pointQuits = g_point->quits;
        tools->setCurrentToolType(Tool_Material);
        // Other switches call quit on the tool being left; this one must not.
        QCOMPARE(g_point->quits, pointQuits);
        QCOMPARE(tools->currentToolType(), Tool_Material);
        // The current type changes although no tool is registered for it, so callers of
        // currentTool() have to be ready for null.
        QVERIFY(tools->currentTool() == nullptr);
        // Four real switches: edit, rectangle, point and material. The request for the tool that
        // was already current added none.
        QCOMPARE(changed.count(), 4);

        // The new tool enters the current document scene.
        SceneFixture f;
        // The provider refers to this test's fixture, so it is cleared at the end, before the
        // fixture is destroyed.
        tools->setCurrentSceneProvider([&f] { return static_cast<Scene*>(f.scene); });
        const int enters = g_rect->enters;
        tools->setCurrentToolType(Tool_Rect);
        QCOMPARE(g_rect->enters, enters + 1);
        QCOMPARE(f.view.toolType(), Tool_Rect);
        tools->setCurrentSceneProvider({});
    }

    void contextMenuEntriesFollowTheSelection()
    {
        SceneFixture f;
        f.add({editor_test::rect(0, 0, 2, 2), editor_test::rect(4, 0, 2, 2), editor_test::rect(8, 0, 2, 2)});
        // Turns the menu into a list of command numbers in display order, with -1 for a separator,
        // so that one comparison covers both the entries and their grouping.
        auto entries = [&f](QStringList* texts) {
            QMenu menu;
            DrawTool::fillMouseRightMenu(menu, f.scene);
            QList<int> types;
            for (QAction* a : menu.actions()) {
                types << (a->isSeparator() ? -1 : a->property("type").toInt());
                if (texts != nullptr && !a->isSeparator())
                    *texts << a->text();
            }
            return types;
        };
        QStringList texts;
        QCOMPARE(entries(&texts), QList<int>({0, 7, -1, 9, 1, -1, 6}));
        QVERIFY(texts.contains("Invert Selection(Ctrl+I)"));

        const InteractiveObjectList objs = f.scene->objList();
        // With two of the three objects selected, the menu drops 9, 1 and 6 and offers the
        // commands that need a selection.
        f.scene->setItemsSelected({objs[0], objs[1]}, true);
        QCOMPARE(entries(nullptr), QList<int>({0, 7, -1, 8, -1, 3, 4, 5, -1, 12, 14, 13, 15}));

        // Invert, then centre the selection on the page's origin as one undo step.
        DrawTool::runMouseRightMenuCommand(7, f.scene);
        // Inverting a selection of the first two objects leaves just the third, which the next
        // command then moves.
        QCOMPARE(f.scene->selectedObjList(false), InteractiveObjectList({objs[2]}));
        DrawTool::runMouseRightMenuCommand(8, f.scene);
        // Selecting and inverting leave no undo steps, so the only one comes from the centring.
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(std::fabs(objs[2]->range().center().x()) < 1e-3);
        DrawTool::runMouseRightMenuCommand(0, f.scene);
        QVERIFY(!f.scene->hasSelectedObj());

        // Commands carried out above the editor are handed on.
        QSignalSpy handedOn(DrawToolInteractive::instance(), &DrawToolInteractive::signal_contextCommand);
        // Command 6 changes nothing here; it comes out as a signal whose first argument is the
        // command number.
        DrawTool::runMouseRightMenuCommand(6, f.scene);
        QCOMPARE(handedOn.count(), 1);
        QCOMPARE(handedOn.first().at(0).toInt(), 6);
    }

    void nodeEditCommandsReachOnlyTheCurrentTool()
    {
        auto* tools = DrawToolInteractive::instance();
        tools->setCurrentToolType(Tool_Edit);
        tools->nodeEditAct(5, nullptr);
        tools->setCurrentToolType(Tool_Rect);
        tools->nodeEditAct(6, nullptr);
        // Each probe holds exactly the command sent while it was current, so nothing is broadcast
        // or passed on late. The lists are emptied afterwards because the probes are shared.
        QCOMPARE(g_edit->nodeCommands, std::vector<int>{5});
        QCOMPARE(g_rect->nodeCommands, std::vector<int>{6});
        QVERIFY(g_point->nodeCommands.empty());
        g_edit->nodeCommands.clear();
        g_rect->nodeCommands.clear();
    }

    void pressAndCurrentRectangles()
    {
        DrawTool::setMouseDownPosition(QPointF(1, 1));
        DrawTool::setMouseCurrentPosition(QPointF(4, -3));
        // The move is 3 across and -4 along y; the rectangle comes out with a positive size,
        // starting at the smaller y, -3.
        QCOMPARE(DrawTool::rectOfPress2CurrentPosition(), QRectF(1, -3, 3, 4));
        QCOMPARE(DrawTool::distanceOfPress2CurrentPosition(), 5.0);
        // The half side is the distance, 5 by the 3-4-5 triangle, and not the larger offset, 4.
        // Around (1, 1) that gives a corner at (-4, -4) and sides of 10.
        QCOMPARE(DrawTool::rectOfPressCenter2CurrentPosition(), QRectF(-4, -4, 10, 10));
    }
};

APP_TEST_MAIN(ToolFrameworkTest)
#include "toolFrameworkTest.moc"
