// The document scene over a real SDK document: handle drags as one undo step, rebuilds that
// keep objects and order, notices that rebind only the named shapes, editor blocks, the
// selection rules, drawing order, and the canvas rendered by light source.
#include "canvas/ObjectFactory.h"
#include "editor/DocEditorBlock.h"
#include "editor/DocGroupEditorBlock.h"
#include "editorTestSupport.h"
#include "foundation/UserPermission.h"
#include "foundation/tests/appTestMain.h"
#include "widgets/CMessageBox.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

using editor_test::SceneFixture;
using editor_test::line;
using editor_test::rect;

namespace {

bool near(double a, double b, double tol = 1e-3) { return std::fabs(a - b) <= tol; }

QRectF rangeOf(const std::shared_ptr<ShapeEntity>& s) { return QRectF(s->range.x, s->range.y, s->range.width, s->range.height); }

InteractiveObject* objectOf(DocScene& scene, const std::shared_ptr<ShapeEntity>& s)
{
    return DocScene::findObjectByShape(scene.objList(), s).data();
}

// Colours seen in a render of the scene's area.
void coloursIn(const QImage& image, bool& blue, bool& red)
{
    blue = red = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue |= c.blue() > 200 && c.red() < 80 && c.green() < 80;
            red |= c.red() > 200 && c.blue() < 80 && c.green() < 80;
        }
}

// Whether a red line passes within a pixel of a scene point in a grab of the view.
bool redLineAt(DocView& view, double x, double y)
{
    const QImage image = view.viewport()->grab().toImage();
    const QPoint at = view.mapFromScene(QPointF(x, y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(at + QPoint(dx, dy));
            if (c.red() > 200 && c.red() - c.green() > 90 && c.red() - c.blue() > 90)
                return true;
        }
    return false;
}

// Two red rectangles, a left of the origin and b right of it, in a shown view centred on them.
struct TwoShownRects : SceneFixture {
    TwoShownRects()
    {
        view.resize(400, 300);
        view.show();
        shown = QTest::qWaitForWindowExposed(&view);
        add({a, b});
        view.centerOn(0, 0);
    }
    std::shared_ptr<ShapeEntity> a = rect(-10, -5, 8, 6, "a");
    std::shared_ptr<ShapeEntity> b = rect(5, -5, 8, 6, "b");
    bool shown = false;
};

}  // namespace

class DocSceneTest : public QObject {
    Q_OBJECT
private slots:
    // The objects are painted by the scene's layer into a pixmap kept between repaints: a
    // moved, hidden, removed or restored object must show as it is at the next repaint, and
    // the untouched ones must stay.
    void theObjectLayerShowsEveryChangeAtTheNextRepaint()
    {
        TwoShownRects f;
        QVERIFY(f.shown);
        const auto& a = f.a;
        const auto& b = f.b;
        InteractiveObject* oa = objectOf(*f.scene, a);
        InteractiveObject* ob = objectOf(*f.scene, b);
        QVERIFY(oa->layer() == f.scene->objectLayer() && ob->layer() == f.scene->objectLayer());
        QVERIFY(oa->flags() & QGraphicsItem::ItemHasNoContents);
        QVERIFY(redLineAt(f.view, -10, -2) && redLineAt(f.view, 5, -2));

        // A drag of a, committed to the document: it is drawn where it went and not where it was.
        oa->translate(0.0f, 10.0f);
        QVERIFY(near(rangeOf(a).y(), 5));
        QVERIFY(!redLineAt(f.view, -10, -2));
        QVERIFY(redLineAt(f.view, -10, 8));
        QVERIFY(redLineAt(f.view, 5, -2));

        // Undone through the document's notice: back in its place.
        f.doc->undo(1);
        QVERIFY(redLineAt(f.view, -10, -2));
        QVERIFY(!redLineAt(f.view, -10, 8));

        // Hidden, then removed from the scene.
        ob->setItemVisible(false);
        f.scene->updateCollision();
        QVERIFY(!redLineAt(f.view, 5, -2));
        ob->setItemVisible(true);
        f.scene->updateCollision();
        QVERIFY(redLineAt(f.view, 5, -2));
        const QSharedPointer<InteractiveObject> removed = DocScene::findObjectByShape(f.scene->objList(), b);
        f.scene->removeObj({removed});
        QVERIFY(!redLineAt(f.view, 5, -2));
        QVERIFY(redLineAt(f.view, -10, -2));
        QVERIFY(!(removed->flags() & QGraphicsItem::ItemHasNoContents));  // paints itself again
    }

    // The scene indexes its items over a rectangle of its own. A selection's preview dragged
    // past every object drawn so far must not grow it (a grown rectangle made the scene index
    // all its objects anew at every such step of a drag); the objects show where they land,
    // and an object beyond the rectangle is still found and drawn.
    void aDragPastEveryObjectKeepsTheSceneRectangle()
    {
        TwoShownRects f;
        QVERIFY(f.shown);
        QCOMPARE(f.scene->sceneRect(), Scene::canvasExtent());
        const auto& a = f.a;
        const auto& b = f.b;
        QVERIFY(redLineAt(f.view, -10, -2));
        QSignalSpy grown(f.scene, &QGraphicsScene::sceneRectChanged);
        f.scene->setItemsSelected({DocScene::findObjectByShape(f.scene->objList(), a),
                                   DocScene::findObjectByShape(f.scene->objList(), b)},
                                  true);
        f.scene->updateCollision();
        SelectionBoxObjcet* box = f.scene->selectionBoxObj();
        QVERIFY(box != nullptr && box->objects().size() == 2);
        box->beignTransformDrawing();
        QVERIFY(box->previewItem() != nullptr);
        for (int step = 1; step <= 5; ++step) {
            box->collisionControl(kHandleBody, QPointF(0, 0), QPointF(0, -5.0 * step), nullptr);
            // The turn of the event loop in which the scene would take in a grown rectangle.
            QCoreApplication::processEvents();
        }
        QVERIFY(near(box->previewItem()->sceneBoundingRect().top(), -30, 0.5));
        box->endTransformDrawing();
        QCoreApplication::processEvents();
        QCOMPARE(grown.count(), 0);
        QCOMPARE(f.scene->sceneRect(), Scene::canvasExtent());
        QVERIFY(near(rangeOf(a).y(), -30) && near(rangeOf(b).y(), -30));
        QVERIFY(!redLineAt(f.view, -10, -2));
        QVERIFY(redLineAt(f.view, -10, -27));
        QVERIFY(redLineAt(f.view, 5, -27));

        auto far = rect(1500, 1500, 8, 6, "far");
        f.add({far});
        InteractiveObject* farObject = objectOf(*f.scene, far);
        QVERIFY(f.scene->items(QPointF(1504, 1503), Qt::IntersectsItemBoundingRect).contains(farObject));
        QImage image(64, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            f.scene->render(&painter, image.rect(), QRectF(1496, 1497, 16, 10));
        }
        bool blue = false;
        bool red = false;
        coloursIn(image, blue, red);
        QVERIFY(red);
        QCOMPARE(f.scene->sceneRect(), Scene::canvasExtent());
    }

    void handleDragIsOneUndoStepAndUndoRestoresIt()
    {
        SceneFixture f;
        auto s = rect(0, 0, 10, 4);
        f.add({s});
        InteractiveObject* o = objectOf(*f.scene, s);
        QVERIFY(o != nullptr);
        f.scene->setItemsSelected({DocScene::findObjectByShape(f.scene->objList(), s)}, true);
        QVERIFY(s->isSelected());
        QVERIFY(o->collision(Right) != nullptr);  // handles came back with the selection notice

        o->beignTransformDrawing();
        for (double x = 11; x <= 25; x += 2)
            o->collisionControl(Right, QPointF(10, 2), QPointF(x, 2), nullptr);
        QCOMPARE(f.undoSteps(), size_t(0));
        o->endTransformDrawing();
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(near(s->range.width, 25));  // factor 2.5 about the left edge
        QVERIFY(near(s->range.height, 4));
        QVERIFY(near(s->range.x, 0));
        QCOMPARE(objectOf(*f.scene, s), o);
        QVERIFY(near(o->range().width(), 25));
        QVERIFY(near(o->rectVertex().width(), 25));  // the object was rebound by the notice

        f.scene->undo();
        QVERIFY(near(s->range.width, 10));
        QVERIFY(near(o->rectVertex().width(), 10));
        QCOMPARE(objectOf(*f.scene, s), o);
    }

    void rebuildKeepsIdentityAndOrder()
    {
        SceneFixture f;
        auto a = rect(0, 0, 2, 2, "a");
        auto b = rect(5, 0, 2, 2, "b");
        f.add({a, b});
        InteractiveObject* oa = objectOf(*f.scene, a);
        InteractiveObject* ob = objectOf(*f.scene, b);
        QCOMPARE(f.scene->objList().size(), size_t(2));

        auto c = rect(10, 0, 2, 2, "c");
        f.doc->addShape({c});
        QCOMPARE(f.scene->objList().size(), size_t(3));
        QCOMPARE(objectOf(*f.scene, a), oa);
        QCOMPARE(objectOf(*f.scene, b), ob);
        QCOMPARE(f.scene->shapeList(), f.doc->getShapeList());

        f.doc->delShape(ShapeList{a});
        QCOMPARE(f.scene->objList().size(), size_t(2));
        QVERIFY(oa == nullptr || objectOf(*f.scene, a) == nullptr);
        QCOMPARE(objectOf(*f.scene, b), ob);

        // Bottom of the drawing order: c first, b last, in the scene and in the document.
        f.scene->setItemsSelected({DocScene::findObjectByShape(f.scene->objList(), b)}, true);
        QSignalSpy reorder(f.scene, &Scene::signal_shapeReorder);
        f.scene->moveSelectedObjsBottom();
        QCOMPARE(reorder.count(), 1);
        QCOMPARE(f.doc->getShapeList(), ShapeList({c, b}));
        QCOMPARE(f.scene->shapeList(), ShapeList({c, b}));
        QCOMPARE(objectOf(*f.scene, b), ob);
        QCOMPARE(ob->zValue(), 1.0);
        f.scene->moveSelectedObjsBottom();  // already last: nothing
        QCOMPARE(reorder.count(), 1);

        f.doc->undo(1);  // the deletion comes back
        QCOMPARE(f.scene->shapeList(), f.doc->getShapeList());
        QCOMPARE(f.scene->objList().size(), size_t(3));
    }

    void namedNoticesRebindOnlyThoseObjects()
    {
        SceneFixture f;
        auto a = rect(0, 0, 2, 2, "a");
        auto b = rect(5, 0, 2, 2, "b");
        f.add({a, b});
        InteractiveObject* oa = objectOf(*f.scene, a);
        InteractiveObject* ob = objectOf(*f.scene, b);
        a->translate(0, 10);
        b->translate(0, 10);
        f.doc->notifyShapeChanged({a});
        QVERIFY(near(oa->boundingRect().center().y(), 11, 0.01));
        QVERIFY(near(ob->boundingRect().center().y(), 1, 0.01));  // not bound again

        // A notice of another document leaves the scene alone.
        auto other = std::make_shared<QovDoc>();
        b->translate(0, 10);
        other->notifyShapeChanged({b});
        QVERIFY(near(ob->boundingRect().center().y(), 1, 0.01));
    }

    void aGroupBlockIsOneUndoStep()
    {
        SceneFixture f;
        ShapeList shapes;
        for (int i = 0; i < 5; ++i)
            shapes.push_back(rect(i * 5, 0, 2, 2));
        f.add(shapes);
        const InteractiveObjectList objs = f.scene->objList();
        QSignalSpy changed(f.scene, &Scene::signal_doc_changed);
        {
            DocGroupEditorBlock block(f.scene, objs);
            for (auto& o : objs)
                o->translate(1.0f, 0.0f);
            QCOMPARE(changed.count(), 0);
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(near(shapes[4]->range.x, 21));
        f.doc->undo(1);
        for (int i = 0; i < 5; ++i)
            QVERIFY(near(shapes[size_t(i)]->range.x, i * 5));

        changed.clear();
        {
            DocEditorBlock block(f.scene, objs);
            for (auto& o : objs)
                o->translate(1.0f, 0.0f);
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.undoSteps(), size_t(5));

        {
            DocGroupEditorBlock empty(f.scene, {});
        }
        QCOMPARE(f.undoSteps(), size_t(5));
    }

    void rubberBandSelection()
    {
        SceneFixture f;
        auto inside = rect(1, 1, 2, 2, "inside");
        auto flat = line(1, 5, 6, 5);           // height 0, inside
        auto touching = line(0, 8, 4, 8);       // on the band's border, from inside
        auto crossing = rect(8, 1, 5, 2, "crossing");
        auto locked = rect(1, 6, 1, 1, "locked");
        f.add({inside, flat, touching, crossing, locked});
        objectOf(*f.scene, locked)->setLock(true);

        f.scene->selectRectF(QRectF(0, 0, 10, 10));
        QCOMPARE(f.scene->selectedShapeList(), ShapeList({inside, flat, touching}));
        QVERIFY(!crossing->isSelected());
        QVERIFY(!locked->isSelected());
        QVERIFY(f.scene->hasSelectedObj());
        QVERIFY(f.scene->selectionBoxObj() != nullptr);  // several selected: one box

        f.scene->selectRectF(QRectF(50, 50, 1, 1));
        QVERIFY(!f.scene->hasSelectedObj());
        QVERIFY(f.scene->selectionBoxObj() == nullptr);
    }

    void clicksWalkDownAStack()
    {
        SceneFixture f;
        auto bottom = rect(0, 0, 10, 10, "bottom");
        auto middle = rect(1, 1, 8, 8, "middle");
        auto top = rect(2, 2, 6, 6, "top");
        f.add({bottom, middle, top});
        const QPointF p(5, 5);
        const std::shared_ptr<ShapeEntity> expected[4] = {top, middle, bottom, top};
        for (const auto& s : expected) {
            f.scene->selectPointF(p, false);
            QCOMPARE(f.scene->selectedShapeList(), ShapeList({s}));
        }
        f.scene->selectPointF(QPointF(40, 40), true);  // empty canvas clears, extend or not
        QVERIFY(!f.scene->hasSelectedObj());
    }

    void orderAndSizeEdgeCases()
    {
        SceneFixture f;
        auto a = rect(0, 0, 2, 2, "a");
        auto b = rect(4, 0, 2, 2, "b");
        auto c = rect(8, 0, 2, 2, "c");
        auto flat = line(0, 10, 0, 14);
        f.add({a, b, c, flat});
        const InteractiveObjectList objs = f.scene->objList();
        QSignalSpy reorder(f.scene, &Scene::signal_shapeReorder);
        f.scene->setItemsSelected({objs[0], objs[2]}, true);  // a gap between them
        f.scene->moveSelectedObjsTop();
        f.scene->moveSelectedObjsDown();
        f.scene->setItemsSelected({objs[0]}, true);  // already first
        f.scene->moveSelectedObjsUp();
        QCOMPARE(reorder.count(), 0);
        QCOMPARE(f.doc->getShapeList(), ShapeList({a, b, c, flat}));

        // A selection of no width keeps its width and takes the new height.
        f.scene->setItemsSelected({objs[3]}, true);
        f.scene->setSize(QSizeF(5, 8));
        QVERIFY(near(flat->range.width, 0));
        QVERIFY(near(flat->range.height, 8));
    }

    void addingAnObjectEntersANewShape()
    {
        SceneFixture f;
        auto tools = createObject(kShapeRectangle);
        f.scene->addObject(tools, true);
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        QCOMPARE(f.scene->objList().size(), size_t(1));
        QVERIFY(f.scene->objList().front() != tools);  // the scene made its own object
        QCOMPARE(f.scene->selectedObjList(false).size(), size_t(1));
        int light = -1;
        QVERIFY(f.scene->objList().front()->getShapeProp("LightId", light, -1));

        f.scene->removeObj(f.scene->objList());
        QVERIFY(f.scene->objList().empty());
        f.scene->undo();
        QCOMPARE(f.scene->objList().size(), size_t(1));
    }

    void editingNeedsTheFileEditRight()
    {
        SceneFixture f;
        auto s = rect(0, 0, 10, 4);
        f.add({s});
        std::vector<PermissionItemSetting> rights = defaultPermissionList();
        findItemFromList(rights, PermissionFileEdit)->hasPermision = false;
        const QString user = CUiPropertyObj::getCurrentUser();
        QCOMPARE(CUiPropertyObj::setUserPermission(user, rights), 0);
        QStringList told;
        CMessageBox::setAnswerFunction([&told](const QString& text, const QString&, int) {
            told << text;
            return 8;
        });

        InteractiveObject* o = objectOf(*f.scene, s);
        o->beignTransformDrawing();
        o->collisionControl(kHandleBody, QPointF(5, 2), QPointF(9, 2), nullptr);
        o->endTransformDrawing();
        f.scene->removeObj(f.scene->objList());
        QCOMPARE(f.undoSteps(), size_t(0));
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        QVERIFY(near(s->range.x, 0));
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.front(), CUiPropertyObj::hasNoPermissionString(PermissionFileEdit));

        CMessageBox::setAnswerFunction({});
        QCOMPARE(CUiPropertyObj::setUserPermission(user, defaultPermissionList()), 0);
        f.scene->removeObj(f.scene->objList());
        QVERIFY(f.doc->getShapeList().empty());
    }

    void renderedByLightId()
    {
        SceneFixture f;
        auto blue = rect(-20, -10, 15, 15, "blue");
        auto red = rect(5, -10, 15, 15, "red");
        blue->property.set("LightId", 0);
        red->property.set("LightId", 1);
        f.add({blue, red});
        QImage image(400, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        f.scene->render(&painter, QRectF(0, 0, 400, 200), QRectF(-25, -15, 50, 25));
        painter.end();
        bool sawBlue = false, sawRed = false;
        coloursIn(image, sawBlue, sawRed);
        QVERIFY(sawBlue);
        QVERIFY(sawRed);

        // The view as the operator sees it, with one object selected.
        f.scene->setItemsSelected({DocScene::findObjectByShape(f.scene->objList(), red)}, true);
        f.view.resize(640, 400);
        f.view.centerOn(0, 0);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        QDir().mkpath(APP_SCREENS_DIR);
        QVERIFY(f.view.grab().save(QString(APP_SCREENS_DIR) + "/DocView.png"));
    }
};

APP_TEST_MAIN(DocSceneTest)
#include "docSceneTest.moc"
