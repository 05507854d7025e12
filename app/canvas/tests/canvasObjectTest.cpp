// Canvas objects over a document: handles, drags committed as one undo step, the records of
// the geometric objects, the factory, painting by light id and the marking-order display, and
// the layer that paints them, whatever one object's bounds are.
#include "canvas/CanvasLayerItem.h"
#include "canvas/CanvasSceneLink.h"
#include "canvas/CircleObject.h"
#include "canvas/DrawObject.h"
#include "canvas/HelixObject.h"
#include "foundation/themeResources.h"
#include "canvas/ObjectFactory.h"
#include "canvas/PathObject.h"
#include "canvas/PointObject.h"
#include "canvas/PolygonObject.h"
#include "canvas/RectObject.h"
#include "canvas/SelectionBoxObjcet.h"
#include "canvas/handles/ArrowCollisionItem.h"
#include "canvas/handles/CollisionPathItem.h"
#include "canvas/handles/ControlPointCollisionItem.h"
#include "canvas/handles/PictureCollisionItem.h"
#include "foundation/tests/appTestMain.h"
#include "qovlink/qovDoc.h"
#include "shape/polylineEntity.h"
#include "shape/textEntity.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

namespace {

// A scene that shows a document, as the editor's document scene does.
class LinkedScene : public QGraphicsScene, public CanvasSceneLink {
public:
    // Four view pixels per scene unit, with y pointing up. The handle offset checked in units
    // below depends on this 4.
    LinkedScene() { view.setScene(this); view.scale(4, -4); }
    QGraphicsView* linkedView() const override { return const_cast<QGraphicsView*>(&view); }
    std::shared_ptr<QovDoc> linkedDoc() const override { return doc; }
    bool mayEditDoc() override { return true; }
    // Only counts, so that a drag can be checked for the number of refreshes it asks for.
    void refreshCollisions() override { ++refreshes; }
    void blockSceneSignals(bool block) override { blockSignals(block); }

    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    QGraphicsView view;
    int refreshes = 0;
};

// Builds the logic path together with the frame, so the shape is ready to be shown or added to a
// document.
std::shared_ptr<RectangleEntity> rectangle(double x, double y, double w, double h)
{
    auto r = std::make_shared<RectangleEntity>("r");
    r->setRect(RectF2d(x, y, w, h));
    r->generateLogicPath();
    return r;
}

// A rectangle shape added to the scene's document and shown by a new object in the scene.
QSharedPointer<InteractiveObject> addRect(LinkedScene& scene, double x, double y, double w, double h)
{
    auto entity = rectangle(x, y, w, h);
    scene.doc->addShape(ShapeList{entity});
    QSharedPointer<InteractiveObject> o = createObject(kShapeRectangle);
    scene.addItem(o.data());
    // The object takes the very entity that went into the document, so tests can keep the pointer
    // and read the committed frame from it.
    o->sdk_setShape(entity);
    return o;
}

// Counts the steps that can still be undone: undo(1) after a single edit takes it from 1 back to
// 0. Tests that expect an exact count after adding shapes clear the history first.
size_t undoSteps(const QovDoc& doc) { return doc.actionMgr().undoListSize(); }

}  // namespace

class CanvasObjectTest : public QObject {
    Q_OBJECT
private slots:
    // For five of the six codes the item type is QGraphicsItem::UserType plus the code, as in
    // 65536 + 5 = 65541. Code 3 differs and gives 65536 + 1.
    void factoryMakesTheClassOfEachType()
    {
        QCOMPARE(createObject(3)->type(), 65537);
        QCOMPARE(createObject(5)->type(), 65541);
        QCOMPARE(createObject(6)->type(), 65542);
        QCOMPARE(createObject(16)->type(), 65552);
        QCOMPARE(createObject(19)->type(), 65555);
        QCOMPARE(createObject(20)->type(), 65556);
        // Codes without a canvas class must give a null pointer, which callers have to check for.
        for (int code : {0, 1, 10, 17, 18, 21, 23})
            QVERIFY2(createObject(code).isNull(), qPrintable(QString::number(code)));
        QCOMPARE(SelectionBoxObjcet().type(), 65636);
        auto rect = createObject(5);
        // The factory's object already carries a shape of the matching type, before sdk_setShape()
        // is called.
        QVERIFY(rect->sdk_shape() != nullptr);
        QCOMPARE(int(rect->sdk_shape()->type), 5);
        QVERIFY(!qobject_cast<RectObject*>(rect.data())->objectName().isEmpty());
    }

    // A shape of another kind is refused without an error, and the object keeps the shape it had.
    void setShapeTakesOnlyItsOwnKind()
    {
        auto o = createObject(kShapeRectangle);
        auto mine = o->sdk_shape();
        o->sdk_setShape(std::make_shared<EllipseEntity>("e"));
        QCOMPARE(o->sdk_shape(), mine);

        PathObject path;
        auto text = std::make_shared<PolylineEntity>("a");
        path.sdk_setShape(text);
        path.sdk_setShape(std::make_shared<PointEntity>("b"));
        // Cast to the base pointer because QCOMPARE needs both sides to be of one type.
        QCOMPARE(path.sdk_shape(), std::static_pointer_cast<ShapeEntity>(text));
    }

    // Control points that lie on the edges keep the curve straight, so the corner's box stays 3 by
    // 6; points off the edges could push the range beyond it. The name has to survive the
    // conversion, and a null shape gives null.
    void convertToBezierUsesThirds()
    {
        auto line = std::make_shared<PolylineEntity>("line");
        PathsF2d paths(1);
        paths[0] = PathF2d{{0, 0}, {3, 0}, {3, 6}};
        line->changePaths(paths);
        auto bezier = convertToBezier(line);
        QVERIFY(bezier != nullptr);
        QCOMPARE(bezier->name, std::string("line"));
        bezier->generateLogicPath();
        QVERIFY(std::fabs(bezier->range.width - 3) < 1e-3);
        QVERIFY(std::fabs(bezier->range.height - 6) < 1e-3);
        QVERIFY(convertToBezier(nullptr) == nullptr);
    }

    void typeNumbersCountPerType()
    {
        // The counters are static and shared by the whole program, so without clearing them the
        // first number would depend on what ran before.
        DrawObject::s_typeIdMap.clear();
        QCOMPARE(DrawObject::getTypeID(7), 1);
        QCOMPARE(DrawObject::getTypeID(7), 2);
        // Asking for the name draws the next number itself: after 1 and 2 the name ends in 3.
        QCOMPARE(DrawObject::getTypeNameWithID("Text", 7), QString("Text3"));
        // Another type starts its own count at 1.
        QCOMPARE(DrawObject::getTypeID(8), 1);
    }

    void penColoursByPenId()
    {
        QCOMPARE(penAttriByPenId(1).color, QColor(0, 0, 255));
        QCOMPARE(penAttriByPenId(20).color, QColor(125, 125, 125));
        QCOMPARE(penAttriByPenId(32).color, QColor(0, 0, 0));
        // A negative id still has to give a usable pen, black like id 32.
        QCOMPARE(penAttriByPenId(-1).color, QColor(0, 0, 0));
    }

    // Walks through the handle sets: eight when shown, eight when shifted to rotation and shear,
    // four under the width and height lock, and one badge for a locked object.
    void handlesFollowLockAndWidthHeightLock()
    {
        LinkedScene scene;
        auto o = addRect(scene, 0, 0, 10, 4);
        o->setCollisionState(CollisionState_Shown);
        QCOMPARE(o->collisionMap().size(), size_t(8));
        o->setVertexShifted(true);
        QCOMPARE(o->collisionMap().size(), size_t(8));
        // In the shifted set id 9 is a picture handle.
        QVERIFY(dynamic_cast<PictureCollisionItem*>(o->collision(9)) != nullptr);
        o->setVertexShifted(false);

        o->setWHLock(true);
        o->setCollisionState(CollisionState_Shown);
        // The lock halves the set; id 1 is among the handles that go.
        QCOMPARE(o->collisionMap().size(), size_t(4));
        QVERIFY(o->collision(1) == nullptr);
        o->setVertexShifted(true);
        QCOMPARE(o->collisionMap().size(), size_t(8));  // rotation and shear handles stay

        o->setLock(true);
        // The badge is expected in both states, so a locked object shows it even when its handles
        // are off.
        for (CollisionState state : {CollisionState_None, CollisionState_Shown}) {
            o->setCollisionState(state);
            QCOMPARE(o->collisionMap().size(), size_t(1));
            CollisionItem* badge = o->collision(kHandleLock);
            QVERIFY(badge != nullptr);
            // The centre of the 10 by 4 frame: 10 / 2 and 4 / 2.
            QCOMPARE(badge->logicPos(), QPointF(5, 2));
        }
        QVERIFY(o->isLock());
    }

    void handlesKeepTheirPixelSizeOutsideTheFrame()
    {
        LinkedScene scene;
        auto o = addRect(scene, 0, 0, 10, 4);
        o->setCollisionState(CollisionState_Shown);
        CollisionItem* corner = o->collision(LeftTop);
        QVERIFY(corner->item()->flags() & QGraphicsItem::ItemIgnoresTransformations);
        // The logical position stays on the frame's corner, although the item itself is drawn away
        // from it.
        QCOMPARE(corner->logicPos(), QPointF(0, 0));
        // 8 px outside at a zoom of 4 px per millimetre.
        QVERIFY(std::fabs(corner->item()->pos().x() + 2) < 1e-4);
        // 8 px / 4 px per unit = 2 units, on this axis as on the other.
        QVERIFY(std::fabs(corner->item()->pos().y() + 2) < 1e-4);
        bool ok = false;
        QCOMPARE(o->opposite(LeftTop, &ok), QPointF(10, 4));
        QVERIFY(ok);
        // For an id that names no frame handle the flag is the only sign of failure, so the
        // returned point must not be used without it.
        o->opposite(55, &ok);
        QVERIFY(!ok);
        // Starts from a distinctive shape, so that a call which fails but still overwrites the
        // cursor would be noticed.
        QCursor cursor(Qt::CrossCursor);
        QVERIFY(!o->collisonCursor(-1, cursor));
        QCOMPARE(cursor.shape(), Qt::CrossCursor);
    }

    void aPreviewedDragIsOneUndoStep()
    {
        LinkedScene scene;
        auto o = addRect(scene, 0, 0, 10, 4);
        // Takes the step of adding the rectangle out of the count.
        scene.doc->actionMgr().clearHistory();
        o->setCollisionState(CollisionState_Shown);
        auto entity = o->sdk_shape();

        o->beignTransformDrawing();
        QVERIFY(static_cast<DrawObject*>(o.data())->previewItem() != nullptr);
        // Ten moves that share one start point. Each replaces the one before instead of adding to
        // it, so the last, x = 20, decides: 20 / 10 doubles the width.
        for (double x = 11; x <= 20; x += 1)
            o->collisionControl(Right, QPointF(10, 2), QPointF(x, 2), nullptr);
        // Until the drag ends neither the history nor the entity may change.
        QCOMPARE(undoSteps(*scene.doc), size_t(0));
        QVERIFY(std::fabs(entity->range.width - 10) < 1e-6);  // only previewed
        o->endTransformDrawing();
        QCOMPARE(undoSteps(*scene.doc), size_t(1));
        QVERIFY(static_cast<DrawObject*>(o.data())->previewItem() == nullptr);
        QVERIFY(std::fabs(entity->range.width - 20) < 1e-3);
        QVERIFY(std::fabs(entity->range.x - 0) < 1e-3);  // scaled about the left edge

        scene.doc->undo(1);
        QVERIFY(std::fabs(entity->range.width - 10) < 1e-3);

        // A release without a recorded transform commits nothing.
        o->beignTransformDrawing();
        o->endTransformDrawing();
        // Zero because the undo above removed the drag's step and the empty drag added none.
        QCOMPARE(undoSteps(*scene.doc), size_t(0));
    }

    void handleDragsPickTheirPivotAndAngles()
    {
        LinkedScene scene;
        auto o = addRect(scene, 0, 0, 10, 4);
        o->setCollisionState(CollisionState_Shown);
        o->beignTransformDrawing();
        // The corner opposite is (10, 4), so pulling from (0, 0) to (-10, -4) doubles both sides.
        o->collisionControl(LeftTop, QPointF(0, 0), QPointF(-10, -4), nullptr);
        QCOMPARE(o->transformKind(), int(InteractiveObject::Transform_Scale));
        // Drops the recorded scale, so the next part starts without a transform.
        o->resetTransformDrawing();

        // A null pivot makes rotation and shear do nothing.
        o->beignTransformDrawing();
        // Id 9 is a rotation handle and id 13 a shear handle.
        o->collisionControl(9, QPointF(10, 0), QPointF(12, 3), nullptr);
        o->collisionControl(13, QPointF(5, 0), QPointF(6, 0), nullptr);
        QCOMPARE(o->transformKind(), int(InteractiveObject::Transform_None));

        // angleTo of 300 degrees: -60 on a horizontal shear handle, 60 on a vertical one.
        const QPointF pivot(0, 0);
        const QPointF from(10, 0);
        // QLineF counts angles counter-clockwise with y pointing down, so this is about (5, 8.66).
        const QPointF to = QLineF::fromPolar(10, 300).p2();
        o->collisionControl(13, from, to, const_cast<QPointF*>(&pivot));
        QCOMPARE(o->transformKind(), int(InteractiveObject::Transform_Shear));
        o->endTransformDrawing();
        const size_t before = undoSteps(*scene.doc);
        QVERIFY(before >= 1);
    }

    void rectangleRecords()
    {
        auto entity = rectangle(0, 0, 20, 10);
        DS_Rect record;
        for (auto& c : record.cornerRadius)
            c.x = c.y = 50;
        // The null frame leaves the 20 by 10 frame as it is. The record's 50 becomes 2.5, which is
        // 50 percent of 5, half the shorter side.
        RectObject::setProp(entity, record, nullptr);
        QVERIFY(std::fabs(entity->cornerRadius(0).x - 2.5) < 1e-9);
        // Starts as true, the opposite of the expected value, so a read that leaves it untouched
        // cannot pass.
        bool whLock = true;
        QCOMPARE(entity->property.get("WHLock", whLock), SdkError(0));
        QVERIFY(!whLock);

        // An unchanged apply sends no change notice.
        RectObject o;
        o.sdk_setShape(entity);
        // Comes before the record is applied again, so that changes left over from the first apply
        // do not show in the flags checked below.
        entity->generateLogicPath();
        const DS_Rect same = o.prop();
        // The way back: a radius of 2.5 is read as 50 again, for the y part too.
        QVERIFY(std::fabs(same.cornerRadius[2].y - 50) < 1e-6);
        QVERIFY(!same.whLock);
        RectObject::setProp(entity, same, nullptr);
        QVERIFY(!entity->isChanged() && !entity->isPathChanged());

        // A new frame: size and centre; the lock keeps it square.
        QRectF frame(10, 10, 6, 2);
        DS_Rect locked;
        locked.whLock = true;
        RectObject::setProp(entity, locked, &frame);
        entity->generateLogicPath();
        QVERIFY(std::fabs(entity->range.width - 6) < 1e-6);
        // The longer side wins: a frame of 6 by 2 becomes 6 by 6.
        QVERIFY(std::fabs(entity->range.height - 6) < 1e-6);

        // An empty frame has no side to divide the radius by; the stored 0.5 must still come back
        // as the finite value 50.
        auto flat = rectangle(0, 0, 0, 0);
        flat->setCornerRadius(0, PointF2d(0.5, 0.5));
        RectObject zero;
        zero.sdk_setShape(flat);
        QVERIFY(std::fabs(zero.prop().cornerRadius[0].x - 50) < 1e-6);
    }

    void otherGeometricRecords()
    {
        auto polygon = std::make_shared<PolygonEntity>("p");
        QRectF wide(0, 0, 30, 10);
        DS_Polygon pr;
        pr.sideCount = 5;
        PolygonObject::setProp(polygon, pr, &wide);
        // Half the longer side of the 30 by 10 frame.
        QCOMPARE(polygon->radius(), 15.0);
        QCOMPARE(polygon->sideCount(), uint64_t(5));

        auto spiral = std::make_shared<SpiralEntity>("s");
        // An empty frame is also an output: setProp() writes the 10 by 10 it used instead back
        // into the caller's rectangle.
        QRectF none(4, 4, 0, 0);
        DS_Helix hr;
        hr.minRadius = 8;
        HelixObject::setProp(spiral, hr, &none);
        QCOMPARE(none.size(), QSizeF(10, 10));
        // The 8 asked for is limited to 5, half of the substituted side of 10.
        QCOMPARE(spiral->minRadius, 5.0);

        PointObject point;
        auto empty = std::make_shared<PointEntity>("pt");
        point.sdk_setShape(empty);
        // A point entity without a path reads as 0 instead of failing.
        QCOMPARE(point.prop().x, 0.0);
        DS_Point at{3, 4};
        PointObject::setProp(empty, at);
        // The object follows its entity: the new position shows without setting the shape again.
        QCOMPARE(point.prop().y, 4.0);

        auto ellipse = std::make_shared<EllipseEntity>("e");
        QRectF box(0, 0, 8, 4);
        DS_Circle cr;
        cr.sweepAngle = 90;
        CircleObject::setProp(ellipse, cr, &box);
        // The frame of 8 by 4 gives a horizontal radius of 8 / 2 = 4 and a centre at y = 4 / 2 =
        // 2.
        QCOMPARE(ellipse->radiusX(), 4.0);
        QCOMPARE(ellipse->center().y, 2.0);
        QCOMPARE(ellipse->sweepAngle(), 90.0);
    }

    void applyingARecordIsOneUndoableEdit()
    {
        LinkedScene scene;
        auto o = addRect(scene, 0, 0, 20, 10);
        scene.doc->actionMgr().clearHistory();
        auto entity = o->sdk_shape();
        DS_Rect record;
        // On this 20 by 10 rectangle 40 stands for 40 percent of 5, hence the radius of 2 below.
        record.cornerRadius[1] = {40, 40};
        static_cast<RectObject*>(o.data())->setPropertyApplyToDoc(record, nullptr);
        QCOMPARE(undoSteps(*scene.doc), size_t(1));
        QCOMPARE(o->sdk_shape(), entity);  // the object keeps its entity
        QVERIFY(std::fabs(std::static_pointer_cast<RectangleEntity>(entity)->cornerRadius(1).x - 2) < 1e-9);
        scene.doc->undo(1);
        // Undo restores the square corner in the same entity, so pointers held elsewhere stay
        // valid.
        QCOMPARE(std::static_pointer_cast<RectangleEntity>(entity)->cornerRadius(1).x, 0.0);
    }

    void pointsCannotBeScaledButMoved()
    {
        LinkedScene scene;
        auto entity = std::make_shared<PointEntity>("pt");
        PointObject::setProp(entity, DS_Point{1, 1});
        entity->generateLogicPath();
        scene.doc->addShape(ShapeList{entity});
        auto o = createObject(kShapePoint);
        scene.addItem(o.data());
        o->sdk_setShape(entity);
        scene.doc->actionMgr().clearHistory();
        o->beignTransformDrawing();
        // A point refuses the scale outright: the kind stays None, so ending the drag has nothing
        // to commit.
        o->scale(QPointF(0, 0), 2, 2);
        QCOMPARE(o->transformKind(), int(InteractiveObject::Transform_None));
        o->endTransformDrawing();
        QCOMPARE(undoSteps(*scene.doc), size_t(0));
        o->beignTransformDrawing();
        // From (1, 1) to (3, 1) is a shift of (2, 0), which takes x from 1 to 3.
        o->translate(QPointF(1, 1), QPointF(3, 1));
        o->endTransformDrawing();
        QCOMPARE(undoSteps(*scene.doc), size_t(1));
        QVERIFY(std::fabs(entity->path()[0].x - 3) < 1e-9);
        o->setCollisionState(CollisionState_Shown);
        // One handle instead of the eight of a frame, since there is nothing to scale.
        QCOMPARE(o->collisionMap().size(), size_t(1));
    }

    void selectionBoxDragIsOneUndoStep()
    {
        LinkedScene scene;
        std::vector<QSharedPointer<InteractiveObject>> objs{addRect(scene, 0, 0, 2, 2), addRect(scene, 5, 0, 2, 2),
                                                           addRect(scene, 10, 0, 2, 2)};
        scene.doc->actionMgr().clearHistory();
        SelectionBoxObjcet box;
        scene.addItem(&box);
        // The frame spans the three squares, from x = 0 to 10 + 2 = 12.
        box.setProp(QRectF(0, 0, 12, 2), objs);
        box.setCollisionState(CollisionState_Shown);
        QCOMPARE(box.collisionMap().size(), size_t(8));

        box.beignTransformDrawing();
        // Pulling (12, 2) to (24, 4) scales by 2 about the opposite corner (0, 0), which moves the
        // third square from x = 10 to 20.
        box.collisionControl(RightBottom, QPointF(12, 2), QPointF(24, 4), nullptr);
        box.endTransformDrawing();
        QCOMPARE(undoSteps(*scene.doc), size_t(1));
        // One refresh for the whole drag, not one for each object carried.
        QCOMPARE(scene.refreshes, 1);
        QVERIFY(std::fabs(objs[2]->sdk_shape()->range.x - 20) < 1e-3);
        scene.doc->undo(1);
        // A single undo has to bring back all three squares.
        for (int i = 0; i < 3; ++i)
            QVERIFY(std::fabs(objs[i]->sdk_shape()->range.width - 2) < 1e-3);

        // A shear of the box shears the objects it carries.
        box.setVertexShifted(true);
        const QPointF pivot(6, 0);
        box.beignTransformDrawing();
        // Seen from the pivot (6, 0) the handle goes from (0, 2) to (1, 2), a slant of about 26.6
        // degrees.
        box.collisionControl(13, QPointF(6, 2), QPointF(7, 2), const_cast<QPointF*>(&pivot));
        box.endTransformDrawing();
        QCOMPARE(undoSteps(*scene.doc), size_t(1));
        // addItem() made the scene the owner of the box; removing it hands the local variable back
        // to this function.
        scene.removeItem(&box);
    }

    void paintedBlueOrRedByLightId()
    {
        LinkedScene scene;
        auto blue = addRect(scene, 0, 0, 10, 10);
        // Light 0 is painted blue; the second rectangle leaves the property unset and takes the
        // default, light 1, painted red.
        blue->setShapeProp("LightId", 0, true);
        blue->doRedraw(true);
        auto red = addRect(scene, 20, 0, 10, 10);  // no "LightId": light 1
        QImage image(200, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // 40 by 20 units onto 200 by 100 pixels gives 5 pixels per unit, so each rectangle is 50
        // pixels wide.
        scene.render(&painter, QRectF(0, 0, 200, 100), QRectF(-5, -5, 40, 20));
        // Ends painting before the pixels are read from the image.
        painter.end();
        bool sawBlue = false;
        bool sawRed = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The white background passes neither test, because its red and blue are both 255.
                // The bounds of 200 and 80 leave room for blended edges, and one matching pixel is
                // enough.
                sawBlue |= c.blue() > 200 && c.red() < 80;
                sawRed |= c.red() > 200 && c.blue() < 80;
            }
        QVERIFY(sawBlue);
        QVERIFY(sawRed);
    }

    // One object whose bounds reach far beyond any work area (a drawing imported at its own
    // size) leaves the others drawn by the layer, and so does removing it again.
    void theLayerDrawsTheOthersWhateverOneObjectsBounds_data()
    {
        QTest::addColumn<QRectF>("far");
        QTest::newRow("1e30 wide") << QRectF(-1e29, 0, 1e30, 10);
        QTest::newRow("1e30 high, far below") << QRectF(0, -1e30, 10, 1e30);
        QTest::newRow("1e12 both ways") << QRectF(-5e11, -5e11, 1e12, 1e12);
        QTest::newRow("1e9 away") << QRectF(1e9, 1e9, 10, 10);
    }
    // Counts the painted pixels with the near rectangle alone, then beside the huge one, then
    // alone again.
    void theLayerDrawsTheOthersWhateverOneObjectsBounds()
    {
        QFETCH(QRectF, far);
        LinkedScene scene;
        scene.view.resize(200, 200);
        // A scroll bar that appeared would shrink the viewport and change the pixel count.
        scene.view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scene.view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without a fixed rectangle the scene's extent would grow with the huge object and change
        // what the view can scroll to.
        scene.setSceneRect(-1000, -1000, 2000, 2000);
        auto* layer = new CanvasLayerItem();
        scene.addItem(layer);
        auto near = addRect(scene, -10, -10, 20, 20);
        scene.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.view));
        scene.view.centerOn(0, 0);
        auto drawnPixels = [&] {
            const QImage image = scene.view.viewport()->grab().toImage();
            // The near rectangle covers 80 by 80 pixels in the middle of the 200 by 200 view, so
            // the corner shows background.
            const QRgb background = image.pixel(0, 0);
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    drawn += image.pixel(x, y) != background ? 1 : 0;
            return drawn;
        };
        layer->setObjects({near});
        const int alone = drawnPixels();
        QVERIFY2(alone > 50, qPrintable(QString::number(alone)));
        auto huge = addRect(scene, far.x(), far.y(), far.width(), far.height());
        layer->setObjects({near, huge});
        // At least as many, because the huge object may add pixels of its own inside the view.
        QVERIFY2(drawnPixels() >= alone, qPrintable(QString::number(drawnPixels())));
        layer->setObjects({near});
        // setObjects() replaces the list, so leaving the huge object out has to restore exactly
        // the first count.
        QCOMPARE(drawnPixels(), alone);
    }

    // Loads each picture from the default theme, so a file that is missing, renamed or unreadable
    // is reported by name. The alpha check applies to the .bmp cursors as well.
    void everyPictureTheCanvasNamesExists()
    {
        const QStringList names = {"rotate_lefttop.png", "rotate_righttop.png", "rotate_rightbottom.png",
                                   "rotate_leftbottom.png", "shear_ver.png", "shear_hor.png", "bg-lock.png",
                                   "cursor/cursor_size_1.bmp", "cursor/cursor_size_2.bmp", "cursor/cursor_size_3.bmp",
                                   "cursor/cursor_size_4.bmp", "cursor/cursor_rotate.bmp", "cursor/cursor_lean_ver.bmp",
                                   "cursor/cursor_lean_hor.bmp", "cursor/cursor_move.bmp", "cursor/cursor_edit.png",
                                   "cursor/cursor_point.png", "cursor/cursor_pick.png", "tool_inport.png",
                                   "tool_outport.png", "tool_delay.png", "tool_axis.png"};
        for (const QString& name : names) {
            const QImage picture(ternvale::ThemeDrawingPath(QString(APP_RES_DIR) + "/ui/theme/default/images/" + name));
            QVERIFY2(!picture.isNull(), qPrintable(name));
            QVERIFY2(picture.hasAlphaChannel(), qPrintable(name));  // cursors and handles keep the canvas visible
        }
    }

    void markingOrderDisplay()
    {
        // A static switch for all objects, which is why it is turned off again at the end.
        DrawObject::setPathOrderVisible(true);
        // Two paths, the second starting where the first ends: no jump line.
        auto line = std::make_shared<PolylineEntity>("line");
        PathsF2d paths(2);
        paths[0] = PathF2d{{0, 0}, {5, 0}};
        paths[1] = PathF2d{{5, 0}, {5, 5}};
        line->changePaths(paths);
        line->generateLogicPath();
        PathObject o;
        o.sdk_setShape(line);
        int jumps = 0, arrows = 0, starts = 0;
        // The items come as one mixed list, so they are told apart by class: paths are jump lines,
        // arrows show direction and round handles mark starts.
        for (CollisionItem* item : o.pathOrderItems()) {
            jumps += dynamic_cast<CollisionPathItem*>(item) != nullptr;
            arrows += dynamic_cast<ArrowCollisionItem*>(item) != nullptr;
            starts += dynamic_cast<ControlPointCollisionItem*>(item) != nullptr;
        }
        QCOMPARE(jumps, 0);
        // One arrow and one start marker for each of the two open paths.
        QCOMPARE(arrows, 2);
        QCOMPARE(starts, 2);

        // A closed rectangle: one arrow, no start marker.
        RectObject r;
        r.sdk_setShape(rectangle(0, 0, 4, 4));
        QCOMPARE(r.pathOrderItems().size(), size_t(1));
        DrawObject::setPathOrderVisible(false);
        // The redraw follows the switch; after it the list has to be empty.
        r.forceRedraw(false);
        QVERIFY(r.pathOrderItems().empty());
    }
};

APP_TEST_MAIN(CanvasObjectTest)
#include "canvasObjectTest.moc"
