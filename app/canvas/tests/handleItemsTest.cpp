// Handle items: which ones report collisions and clicks, their pixel or scene sizing, and the
// point-action menu.
#include "canvas/CanvasSceneLink.h"
#include "canvas/handles/ArrowCollisionItem.h"
#include "canvas/handles/BoundrayCollisionItem.h"
#include "canvas/handles/CollisionPathItem.h"
#include "canvas/handles/ControlPointCollisionItem.h"
#include "canvas/handles/RubberCollisionItem.h"
#include "canvas/handles/VertexCollisionItem.h"
#include "foundation/tests/appTestMain.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Handles in this scene find their view through the link interface. There is no document behind
// it, so only handle behaviour that works without one is covered.
class ViewedScene : public QGraphicsScene, public CanvasSceneLink {
public:
    // The negative y scale makes scene y point upwards, and one scene unit covers 4 pixels. The
    // view is a member, so it is destroyed before the QGraphicsScene base it is attached to.
    ViewedScene() { view.setScene(this); view.scale(4, -4); }
    QGraphicsView* linkedView() const override { return const_cast<QGraphicsView*>(&view); }
    std::shared_ptr<QovDoc> linkedDoc() const override { return nullptr; }
    bool mayEditDoc() override { return true; }
    void refreshCollisions() override {}
    void blockSceneSignals(bool) override {}
    QGraphicsView view;
};

// The event goes straight to the item with no position and no hit test. The item must already
// belong to this scene, because QGraphicsScene::sendEvent refuses items of another scene.
void press(QGraphicsScene& scene, QGraphicsItem* item, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(button);
    event.setButtons(button);
    scene.sendEvent(item, &event);
}

}  // namespace

class HandleItemsTest : public QObject {
    Q_OBJECT
private slots:
    void onlyShownEnabledHoveredHandlesCollide()
    {
        ViewedScene scene;
        auto* vertex = new VertexCollisionItem(nullptr, 3, 6, 6);
        // The scene takes ownership of the items added to it, which is why the tests that use one
        // never delete their handles.
        scene.addItem(vertex);
        QVERIFY(!vertex->isVisible());  // owners show them once placed
        // Hovering a hidden handle must not report its id. The hover is set again once the handle
        // is visible, and only then does id 3 appear.
        vertex->setHovered(true);
        QCOMPARE(vertex->collisionId(), -1);
        vertex->setVisible(true);
        vertex->setHovered(true);
        QCOMPARE(vertex->collisionId(), 3);
        vertex->setVisible(false);  // hiding ends the hover
        QVERIFY(!vertex->isHovered());

        auto* outline = new BoundrayCollisionItem(nullptr);
        auto* rubber = new RubberCollisionItem(nullptr);
        // The outline and the rubber band are display only: shown and hovered they still answer
        // -1, and a left press on them emits no signal.
        for (CollisionItem* item : {static_cast<CollisionItem*>(outline), static_cast<CollisionItem*>(rubber)}) {
            scene.addItem(item->item());
            item->item()->setVisible(true);
            item->setHovered(true);
            QCOMPARE(item->collisionId(), -1);
            QSignalSpy clicks(item, &CollisionItem::mouseLeftClicked);
            press(scene, item->item(), Qt::LeftButton);
            QCOMPARE(clicks.count(), 0);
        }
    }

    void clicksReportTheHandleId()
    {
        ViewedScene scene;
        auto* point = new ControlPointCollisionItem(nullptr, 1004);
        scene.addItem(point);
        point->setVisible(true);
        QSignalSpy left(point, &CollisionItem::mouseLeftClicked);
        QSignalSpy right(point, &CollisionItem::mouseRightClicked);
        // Three presses give one left and one right signal, so the middle button is reported by
        // neither. The signal carries the id passed to the constructor.
        press(scene, point, Qt::LeftButton);
        press(scene, point, Qt::RightButton);
        press(scene, point, Qt::MiddleButton);
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.first().at(0).toInt(), 1004);
        QCOMPARE(right.count(), 1);
        QVERIFY(!point->isSelected());  // a click never selects a handle
    }

    void sizesInPixelsOrSceneUnits()
    {
        VertexCollisionItem vertex(nullptr, 0, 5, 5);
        // Half of 5 is cut to 2, so the square covers pixels -2 to 2 with the handle's position in
        // the middle one.
        QCOMPARE(vertex.rect(), QRectF(-2, -2, 5, 5));
        QVERIFY(vertex.flags() & QGraphicsItem::ItemIgnoresTransformations);
        BoundrayCollisionItem outline(nullptr);
        QVERIFY(!(outline.flags() & QGraphicsItem::ItemIgnoresTransformations));
        // The outline keeps scene units and grows with the zoom. Its bounding rectangle is exactly
        // that of the polygon, with no margin.
        outline.setBoundray(QPolygonF({{0, 0}, {10, 0}, {10, 4}}));
        QCOMPARE(outline.boundingRect(), QRectF(0, 0, 10, 4));
        CollisionPathItem path(nullptr, -1);
        path.setPos(1, 1);
        // Moving a path handle must leave its item position alone, so it is still the one set just
        // above.
        path.move(5, 5, true);
        QCOMPARE(path.pos(), QPointF(1, 1));
        ArrowCollisionItem arrow(nullptr);
        arrow.setArrow(QLineF(0, 0, 10, 0), QPointF(10, 0));
        QCOMPARE(arrow.pos(), QPointF(10, 0));
    }

    void pointMenuOffersTheGivenActs()
    {
        ViewedScene scene;
        scene.view.resize(200, 200);
        // The point must be shown in a view before it can offer a menu, so the window has to be
        // exposed first.
        scene.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        auto* point = new ControlPointCollisionItem(nullptr, 1001);
        scene.addItem(point);
        point->setVisible(true);
        QList<int> offered;
        auto answer = [&offered](int act) {
            // actMenu returns only after the menu has closed, so the answer is queued beforehand
            // and runs inside the menu's own event loop. The act is copied, while the list is
            // captured by reference and outlives the call.
            QTimer::singleShot(0, [&offered, act] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr)
                    return;
                for (QAction* a : menu->actions())
                    offered << a->property("act").toInt();
                for (QAction* a : menu->actions())
                    if (a->property("act").toInt() == act)
                        menu->setActiveAction(a);
                // Return triggers the action made active just before, as a user at the keyboard
                // would.
                QTest::keyClick(menu, Qt::Key_Return);
            });
        };
        answer(0);
        QCOMPARE(point->actMenu(0), 0);
        QCOMPARE(offered, QList<int>({0}));
        // The list only grows, so the acts of the first menu would otherwise show up in the second
        // comparison.
        offered.clear();
        answer(4);
        // Act 0 leads both menus, and the mask adds one act for each bit set: 1 | 4 gives 0, 1 and
        // 4.
        QCOMPARE(point->actMenu(1 | 4), 4);
        QCOMPARE(offered, QList<int>({0, 1, 4}));
        ControlPointCollisionItem loose(nullptr, 1);
        QCOMPARE(loose.actMenu(1), 0);  // not shown in a view
    }
};

// QGraphicsView and QMenu are widgets, which Qt allows only while a QApplication exists.
APP_TEST_MAIN(HandleItemsTest)
#include "handleItemsTest.moc"
