// The node tool and the polyline and Bezier drawing tools driven by real mouse input on a
// document view: a node drag is one undo step, node insertion and conversion to an arc are
// one step each, the commands offered follow the clicked handle, the Bezier tool's nodes and
// tangents, a polyline of one node dropped by a right click, and no node edit without the
// editing right. Screenshots of node editing on a polyline and on a curve.
#include "canvas/BezierObject.h"
#include "canvas/PolylineObject.h"
#include "canvas/handles/BezierCollision.h"
#include "editor/tools/BezierTool.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PolylineTool.h"
#include "foundation/UserPermission.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "toolTestSupport.h"
#include "widgets/CMessageBox.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>

using editor_test::ToolFixture;

namespace {

void choose(ToolType type) { DrawToolInteractive::instance()->setCurrentToolType(type); }

bool near(PointF2d a, PointF2d b, double tol = 1e-6) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

QString text(PointF2d p) { return QString("(%1, %2)").arg(p.x).arg(p.y); }

#define QCOMPARE_POINT(actual, expected) QVERIFY2(near(actual, expected), qPrintable(text(actual) + " != " + text(expected)))

PointF2d P(double x, double y) { return PointF2d(x, y); }

std::shared_ptr<PolylineEntity> polyline(std::initializer_list<PointF2d> nodes)
{
    auto e = std::make_shared<PolylineEntity>("poly");
    DS_Polyline r;
    r.path.type = 1;
    for (PointF2d p : nodes)
        r.push(p);
    PolylineObject::setProp(e, r);
    e->generateLogicPath();
    return e;
}

std::shared_ptr<BezierEntity> curve()
{
    DS_Bezier r;
    r.push(BezierSegment(3, P(-30, -10), P(-30, 10), P(-10, 10), P(-10, -10)));
    r.push(BezierSegment(3, P(-10, -10), P(-10, -28), P(10, -28), P(10, -10)));
    r.push(BezierSegment(1, P(10, -10), P(30, 10), PointF2d(), PointF2d()));
    auto e = std::make_shared<BezierEntity>("curve");
    BezierObject::setProp(e, r);
    e->generateLogicPath();
    return e;
}

EditTool* editTool() { return static_cast<EditTool*>(DrawToolInteractive::instance()->findTool(Tool_Edit)); }

// A document shape selected and taken by the node tool.
struct NodeFixture : ToolFixture {
    explicit NodeFixture(std::shared_ptr<ShapeEntity> shape) : entity(std::move(shape))
    {
        add({entity});
        scene->setItemsSelected({DocScene::findObjectByShape(scene->objList(), entity)}, true);
        QCoreApplication::processEvents();
        choose(Tool_Edit);
    }
    ~NodeFixture() { choose(Tool_Pick); }
    NodeEditableObject* edited() const { return editTool()->editedObject(); }
    // A press on what lies under p, the queued handle click handled, then steps and release.
    void nodeDrag(QPointF from, QPointF to)
    {
        hover(from);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, at(from.x(), from.y()));
        QCoreApplication::processEvents();
        for (int i = 1; i <= 4; ++i) {
            const QPointF p = from + (to - from) * i / 4.0;
            const QPoint v = at(p.x(), p.y());
            QMouseEvent move(QEvent::MouseMove, v, viewport()->mapToGlobal(v), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport(), &move);
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(to.x(), to.y()));
        QCoreApplication::processEvents();
    }
    void clickHandle(QPointF p)
    {
        hover(p);
        click(p);
        QCoreApplication::processEvents();
    }
    std::shared_ptr<ShapeEntity> entity;
};

// Answers the next menu with the entry whose data is the choice; records the entries.
void answerMenu(int choice, QStringList* entries)
{
    QTimer::singleShot(0, [choice, entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (entries != nullptr)
                *entries << a->text();
            if (a->data().toInt() == choice)
                chosen = a;
        }
        if (chosen == nullptr)
            return;
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// A document view showing a shape node-edited, a node picked: what the operator sees.
struct NodeEditView : DocView {
    NodeEditView(std::shared_ptr<ShapeEntity> shape, int pickedHandle)
    {
        scene = std::make_unique<DocScene>(doc, this, nullptr);
        setScene(scene.get());
        scene->readDocumentObject({});
        doc->addShape({std::move(shape)});
        doc->actionMgr().clearHistory();
        QCoreApplication::processEvents();
        resize(560, 420);
        setTransform(QTransform::fromScale(5.5, -5.5));
        scaleChanged();
        show();
        QTest::qWait(10);
        centerOn(0, 0);
        auto o = qSharedPointerDynamicCast<NodeEditableObject>(scene->objList().front());
        scene->setItemsSelected({o}, true);
        QCoreApplication::processEvents();
        o->setEditing(true);
        o->setCollisionState(CollisionState_Shown);
        if (auto* b = qobject_cast<BezierObject*>(o.data()))
            b->on_controlMouseLeftClicked(pickedHandle);
        else if (auto* p = qobject_cast<PolylineObject*>(o.data()))
            p->on_controlMouseLeftClicked(pickedHandle);
        QCoreApplication::processEvents();
        edited = o;
    }
    ~NodeEditView() override
    {
        edited.reset();
        setScene(nullptr);
    }
    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    std::unique_ptr<DocScene> scene;
    QSharedPointer<NodeEditableObject> edited;
};

}  // namespace

class NodeEditToolsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        editor_test::connectDocumentNotices();
        DrawTool::initialize();
        choose(Tool_Pick);
    }

    void theNodeToolTakesTheOneSelectedPathObject()
    {
        NodeFixture f(polyline({P(0, 0), P(10, 0), P(10, 10)}));
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        auto* o = qobject_cast<PolylineObject*>(f.edited());
        QVERIFY(o != nullptr);
        QVERIFY(o->isEditing());
        QVERIFY(o->collision(1002) != nullptr);
        QVERIFY(DrawToolInteractive::instance()->isNodeEditEnable());
        choose(Tool_Pick);
        QVERIFY(!o->isEditing());
        QVERIFY(o->collision(1002) == nullptr);

        // Two selected polylines: none is edited, and no command applies.
        auto other = polyline({P(-20, -20), P(-10, -20)});
        f.add({other});
        f.scene->setItemsSelected(f.scene->objList(), true);
        QSignalSpy mask(DrawToolInteractive::instance(), &DrawToolInteractive::signal_nodeEditMask_changed);
        choose(Tool_Edit);
        QVERIFY(f.edited() == nullptr);
        QCOMPARE(mask.last().at(0).toInt(), 0);
    }

    // Press, drag and release on a node: the node follows the mouse, as one undo step that
    // undo takes back.
    void nodeDragIsOneUndoStep()
    {
        NodeFixture f(polyline({P(0, 0), P(10, 0), P(10, 10)}));
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.nodeDrag({10, 0}, {13, 4});
        auto e = std::static_pointer_cast<PolylineEntity>(f.entity);
        QCOMPARE_POINT(PolylineObject::prop(e).getPointByIndex(1), P(13, 4));
        QCOMPARE_POINT(PolylineObject::prop(e).getPointByIndex(2), P(10, 10));
        QCOMPARE(f.undoSteps(), size_t(1));
        f.scene->undo();
        QCOMPARE_POINT(PolylineObject::prop(e).getPointByIndex(1), P(10, 0));
        // The object still edits the same shape, handles where the nodes are.
        QCOMPARE(f.edited()->collision(1002)->item()->pos(), QPointF(10, 0));
    }

    void aClickOnAHandleOffersItsCommands()
    {
        NodeFixture f(polyline({P(0, 0), P(10, 0), P(10, 10)}));
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        QSignalSpy mask(DrawToolInteractive::instance(), &DrawToolInteractive::signal_nodeEditMask_changed);
        f.clickHandle({10, 0});
        QCOMPARE(mask.last().at(0).toInt(), 10 | 3072);
        f.clickHandle({5, 0});
        QCOMPARE(mask.last().at(0).toInt(), 97 | 3072);
        // Choosing handles is no edit.
        QCOMPARE(f.undoSteps(), size_t(0));
        QCOMPARE_POINT(PolylineObject::prop(std::static_pointer_cast<PolylineEntity>(f.entity)).getPointByIndex(1), P(10, 0));
    }

    void midpointInsertionAndArcConversionAreOneStepEach()
    {
        NodeFixture f(polyline({P(0, 0), P(10, 0), P(10, 10)}));
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        auto e = std::static_pointer_cast<PolylineEntity>(f.entity);
        f.clickHandle({5, 0});
        DrawToolInteractive::instance()->nodeEditAct(NodeEdit_Add, nullptr);
        QCOMPARE(PolylineObject::prop(e).count(), 4);
        QCOMPARE_POINT(PolylineObject::prop(e).getPointByIndex(1), P(5, 0));
        QCOMPARE(f.undoSteps(), size_t(1));

        f.clickHandle({10, 5});
        DrawToolInteractive::instance()->nodeEditAct(NodeEdit_ToArc, nullptr);
        QCOMPARE(f.undoSteps(), size_t(2));
        auto b = std::dynamic_pointer_cast<BezierEntity>(f.only());
        QVERIFY(b);
        const DS_Bezier r = BezierObject::prop(b);
        QCOMPARE(r.count(), 3);
        QCOMPARE(r.segments[2].degree, uint64_t(2));
        QCOMPARE_POINT(r.segments[2].points[1], P(10, 5));
        QVERIFY(b->isSelected());
        QVERIFY(qobject_cast<BezierObject*>(DocScene::findObjectByShape(f.scene->objList(), b).data()) != nullptr);

        f.scene->undo();
        QVERIFY(f.only() == f.entity);
        QCOMPARE(PolylineObject::prop(e).count(), 4);
    }

    // A node of a curve dragged by the tool, then removed by a double click: the curve closes
    // the gap.
    void curveNodeDragAndDoubleClickRemoval()
    {
        NodeFixture f(curve());
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        auto e = std::static_pointer_cast<BezierEntity>(f.entity);
        f.nodeDrag({-10, -10}, {-10, -6});
        DS_Bezier r = BezierObject::prop(e);
        QCOMPARE_POINT(r.getBezierPoint2(0), P(-10, -6));
        QCOMPARE_POINT(r.getBezierPoint1(1), P(-10, -6));
        QCOMPARE(f.undoSteps(), size_t(1));

        f.hover({-10, -6});
        QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.at(-10, -6));
        QCoreApplication::processEvents();
        r = BezierObject::prop(e);
        QCOMPARE(r.count(), 2);
        QCOMPARE_POINT(r.getBezierPoint1(0), P(-30, -10));
        QCOMPARE_POINT(r.getBezierPoint2(0), P(10, -10));
        QCOMPARE_POINT(r.getBezierPoint1(1), P(10, -10));
        QCOMPARE(f.undoSteps(), size_t(2));
    }

    // A double click on a segment's body puts a node there, dividing the segment.
    void curveDoubleClickOnABodyAddsANode()
    {
        NodeFixture f(curve());
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        auto e = std::static_pointer_cast<BezierEntity>(f.entity);
        f.clickHandle({20, 0});
        QCOMPARE(f.edited()->currentNode(), BezierCollision::createId(BezierCollision::Type_Body, 2));
        QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.at(20, 0));
        QCoreApplication::processEvents();
        const DS_Bezier r = BezierObject::prop(e);
        QCOMPARE(r.count(), 4);
        QVERIFY2(near(r.getBezierPoint2(2), P(20, 0), 0.3), qPrintable(text(r.getBezierPoint2(2))));
        QCOMPARE_POINT(r.getBezierPoint1(3), r.getBezierPoint2(2));
        QCOMPARE_POINT(r.getBezierPoint2(3), P(30, 10));
        QCOMPARE(f.undoSteps(), size_t(1));
    }

    // Presses at A, B and C: a straight first segment, then one that leaves B smoothly.
    void bezierToolNodes()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Bezier);
        auto* tool = static_cast<BezierTool*>(DrawToolInteractive::instance()->findTool(Tool_Bezier));
        const PointF2d A(-10, 0), B(0, 10), C(10, 0);
        for (PointF2d p : {A, B, C})
            f.click({p.x, p.y});
        const DS_Bezier& r = tool->record();
        QCOMPARE(r.count(), 2);
        const std::vector<PointF2d> first{A, A, A, B};
        const std::vector<PointF2d> second{B, P(2 * B.x - A.x, 2 * B.y - A.y), C, C};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE_POINT(r.segments[0].points[k], first[size_t(k)]);
            QCOMPARE_POINT(r.segments[1].points[k], second[size_t(k)]);
        }
        QVERIFY(tool->preview()->scene() == f.scene);
        QVERIFY(f.doc->getShapeList().empty());

        QStringList entries;
        answerMenu(1, &entries);
        f.click({10, 0}, Qt::RightButton);
        QCOMPARE(entries, QStringList({"Closed", "Finished", "Cancle"}));
        auto made = std::dynamic_pointer_cast<BezierEntity>(f.only());
        QVERIFY(made);
        QVERIFY(!made->isClosed());
        QCOMPARE(BezierObject::prop(made).count(), 2);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(tool->preview()->scene() == nullptr);
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
    }

    // Dragging at a placed node pulls its tangent: the incoming control point mirrors the mouse.
    void bezierToolTangentDrag()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Bezier);
        auto* tool = static_cast<BezierTool*>(DrawToolInteractive::instance()->findTool(Tool_Bezier));
        f.click({-10, 0});
        f.drag({0, 10}, {4, 12});
        f.click({10, 0});
        const DS_Bezier& r = tool->record();
        QCOMPARE(r.count(), 2);
        QCOMPARE_POINT(r.segments[0].points[2], P(-4, 8));
        QCOMPARE_POINT(r.segments[1].points[1], P(4, 12));
        // Cancel discards the curve.
        answerMenu(2, nullptr);
        f.click({10, 0}, Qt::RightButton);
        QVERIFY(f.doc->getShapeList().empty());
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
    }

    void polylineToolDrawsAClosedPolyline()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Polyline);
        f.click({-10, 0});
        f.click({10, 5});
        // The rubber segment follows the mouse with no button held.
        f.hover({20, 20});
        auto* tool = static_cast<PolylineTool*>(DrawToolInteractive::instance()->findTool(Tool_Polyline));
        const DS_Polyline shown = PolylineObject::prop(std::static_pointer_cast<PolylineEntity>(tool->preview()->sdk_shape()));
        QCOMPARE(shown.count(), 3);
        QCOMPARE_POINT(shown.getPointByIndex(2), P(20, 20));
        answerMenu(0, nullptr);
        f.click({20, 20}, Qt::RightButton);
        auto made = std::dynamic_pointer_cast<PolylineEntity>(f.only());
        QVERIFY(made);
        QVERIFY(made->isClosed());
        const DS_Polyline r = PolylineObject::prop(made);
        QCOMPARE(r.count(), 2);
        QCOMPARE_POINT(r.getPointByIndex(1), P(10, 5));
        QCOMPARE(f.undoSteps(), size_t(1));
    }

    // One node and a right click: no menu, the node is dropped and the tool stays.
    void polylineOfOneNodeAndARightClick()
    {
        ToolFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        choose(Tool_Polyline);
        auto* tool = static_cast<PolylineTool*>(DrawToolInteractive::instance()->findTool(Tool_Polyline));
        f.click({-10, 0});
        QCOMPARE(tool->record().count(), 1);
        bool menuShown = false;
        QTimer::singleShot(0, [&menuShown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        f.click({-10, 0}, Qt::RightButton);
        QCoreApplication::processEvents();
        QVERIFY(!menuShown);
        QCOMPARE(tool->record().count(), 0);
        QVERIFY(tool->preview()->scene() == nullptr);
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Polyline);
        QVERIFY(f.doc->getShapeList().empty());
        // The next press starts a new polyline.
        f.click({5, 5});
        QCOMPARE(tool->record().count(), 1);
        choose(Tool_Pick);
    }

    // Without the editing right neither a drag nor a command changes the shape or the history.
    void noNodeEditWithoutTheEditRight()
    {
        NodeFixture f(polyline({P(0, 0), P(10, 0), P(10, 10)}));
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        std::vector<PermissionItemSetting> rights = defaultPermissionList();
        findItemFromList(rights, PermissionFileEdit)->hasPermision = false;
        const QString user = CUiPropertyObj::getCurrentUser();
        QCOMPARE(CUiPropertyObj::setUserPermission(user, rights), 0);
        QStringList told;
        CMessageBox::setAnswerFunction([&](const QString& text, const QString&, int) {
            told << text;
            return 8;
        });

        f.nodeDrag({10, 0}, {13, 4});
        f.clickHandle({10, 0});
        DrawToolInteractive::instance()->nodeEditAct(NodeEdit_Remove, nullptr);
        DrawToolInteractive::instance()->nodeEditAct(NodeEdit_Seperate, nullptr);
        CMessageBox::setAnswerFunction({});
        QCOMPARE(CUiPropertyObj::setUserPermission(user, defaultPermissionList()), 0);

        const QString refused = CUiPropertyObj::hasNoPermissionString(PermissionFileEdit);
        QCOMPARE(told, QStringList({refused, refused, refused}));
        const DS_Polyline r = PolylineObject::prop(std::static_pointer_cast<PolylineEntity>(f.entity));
        QCOMPARE(r.count(), 3);
        QCOMPARE_POINT(r.getPointByIndex(1), P(10, 0));
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        QCOMPARE(f.undoSteps(), size_t(0));
        QCOMPARE(f.edited()->collision(1002)->item()->pos(), QPointF(10, 0));
    }

    void screenshots()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("NodeEdit_polyline",
                                                 [] {
                                                     return std::make_unique<NodeEditView>(
                                                         polyline({P(-25, -15), P(-10, 15), P(5, -5), P(15, 18), P(28, -12)}),
                                                         1003);
                                                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("NodeEdit_bezier",
                                                 [] { return std::make_unique<NodeEditView>(curve(), 1003); }),
                 QStringList());
    }
};

APP_TEST_MAIN(NodeEditToolsTest)
#include "nodeEditToolsTest.moc"
