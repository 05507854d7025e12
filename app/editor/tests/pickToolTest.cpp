// The pick tool driven by real mouse input on a document view: rubber-band and click
// selection, the handle under the mouse, a click on a frame handle that swaps the handle
// set, body and handle drags that are one undo step each, snapping of a move, and a refused
// drag for a user without the editing right.
#include "canvas/DrawObject.h"
#include "canvas/handles/RubberCollisionItem.h"
#include "editor/tools/PickTool.h"
#include "foundation/UserPermission.h"
#include "foundation/tests/appTestMain.h"
#include "toolTestSupport.h"
#include "widgets/CMessageBox.h"

#include <QMenu>
#include <QTimer>

#include <cmath>

using editor_test::ToolFixture;

namespace {

bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// Pixels are a quarter millimetre: gestures land within a pixel of where they aim.
constexpr double kPixel = 0.3;

// Reads the shape's own range at the moment of the call, so it shows what the document holds and
// not what a drag preview displays.
QRectF rangeOf(const std::shared_ptr<ShapeEntity>& s) { return QRectF(s->range.x, s->range.y, s->range.width, s->range.height); }

// The pointer does not own the object. It stays valid only as long as the scene keeps the object
// in its list.
InteractiveObject* objectOf(DocScene& scene, const std::shared_ptr<ShapeEntity>& s)
{
    return DocScene::findObjectByShape(scene.objList(), s).data();
}

// The scene's selecting and locking calls take shared pointers, hence this second form of the
// lookup.
QSharedPointer<InteractiveObject> sharedOf(DocScene& scene, const std::shared_ptr<ShapeEntity>& s)
{
    return DocScene::findObjectByShape(scene.objList(), s);
}

// Where a handle of the object sits on the canvas.
QPointF handleAt(InteractiveObject* o, int id)
{
    CollisionItem* handle = o->collision(id);
    // A missing handle gives a point far off the canvas, so a hover there or a comparison of
    // positions fails instead of crashing on null.
    return handle != nullptr ? handle->item()->pos() : QPointF(1e6, 1e6);
}

PickTool* pickTool() { return static_cast<PickTool*>(DrawToolInteractive::instance()->findTool(Tool_Pick)); }

// Three rectangles: two side by side near the origin and one apart.
struct PickFixture : ToolFixture {
    // Snapping is a static setting that survives a test, and it would change the distances of
    // plain moves, so each fixture starts with it off. The three shapes are member initialisers
    // and exist before this body adds them.
    PickFixture()
    {
        DrawTool::setSnapGridable(false);
        add({a, b, c});
    }
    std::shared_ptr<ShapeEntity> a = editor_test::rect(0, 0, 10, 6, "a");
    std::shared_ptr<ShapeEntity> b = editor_test::rect(15, 0, 10, 6, "b");
    std::shared_ptr<ShapeEntity> c = editor_test::rect(-30, -30, 5, 5, "c");
};

}  // namespace

class PickToolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        editor_test::connectDocumentNotices();
        DrawTool::initialize();
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    }

    // Runs after every test. The gesture state is static, so one left unfinished would leak into
    // the next test.
    void cleanup() { QCOMPARE(PickTool::pickType(), PickTool::PickNone); }

    void rubberBandSelectsWhatItEncloses()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        // The point is clear of all three rectangles, so no handle is live and the press starts a
        // rubber band instead of a drag.
        f.hover({-5, -5});
        QCOMPARE(DrawTool::dragHandle(), -1);
        QTest::mousePress(f.viewport(), Qt::LeftButton, {}, f.at(-5, -5));
        QCOMPARE(PickTool::pickType(), PickTool::PickRubberBand);
        // From (-5, -5) to (28, 8) the band is 33 by 13. It encloses a (0..10) and b (15..25),
        // while c at -30..-25 stays outside.
        const QPoint mid = f.at(28, 8);
        // Built by hand so that the event reports the left button as held. The release is kept
        // back, which lets the band be examined in mid-gesture.
        QMouseEvent move(QEvent::MouseMove, mid, f.viewport()->mapToGlobal(mid), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(f.viewport(), &move);
        RubberCollisionItem* rubber = pickTool()->rubber();
        QVERIFY(rubber->scene() == f.scene && rubber->isVisible());
        QVERIFY(near(rubber->rect().width(), 33, kPixel) && near(rubber->rect().height(), 13, kPixel));
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, mid);
        QVERIFY(f.a->isSelected() && f.b->isSelected() && !f.c->isSelected());
        QVERIFY(rubber->scene() == nullptr);
        // Selecting is not an edit and must leave no undo step.
        QCOMPARE(f.undoSteps(), size_t(0));
    }

    void aClickSelectsByPointAndControlAdds()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.click({0, 3});  // on a's left edge
        QVERIFY(f.a->isSelected() && !f.b->isSelected());
        // With a selected its body is live, so move off it before the next click.
        f.hover({40, 30});
        // The point (25, 3) is on b's right edge. Control keeps a selected while b joins it.
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::ControlModifier, f.at(25, 3));
        QVERIFY(f.a->isSelected() && f.b->isSelected());
        f.hover({40, 30});
        // A plain click on empty canvas clears the selection.
        f.click({40, 30});
        QVERIFY(!f.a->isSelected() && !f.b->isSelected());
    }

    void bodyDragIsOneUndoStep()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        // Selected directly through the scene, so the test covers the drag alone and does not
        // depend on click selection.
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        f.hover({5, 3});
        QCOMPARE(DrawTool::dragHandle(), kHandleBody);
        QVERIFY(pickTool()->liveObject() == objectOf(*f.scene, f.a));
        f.drag({5, 3}, {15, 13});
        QCOMPARE(f.undoSteps(), size_t(1));
        // The pointer moves by (10, 10), so a's corner goes from (0, 0) to (10, 10), give or take
        // the pixel rounding of the mouse positions.
        QVERIFY2(near(rangeOf(f.a).x(), 10, kPixel) && near(rangeOf(f.a).y(), 10, kPixel),
                 qPrintable(QString("%1, %2").arg(rangeOf(f.a).x()).arg(rangeOf(f.a).y())));
        QVERIFY(near(rangeOf(f.b).x(), 15, 1e-6));
        f.scene->undo();
        // Undo has to restore the old range itself, not move the shape back by a rounded distance,
        // hence the much tighter tolerance.
        QVERIFY(near(rangeOf(f.a).x(), 0, 1e-6) && near(rangeOf(f.a).y(), 0, 1e-6));
    }

    // The body reaches one view pixel beyond the object's range, so its very edge is grabbed.
    void theBodyHasOnePixelOfSlack()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        const int y = f.at(5, 3).y();
        // Starts two pixels to the left and walks right to the first pixel whose canvas x lies
        // beyond 10. Searching avoids relying on how at() rounds a canvas point to a pixel.
        int x = f.at(10, 3).x() - 2;
        while (f.view.mapToScene(QPoint(x, y)).x() <= 10)
            ++x;
        // Works in view pixels, since the test tells neighbouring pixels apart.
        auto hoverPixel = [&f](QPoint v) {
            QMouseEvent move(QEvent::MouseMove, v, f.viewport()->mapToGlobal(v), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(f.viewport(), &move);
        };
        hoverPixel(QPoint(x, y));
        QCOMPARE(DrawTool::dragHandle(), kHandleBody);
        // One pixel further the slack is used up: no handle is live and the cursor is the plain
        // arrow again.
        hoverPixel(QPoint(x + 1, y));
        QCOMPARE(DrawTool::dragHandle(), -1);
        QCOMPARE(f.view.cursor().shape(), Qt::ArrowCursor);
    }

    void selectionBoxDragMovesAllInOneStep()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a), sharedOf(*f.scene, f.b)}, true);
        // The point lies within b, yet with two objects selected the live object has to be the
        // selection box, or the drag would carry b alone.
        f.hover({20, 3});
        QCOMPARE(DrawTool::dragHandle(), kHandleBody);
        QVERIFY(pickTool()->liveObject() == f.scene->selectionBoxObj());
        f.drag({20, 3}, {20, -7});
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(near(rangeOf(f.a).y(), -10, kPixel) && near(rangeOf(f.b).y(), -10, kPixel));
        // The unselected c must stay where it was.
        QVERIFY(near(rangeOf(f.c).y(), -30, 1e-6));
    }

    // While the box is dragged, one preview shows all it carries and follows every step; the
    // objects show none of their own and the document is untouched until the release.
    void selectionBoxDragShowsOnePreviewThatFollowsTheMouse()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a), sharedOf(*f.scene, f.b)}, true);
        f.hover({20, 3});
        SelectionBoxObjcet* box = f.scene->selectionBoxObj();
        QVERIFY(box != nullptr);
        QTest::mousePress(f.viewport(), Qt::LeftButton, {}, f.at(20, 3));
        // The press alone creates the preview, before any move arrives.
        QGraphicsPathItem* preview = box->previewItem();
        QVERIFY(preview != nullptr && preview->scene() == f.scene);
        const QRectF start = preview->sceneBoundingRect();
        // The preview spans both objects, from a's left edge at 0 to b's right edge at 25.
        QVERIFY(near(start.left(), 0, kPixel) && near(start.right(), 25, kPixel));
        for (InteractiveObject* o : {objectOf(*f.scene, f.a), objectOf(*f.scene, f.b)})
            QVERIFY(static_cast<DrawObject*>(o)->previewItem() == nullptr);
        // The pointer goes to (23, -2) and then (26, -7). The preview's offset is measured from
        // its start each time, (3, -5) and then (6, -10), so a step that was lost or added twice
        // would show.
        for (int step = 1; step <= 2; ++step) {
            const QPoint v = f.at(20 + 3 * step, 3 - 5 * step);
            QMouseEvent move(QEvent::MouseMove, v, f.viewport()->mapToGlobal(v), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(f.viewport(), &move);
            const QRectF now = preview->sceneBoundingRect();
            QVERIFY(near(now.left() - start.left(), 3 * step, kPixel));
            QVERIFY(near(now.top() - start.top(), -5 * step, kPixel));
            QVERIFY(near(rangeOf(f.a).y(), 0, 1e-6));
        }
        // Releases where the second step ended, so the document must take over the last offset
        // shown: a lands at (6, -10).
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, f.at(26, -7));
        // The box gives up its preview on release, so the local preview pointer is not used past
        // this point.
        QVERIFY(box->previewItem() == nullptr);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(near(rangeOf(f.a).x(), 6, kPixel) && near(rangeOf(f.a).y(), -10, kPixel));
    }

    void aClickOnAFrameHandleSwapsTheHandleSet()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        InteractiveObject* o = objectOf(*f.scene, f.a);
        QVERIFY(!o->isVertexShifted());
        const QPointF corner = handleAt(o, 0);
        f.hover(corner);
        QCOMPARE(DrawTool::dragHandle(), 0);
        // Press and release at the same spot count as a click, which changes the handle set but
        // neither the size of the shape nor the undo list.
        f.click(corner);
        QVERIFY(o->isVertexShifted());
        QCOMPARE(f.undoSteps(), size_t(0));
        QVERIFY(near(rangeOf(f.a).width(), 10, 1e-6));
        // The rotation handle now stands where the scale handle was.
        f.hover(handleAt(o, 8));
        QCOMPARE(DrawTool::dragHandle(), 8);
    }

    void aFrameHandleDragScalesFromThePressInOneStep()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        InteractiveObject* o = objectOf(*f.scene, f.a);
        // The handle at the corner farthest from the opposite one grows the frame outwards.
        int id = -1;
        QPointF at;
        // Chooses the corner by position, not by number: only the one beyond the centre (5, 3) on
        // both axes qualifies, so the test does not depend on how the handles are numbered.
        for (int i : {0, 2, 4, 6}) {
            const QPointF p = handleAt(o, i);
            if (p.x() > 5 && p.y() > 3) {
                id = i;
                at = p;
            }
        }
        QVERIFY(id >= 0);
        f.hover(at);
        QCOMPARE(DrawTool::dragHandle(), id);
        // Moves along the diagonal by the frame's own size, which should roughly double it to 20
        // by 12. The limits checked below are deliberately loose, as exact edges are the matter of
        // the next test.
        f.drag(at, at + QPointF(10, 6));
        QCOMPARE(f.undoSteps(), size_t(1));
        const QRectF r = rangeOf(f.a);
        QVERIFY2(r.width() > 15 && r.height() > 9, qPrintable(QString("%1 x %2").arg(r.width()).arg(r.height())));
        // The corner opposite the dragged one is the fixed point and stays at the origin.
        QVERIFY(near(r.x(), 0, kPixel) && near(r.y(), 0, kPixel));
    }

    // The frame edge a handle stands for moves by what the pointer moved since the press, even
    // though the handle is drawn a few pixels outside the frame: a small drag is a small change.
    // Corners scale both ways alike, so they are dragged along the frame's diagonal.
    void anEdgeFollowsThePointerFromThePress_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<double>("factor");  // of the frame's size, outwards positive
        // Eight handles with three factors each make 24 rows, every one starting from a fresh
        // fixture.
        for (int id = 0; id <= 7; ++id) {
            QTest::addRow("handle %d, a little outwards", id) << id << 0.05;
            QTest::addRow("handle %d, outwards", id) << id << 0.2;
            QTest::addRow("handle %d, inwards", id) << id << -0.1;
        }
    }
    void anEdgeFollowsThePointerFromThePress()
    {
        QFETCH(int, handle);
        QFETCH(double, factor);
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        InteractiveObject* o = objectOf(*f.scene, f.a);
        const QPointF at = handleAt(o, handle);
        // The rectangle is 0..10 by 0..6; the handle's sides of the frame take the move.
        const int dirX = at.x() > 5.5 ? 1 : at.x() < 4.5 ? -1 : 0;
        const int dirY = at.y() > 3.5 ? 1 : at.y() < 2.5 ? -1 : 0;
        QVERIFY(dirX != 0 || dirY != 0);
        // With factor 0.2 the corner at the far right and bottom moves by (2, 1.2), for a frame of
        // 12 by 7.2. With -0.1 the left edge moves by +1, so it ends at 1 and the width is 9.
        const QPointF move(factor * dirX * 10, factor * dirY * 6);
        f.hover(at);
        QCOMPARE(DrawTool::dragHandle(), handle);
        f.drag(at, at + move);
        const QRectF r = rangeOf(f.a);
        // Each setter moves one side and keeps the opposite one, so the sides the handle does not
        // stand for remain as expected values of the unchanged frame.
        QRectF want(0, 0, 10, 6);
        if (dirX != 0)
            (dirX > 0 ? want.setRight(10 + move.x()) : want.setLeft(move.x()));
        if (dirY != 0)
            (dirY > 0 ? want.setBottom(6 + move.y()) : want.setTop(move.y()));
        const QString got = QString("%1,%2 %3 x %4, want %5,%6 %7 x %8")
                                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height());
        // All four sides are compared, since a check of the size alone would miss a frame that had
        // also shifted.
        QVERIFY2(near(r.left(), want.left(), kPixel) && near(r.right(), want.right(), kPixel) &&
                     near(r.top(), want.top(), kPixel) && near(r.bottom(), want.bottom(), kPixel),
                 qPrintable(got));
    }

    void aSnappedMoveCarriesTheCentreOntoTheGrid()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        DrawTool::setSnapGridable(true);
        // The press is off the centre on purpose: it is the object's centre that has to meet the
        // grid, not the pointer.
        f.hover({4.3, 2.2});
        QCOMPARE(DrawTool::dragHandle(), kHandleBody);
        // The pointer moves by (8, 5.6), which without snapping would take the centre from (5, 3)
        // to (13, 8.6). Snapping brings it to (12, 8).
        f.drag({4.3, 2.2}, {12.3, 7.8});
        // Turned off before the checks that follow, because a failing check returns from the test
        // at once.
        DrawTool::setSnapGridable(false);
        QCOMPARE(f.undoSteps(), size_t(1));
        const QPointF centre = rangeOf(f.a).center();
        // Far tighter than a pixel: a snapped centre must not keep the rounding of the mouse
        // position.
        QVERIFY2(near(centre.x(), 12, 1e-3) && near(centre.y(), 8, 1e-3),
                 qPrintable(QString("%1, %2").arg(centre.x()).arg(centre.y())));
    }

    void lockedOrOnlyObjectsHaveNoLiveHandles()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        auto o = sharedOf(*f.scene, f.a);
        // Locked first and then selected, so the missing handle is due to the lock and not to an
        // absent selection.
        f.scene->lockObjs({o});
        f.scene->setItemsSelected({o}, true);
        f.hover({5, 3});
        QCOMPARE(DrawTool::dragHandle(), -1);
        QVERIFY(pickTool()->liveObject() == nullptr);
        // The same gesture moves an unlocked object in bodyDragIsOneUndoStep. Here it must change
        // nothing.
        f.drag({5, 3}, {15, 13});
        QCOMPARE(f.undoSteps(), size_t(0));
        QVERIFY(near(rangeOf(f.a).x(), 0, 1e-6));
    }

    void aRightClickOpensTheMenuWhereThePressWas()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        // Stays at (-1, -1) if no menu is found, so the position check below fails in that case.
        QPoint shownAt(-1, -1);
        QStringList entries;
        // Armed before the drag because the menu opens during it. The callback runs while the menu
        // is up, notes its position and entries, and closes it so that the gesture can end.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shownAt = menu->pos();
                for (QAction* a : menu->actions())
                    if (!a->isSeparator())
                        entries << a->text();
                menu->close();
            }
        });
        const QPoint press = f.at(-10, -10);
        // Press and release are far apart, which makes it clear that the menu belongs at the press
        // point.
        f.drag({-10, -10}, {20, 20}, {}, Qt::RightButton);
        QCOMPARE(shownAt, f.viewport()->mapToGlobal(press));
        QVERIFY(entries.contains("Cut(Ctrl+X)"));
        // Dismissing the menu changes nothing.
        QVERIFY(f.a->isSelected());
        QCOMPARE(f.undoSteps(), size_t(0));
    }

    void noDragWithoutTheEditRight()
    {
        PickFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.scene->setItemsSelected({sharedOf(*f.scene, f.a)}, true);
        std::vector<PermissionItemSetting> rights = defaultPermissionList();
        // Starts from the default rights and takes away just this one, so nothing else can be the
        // cause of the refusal.
        findItemFromList(rights, PermissionFileEdit)->hasPermision = false;
        const QString user = CUiPropertyObj::getCurrentUser();
        QCOMPARE(CUiPropertyObj::setUserPermission(user, rights), 0);
        QStringList told, titles;
        // Stands in for the dialog, so the test does not wait for a user, and records each
        // message. It refers to local lists and therefore has to be removed before they go out of
        // scope.
        CMessageBox::setAnswerFunction([&](const QString& text, const QString& title, int) {
            told << text;
            titles << title;
            return 8;
        });

        f.hover({5, 3});
        // The body is still live under the mouse without the right. The refusal comes with the
        // drag, not with the hover.
        QCOMPARE(DrawTool::dragHandle(), kHandleBody);
        f.drag({5, 3}, {15, 13});
        CMessageBox::setAnswerFunction({});
        // Rights belong to the user and not to the fixture, so they are put back here, ahead of
        // the checks that might end the test early.
        QCOMPARE(CUiPropertyObj::setUserPermission(user, defaultPermissionList()), 0);

        // Comparing the whole list also proves that the user is told once, although the drag sends
        // several mouse events.
        QCOMPARE(told, QStringList({CUiPropertyObj::hasNoPermissionString(PermissionFileEdit)}));
        // The comparison before this one guarantees an entry, as both lists grow together.
        QCOMPARE(titles.front(), CMessageBox::MSG_STRING_TIP());
        QCOMPARE(f.undoSteps(), size_t(0));
        QVERIFY(near(rangeOf(f.a).x(), 0, 1e-6) && near(rangeOf(f.a).y(), 0, 1e-6));
    }
};

APP_TEST_MAIN(PickToolTest)
#include "pickToolTest.moc"
