// Node editing in the canvas model: the editable path records, the Bezier handle ids and the
// handles a curve shows, the control-point coupling of the sharp, smooth and symmetric modes,
// and the polyline and Bezier commands over a document, each one undo step.
#include "canvas/BezierObject.h"
#include "canvas/CanvasSceneLink.h"
#include "canvas/ObjectFactory.h"
#include "canvas/PolylineObject.h"
#include "canvas/handles/BezierCollision.h"
#include "foundation/tests/appTestMain.h"
#include "qovlink/qovDoc.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <cmath>

namespace {

// A scene that shows a document, as the editor's document scene does; it re-binds its
// objects when a command asks, and may refuse edits.
class NodeScene : public QGraphicsScene, public CanvasSceneLink {
public:
    // The view and the document are members and so are ready before this body runs. The view is
    // also destroyed before the scene base it shows.
    NodeScene()
    {
        view.setScene(this);
        view.scale(4, -4);
    }
    QGraphicsView* linkedView() const override { return const_cast<QGraphicsView*>(&view); }
    std::shared_ptr<QovDoc> linkedDoc() const override { return doc; }
    bool mayEditDoc() override
    {
        // The count is kept even when the answer is no, so a test can tell that an edit asked for
        // the right and did not just fail for another reason.
        ++asked;
        return allowed;
    }
    void refreshCollisions() override {}
    void blockSceneSignals(bool block) override { blockSignals(block); }
    // Only the count is kept, the objects are not bound again. A test that goes on using an object
    // after a command calls rebind itself.
    void rereadDocument(const std::vector<QSharedPointer<InteractiveObject>>&) override { ++rereads; }

    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    QGraphicsView view;
    bool allowed = true;
    int asked = 0;
    int rereads = 0;
};

PointF2d P(double x, double y) { return PointF2d(x, y); }

bool near(PointF2d a, PointF2d b, double tol = 1e-6) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

QString text(PointF2d p) { return QString("(%1, %2)").arg(p.x).arg(p.y); }

// Both arguments appear twice in the expansion, so pass expressions without side effects. QVERIFY2
// returns from the enclosing function on failure, which must therefore return void.
#define QCOMPARE_POINT(actual, expected) QVERIFY2(near(actual, expected), qPrintable(text(actual) + " != " + text(expected)))

BezierSegment cubic(PointF2d a, PointF2d c1, PointF2d c2, PointF2d b) { return BezierSegment(3, a, c1, c2, b); }
// The end point sits at the index equal to the degree: slot 1 for a line, slot 2 for a quadratic,
// slot 3 for a cubic. The slots after it are fillers.
BezierSegment line(PointF2d a, PointF2d b) { return BezierSegment(1, a, b, PointF2d(), PointF2d()); }

// Nodes are appended in the order given, and the record stays open with no current node chosen
// here.
DS_Polyline polyline(std::initializer_list<PointF2d> nodes)
{
    DS_Polyline r;
    r.path.type = 1;
    for (PointF2d p : nodes)
        r.push(p);
    return r;
}

std::shared_ptr<PolylineEntity> polylineEntity(std::initializer_list<PointF2d> nodes)
{
    auto e = std::make_shared<PolylineEntity>("poly");
    PolylineObject::setProp(e, polyline(nodes));
    // The path is generated after the record is stored, so that it is built from these nodes and
    // not from an empty record.
    e->generateLogicPath();
    return e;
}

std::shared_ptr<BezierEntity> bezierEntity(std::vector<BezierSegment> segments)
{
    DS_Bezier r;
    r.segments = std::move(segments);
    auto e = std::make_shared<BezierEntity>("curve");
    BezierObject::setProp(e, r);
    // As with the polyline, the record has to be in the entity before its path is generated.
    e->generateLogicPath();
    return e;
}

// The document's shape added as one step, and its object in the scene, node-edited.
template <class Object, class Entity>
QSharedPointer<Object> editedObject(NodeScene& scene, std::shared_ptr<Entity> entity)
{
    scene.doc->addShape(ShapeList{entity});
    // Adding the shape is itself an undo step. Clearing the history afterwards lets the tests
    // count their own commands from zero.
    scene.doc->actionMgr().clearHistory();
    auto o = QSharedPointer<Object>::create();
    // The scene also owns the items it holds, so the shared pointer must go first. Declared after
    // the scene in a test, it does, and the item then leaves the scene in its destructor.
    scene.addItem(o.data());
    o->sdk_setShape(entity);
    o->setEditing(true);
    // Handles are shown last, once the shape and the editing mode that decide which ones exist are
    // both set.
    o->setCollisionState(CollisionState_Shown);
    return o;
}

// Clicking a handle picks it; the handles then show the picked node's control points.
template <class Object>
void pick(Object& o, int id)
{
    // The handle must be on show already. A failed check leaves only this helper, and the calling
    // test carries on.
    QVERIFY2(o.collision(id) != nullptr, qPrintable(QString::number(id)));
    o.on_controlMouseLeftClicked(id);
    QCOMPARE(o.currentNode(), id);
}

// What the editor's scene does on the document's change notice: the object takes its shape again.
template <class Object, class Entity>
void rebind(Object& o, const std::shared_ptr<Entity>& entity)
{
    o.sdk_setShape(entity);
}

// The order of the map is kept, and the expected lists are written in ascending order of id.
std::vector<int> handleIds(const InteractiveObject& o)
{
    std::vector<int> ids;
    for (const auto& entry : o.collisionMap())
        ids.push_back(entry.first);
    return ids;
}

}  // namespace

class NodeEditTest : public QObject {
    Q_OBJECT
private slots:
    void polylineRecordOperations()
    {
        const DS_Polyline five = polyline({P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 0)});
        DS_Polyline a, b;
        // The output record is given a current node and a closed flag on purpose: separation must
        // reset both and not just replace the nodes.
        a.curIndex = 3;
        a.closed = true;
        // The node at the cut goes into both parts: nodes 0 to 2 and nodes 2 to 4, so five nodes
        // become 3 + 3.
        five.seperateByIndex(2, a, b);
        QCOMPARE(a.count(), 3);
        QCOMPARE(b.count(), 3);
        QCOMPARE_POINT(a.getPointByIndex(2), P(2, 0));
        QCOMPARE_POINT(b.getPointByIndex(0), P(2, 0));
        QCOMPARE_POINT(b.getPointByIndex(2), P(4, 0));
        QCOMPARE(a.curIndex, -1);
        QVERIFY(!a.closed);

        DS_Polyline two = polyline({P(0, 0), P(9, 9)});
        // The new node goes behind the index given, so index 0 puts it at position 1.
        two.addPointByIndex(0, P(5, 5));
        QCOMPARE(two.count(), 3);
        QCOMPARE_POINT(two.getPointByIndex(1), P(5, 5));
        two.removePointByIndex(0);
        QCOMPARE_POINT(two.getPointByIndex(0), P(5, 5));

        DS_Polyline empty;
        // Even an empty record yields one path, itself empty, so taking the front of the list is
        // valid.
        QCOMPARE(empty.getPaths().size(), size_t(1));
        QVERIFY(empty.getPaths().front().empty());
        PathsF2d paths(2);
        paths[0] = PathF2d{{0, 0}, {1, 1}, {2, 2}};
        paths[1] = PathF2d{{5, 5}, {6, 6}};
        // Several paths are strung together into one record, 3 + 2 = 5 nodes, and the break
        // between them is not kept.
        empty.setPaths(paths);
        QCOMPARE(empty.count(), 5);

        // The last two numbers of the matrix are the shift: (6, 6) moves by 5 along x to (11, 6).
        empty.postMatrix(Matrix2d(1, 0, 0, 1, 5, 0));
        QCOMPARE_POINT(empty.getPointByIndex(4), P(11, 6));
    }

    void bezierRecordOperations()
    {
        DS_Bezier three;
        three.push(line(P(0, 0), P(1, 0)));
        three.push(line(P(1, 0), P(2, 0)));
        three.push(line(P(2, 0), P(3, 0)));
        DS_Bezier a, b;
        // The index is the number of segments that go into the first part. At 0 and at the count
        // one part is empty, and records filled by an earlier call are emptied again.
        three.seperateByIndex(0, a, b);
        QCOMPARE(a.count(), 0);
        QCOMPARE(b.count(), 3);
        three.seperateByIndex(3, a, b);
        QCOMPARE(a.count(), 3);
        QCOMPARE(b.count(), 0);

        BezierSegment quad(2, P(0, 0), P(5, 5), P(10, 0), PointF2d());
        DS_Bezier q;
        q.push(quad);
        PointF2d p(-1, -1);
        // A quadratic has one control point only. The call reports that by its return value and
        // leaves the caller's point as it was.
        QVERIFY(!q.getBezierCtrl2(0, p));
        QCOMPARE_POINT(p, P(-1, -1));
        QCOMPARE_POINT(q.getBezierPoint2(0), P(10, 0));
        BezierSegment l = line(P(0, 0), P(1, 1));
        // The index names a role, not an array slot. Role 2, the second control point, exists in
        // neither a line nor a quadratic and is refused. Role 3 is the end point, which a
        // quadratic stores in slot 2.
        QVERIFY(!DS_Bezier::setBezier(l, 2, P(7, 7)));
        QVERIFY(!DS_Bezier::setBezier(quad, 2, P(7, 7)));
        QVERIFY(DS_Bezier::setBezier(quad, 3, P(7, 7)));
        QCOMPARE_POINT(quad.points[2], P(7, 7));

        BezierSegment aCb(2, P(0, 0), P(5, 5), P(10, 0), PointF2d());
        // Reversing a quadratic swaps its ends and leaves the single control point. A cubic also
        // has to swap its two control points, or the curve would change its course.
        DS_Bezier::reverseBezier(aCb);
        QCOMPARE_POINT(aCb.points[0], P(10, 0));
        QCOMPARE_POINT(aCb.points[1], P(5, 5));
        QCOMPARE_POINT(aCb.points[2], P(0, 0));
        BezierSegment c = cubic(P(0, 0), P(1, 1), P(2, 2), P(3, 0));
        DS_Bezier::reverseBezier(c);
        QCOMPARE_POINT(c.points[1], P(2, 2));
        QCOMPARE_POINT(c.points[3], P(0, 0));

        // The control points lie at one and two thirds of the way, 9 / 3 = 3 and 6, so the cubic
        // still runs along the straight line.
        const BezierSegment thirds = DS_Bezier::convertToBeizerSegment(P(0, 0), P(9, 0));
        QCOMPARE(thirds.degree, uint64_t(3));
        QCOMPARE_POINT(thirds.points[1], P(3, 0));
        QCOMPARE_POINT(thirds.points[2], P(6, 0));

        DS_Bezier moved;
        moved.push(cubic(P(0, 0), P(1, 1), P(2, 2), P(3, 0)));
        // Control points take the same shift as the nodes: (1, 1) becomes (6, 1). If they stayed
        // behind, the moved curve would be bent out of shape.
        moved.postMatrix(Matrix2d(1, 0, 0, 1, 5, 0));
        QCOMPARE_POINT(moved.segments[0].points[1], P(6, 1));
        QCOMPARE_POINT(moved.segments[0].points[2], P(7, 2));
    }

    // A node inserted on a segment divides it where the curve passes, keeping its course.
    void nodeInsertionKeepsTheCurve()
    {
        DS_Bezier r;
        r.push(cubic(P(0, 0), P(0, 10), P(10, 10), P(10, 0)));
        // The point given is the curve's own at t = 1/2. The midpoints of the control polygon are
        // (0, 5), (5, 10) and (10, 5), those of these are (2.5, 7.5) and (7.5, 7.5), and their
        // middle is (5, 7.5).
        r.addSegementByIndex(0, P(5, 7.5));
        QCOMPARE(r.count(), 2);
        QCOMPARE_POINT(r.getBezierPoint2(0), P(5, 7.5));
        QCOMPARE_POINT(r.getBezierPoint1(1), P(5, 7.5));
        QCOMPARE_POINT(r.getBezierPoint2(1), P(10, 0));
        // The halves of the standard split at t = 1/2.
        QCOMPARE_POINT(r.segments[0].points[1], P(0, 5));
        QCOMPARE_POINT(r.segments[1].points[2], P(10, 5));
    }

    void handleIdsEncodeAndDecode_data()
    {
        // In these rows the nodes, control points and links take two ids per segment, a body takes
        // one. A start node is 1001 + 2 * segment, so segment 2 gives 1005, and a second control
        // point is 300001004 + 2 * segment, giving 300001008.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("id");
        QTest::newRow("start node 0") << 0 << 0 << 1001;
        QTest::newRow("end node 0") << 3 << 0 << 1002;
        QTest::newRow("start node 2") << 0 << 2 << 1005;
        QTest::newRow("body 0") << 4 << 0 << 200001002;
        QTest::newRow("body 7") << 4 << 7 << 200001009;
        QTest::newRow("first control 2") << 1 << 2 << 300001007;
        QTest::newRow("second control 2") << 2 << 2 << 300001008;
        QTest::newRow("start link 0") << 5 << 0 << 500001004;
        QTest::newRow("end link 1") << 6 << 1 << 500001007;
        // This gives 200000997, still below 200001002, where the body ids start, so the two ranges
        // do not overlap.
        QTest::newRow("last segment with an id") << 0 << 99999998 << 2 * 99999998 + 1001;
    }

    void handleIdsEncodeAndDecode()
    {
        QFETCH(int, type);
        QFETCH(int, segment);
        QFETCH(int, id);
        QCOMPARE(BezierCollision::createId(BezierCollision::CollisionType(type), segment), id);
        // The decoder also has to write the type. Starting from the body type makes a missing
        // write show in the rows of another type.
        BezierCollision::CollisionType decoded = BezierCollision::Type_Body;
        QCOMPARE(BezierCollision::index(id, decoded), segment);
        QCOMPARE(int(decoded), type);
    }

    void idsOutOfReach()
    {
        // One segment further than the last row of the table above is refused with -1, as is a
        // type one past the last link type.
        QCOMPARE(BezierCollision::createId(BezierCollision::Type_Node, 99999999), -1);
        QCOMPARE(BezierCollision::createId(BezierCollision::CollisionType(7), 0), -1);
        BezierCollision::CollisionType t = BezierCollision::Type_Node;
        // 1000 is just below the first node id and 700001005 lies above the link ids. Decoding
        // answers -1 for both, as it does for -1 and 0.
        for (int id : {-1, 0, 1000, 700001005})
            QCOMPARE(BezierCollision::index(id, t), -1);
    }

    // Three cubic segments with the middle node current: every node and body, and the control
    // points on both sides of the current node.
    void curveHandlesAroundTheCurrentNode()
    {
        auto entity = bezierEntity({cubic(P(0, 0), P(1, 2), P(2, 2), P(3, 0)), cubic(P(3, 0), P(4, -2), P(5, -2), P(6, 0)),
                                    cubic(P(6, 0), P(7, 2), P(8, 2), P(9, 0))});
        BezierObject o;
        o.sdk_setShape(entity);
        o.setEditing(true);
        o.setCollisionState(CollisionState_Shown);
        // Inner nodes have one handle each, under the id of the segment that starts there. Only
        // the last segment adds its end node, 1002 + 2 * 2 = 1006. With no current node no control
        // point is shown.
        QCOMPARE(handleIds(o), (std::vector<int>{1001, 1003, 1005, 1006, 200001002, 200001003, 200001004}));
        o.on_controlMouseLeftClicked(1003);
        QCOMPARE(o.prop().curIndex, 1);
        // Showing the handles again rebuilds the set for the node just picked. Segments 0 and 1
        // meet there, so the control points and links of both appear, and segment 2 keeps only its
        // nodes and body.
        o.setCollisionState(CollisionState_Shown);
        QCOMPARE(handleIds(o), (std::vector<int>{1001, 1003, 1005, 1006, 200001002, 200001003, 200001004, 300001003,
                                                 300001004, 300001005, 300001006, 500001004, 500001005, 500001006,
                                                 500001007}));
        // The flag is true for the handles of the segment before the current node and false for
        // those of the segment after it.
        QVERIFY(o.collision(300001003)->property("isFirst").toBool());
        QVERIFY(o.collision(300001004)->property("isFirst").toBool());
        QVERIFY(!o.collision(300001005)->property("isFirst").toBool());
        QCOMPARE(o.collision(300001006)->item()->pos(), QPointF(5, -2));
        // Commands by handle: ends remove only, inner nodes also separate, bodies convert.
        QCOMPARE(o.collision(1001)->nodeEditBits(), 2);
        // 10 is 2 + 8: the remove bit of the end nodes and one more bit for separation.
        QCOMPARE(o.collision(1003)->nodeEditBits(), 10);
        QCOMPARE(o.collision(1006)->nodeEditBits(), 2);
        QCOMPARE(o.collision(200001003)->nodeEditBits(), 48);
        // 3968 is the sum of bits 7 to 11, from 128 to 2048, and shares none with the handle bits
        // checked above.
        QCOMPARE(o.nodeEditMask(), 3968);

        // While a tool draws it, the previous segment shows no control points.
        BezierObject drawn;
        drawn.setToolDrawing(true);
        drawn.setEditing(true);
        // This is a copy, so the current node set on it does not reach the entity. The drawing
        // object gets the record directly and has no shape bound.
        DS_Bezier r = BezierObject::prop(entity);
        r.curIndex = 1;
        drawn.showDrawingRecord(r);
        drawn.setCollisionState(CollisionState_Shown);
        QVERIFY(drawn.collision(300001005) != nullptr);
        QVERIFY(drawn.collision(300001003) == nullptr);
        QVERIFY(drawn.collision(300001004) == nullptr);
    }

    void couplingRule_data()
    {
        // The tables use QPointF, which Qt's meta types know without registration, and the tests
        // turn it into PointF2d.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("other");
        // Control point (2, 3) at node (0, 0); the other one starts at (-4, 0), 4 away.
        QTest::newRow("sharp leaves it") << 0 << QPointF(-4, 0);
        // Smooth: 4 from the node on the far side of the line from (2, 3) through it.
        QTest::newRow("smooth keeps its distance, opposite") << 1 << QPointF(-8 / std::sqrt(13.0), -12 / std::sqrt(13.0));
        QTest::newRow("symmetric mirrors it") << 2 << QPointF(-2, -3);
    }

    void couplingRule()
    {
        QFETCH(int, mode);
        QFETCH(QPointF, other);
        PointF2d o(-4, 0);
        // The last argument is read and written: its old distance from the node is what the smooth
        // mode keeps. That is why it starts from a real position and not from zero.
        calcuteControlPoint(P(2, 3), P(0, 0), ControlPointEditMode(mode), o);
        QVERIFY2(near(o, P(other.x(), other.y()), 1e-5), qPrintable(text(o)));
    }

    // Dragging the second control point of a cubic followed by another cubic: the next
    // segment's first control point follows by the mode.
    void controlPointDragCouplesTheNeighbour_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("neighbour");
        QTest::newRow("sharp") << 0 << QPointF(12, 0);
        // The neighbour was at (12, 0), 2 from the node at (10, 0). It turns to the side opposite
        // (3, 4) / 5 and keeps that distance, ending at (8.8, -1.6).
        QTest::newRow("smooth") << 1 << QPointF(10 - 2 * 0.6, -2 * 0.8);
        // The whole offset (3, 4) is mirrored through the node: (10 - 3, 0 - 4) = (7, -4).
        QTest::newRow("symmetric") << 2 << QPointF(7, -4);
    }

    void controlPointDragCouplesTheNeighbour()
    {
        QFETCH(int, mode);
        QFETCH(QPointF, neighbour);
        auto entity = bezierEntity({cubic(P(0, 0), P(0, 5), P(8, 0), P(10, 0)), cubic(P(10, 0), P(12, 0), P(20, 5), P(20, 0))});
        BezierObject o;
        o.sdk_setShape(entity);
        o.setEditing(true);
        o.setCollisionState(CollisionState_Shown);
        // Control point handles exist only around the current node. Node 0 is picked and the
        // handles are shown again first, otherwise the second control point could not be picked.
        pick(o, 1001);
        o.setCollisionState(CollisionState_Shown);
        const int secondControl = BezierCollision::createId(BezierCollision::Type_Ctrl2, 0);
        pick(o, secondControl);
        o.setControlPointMode(ControlPointEditMode(mode));
        // From (8, 0) to (13, 4): 3 from the node along (3, 4) / 5.
        o.customCollisionControl(secondControl, QPointF(8, 0), QPointF(13, 4), nullptr);
        // The result is read from the entity, not from the object: the drag writes through to the
        // shape, here even without a scene around the object.
        const DS_Bezier r = BezierObject::prop(entity);
        QCOMPARE_POINT(r.segments[0].points[2], P(13, 4));
        QVERIFY2(near(r.segments[1].points[1], P(neighbour.x(), neighbour.y()), 1e-5), qPrintable(text(r.segments[1].points[1])));
        // The nodes stay.
        QCOMPARE_POINT(r.segments[0].points[3], P(10, 0));
        QCOMPARE_POINT(r.segments[1].points[0], P(10, 0));
    }

    void smoothDragNextToALineMovesNothing()
    {
        auto entity = bezierEntity({cubic(P(0, 0), P(0, 5), P(8, 0), P(10, 0)), line(P(10, 0), P(20, 0))});
        BezierObject o;
        o.sdk_setShape(entity);
        o.setEditing(true);
        o.setCollisionState(CollisionState_Shown);
        pick(o, 1001);
        o.setCollisionState(CollisionState_Shown);
        const int secondControl = BezierCollision::createId(BezierCollision::Type_Ctrl2, 0);
        pick(o, secondControl);
        // The line behind the node has no control point that could turn along, so the smooth drag
        // is turned down as a whole and the dragged point stays at (8, 0).
        o.setControlPointMode(ControlPoint_Smooth);
        o.customCollisionControl(secondControl, QPointF(8, 0), QPointF(13, 4), nullptr);
        QCOMPARE_POINT(BezierObject::prop(entity).segments[0].points[2], P(8, 0));
    }

    // A node between two cubics: sharp moves both stored copies of the node only; smooth and
    // symmetric take the control points hanging on it along.
    void nodeDragByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("controlsFollow");
        QTest::newRow("sharp") << 0 << false;
        QTest::newRow("smooth") << 1 << true;
        QTest::newRow("symmetric") << 2 << true;
    }

    void nodeDragByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, controlsFollow);
        auto entity = bezierEntity({cubic(P(0, 0), P(0, 5), P(8, 0), P(10, 0)), cubic(P(10, 0), P(12, 0), P(20, 5), P(20, 0))});
        BezierObject o;
        o.sdk_setShape(entity);
        o.setEditing(true);
        o.setCollisionState(CollisionState_Shown);
        o.setControlPointMode(ControlPointEditMode(mode));
        // Id 1003 is the start of segment 1, the same place as the end of segment 0. Both copies
        // have to move together or the curve would come apart at the node.
        o.customCollisionControl(1003, QPointF(10, 0), QPointF(11, 2), nullptr);
        const DS_Bezier r = BezierObject::prop(entity);
        QCOMPARE_POINT(r.segments[0].points[3], P(11, 2));
        QCOMPARE_POINT(r.segments[1].points[0], P(11, 2));
        // The node moved by (1, 2), and so do the control points on either side of it: (8, 0)
        // becomes (9, 2) and (12, 0) becomes (13, 2).
        QCOMPARE_POINT(r.segments[0].points[2], controlsFollow ? P(9, 2) : P(8, 0));
        QCOMPARE_POINT(r.segments[1].points[1], controlsFollow ? P(13, 2) : P(12, 0));
    }

    void bezierSegmentConversions()
    {
        NodeScene scene;
        auto entity = bezierEntity({line(P(0, 0), P(9, 0)), cubic(P(9, 0), P(10, 3), P(12, 3), P(13, 0))});
        auto o = editedObject<BezierObject>(scene, entity);
        const int body0 = BezierCollision::createId(BezierCollision::Type_Body, 0);
        const int body1 = BezierCollision::createId(BezierCollision::Type_Body, 1);
        // 96 is 32 + 64, while the cubic body in the handle test answered 48, which is 16 + 32.
        // What a body offers depends on the degree of its segment.
        QCOMPARE(o->collision(body0)->nodeEditBits(), 96);

        pick(*o, body0);
        // The line from (0, 0) to (9, 0) becomes a cubic with its first control point a third of
        // the way along, and the conversion makes one undo step.
        o->nodeEditAct(NodeEdit_ToBezier, nullptr);
        QCOMPARE(BezierObject::prop(entity).segments[0].degree, uint64_t(3));
        QCOMPARE_POINT(BezierObject::prop(entity).segments[0].points[1], P(3, 0));
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 1ul);

        o->nodeEditAct(NodeEdit_ToLine, nullptr);
        QCOMPARE(BezierObject::prop(entity).segments[0].degree, uint64_t(1));
        // An arc made from a line puts its one control point halfway, 9 / 2 = 4.5, so the shape
        // still looks straight until the point is dragged.
        o->nodeEditAct(NodeEdit_ToArc, nullptr);
        QCOMPARE(BezierObject::prop(entity).segments[0].degree, uint64_t(2));
        QCOMPARE_POINT(BezierObject::prop(entity).segments[0].points[1], P(4.5, 0));
        // The step count is compared before and after, because a command that does nothing must
        // not leave an empty step to undo.
        const unsigned long steps = scene.doc->actionMgr().undoListSize();
        o->nodeEditAct(NodeEdit_ToArc, nullptr);  // already an arc
        o->nodeEditAct(NodeEdit_ToBezier, nullptr);  // only lines become cubics
        QCOMPARE(scene.doc->actionMgr().undoListSize(), steps);

        pick(*o, body1);
        o->nodeEditAct(NodeEdit_ToArc, nullptr);
        const BezierSegment arc = BezierObject::prop(entity).segments[1];
        QCOMPARE(arc.degree, uint64_t(2));
        // A cubic turned into an arc keeps its first control point and drops the second. The end
        // point moves from slot 3 to slot 2.
        QCOMPARE_POINT(arc.points[1], P(10, 3));
        QCOMPARE_POINT(arc.points[2], P(13, 0));
    }

    // Removing an inner node joins its neighbours into one segment: the curve stays in one piece.
    void removingAnInnerNodeJoinsItsNeighbours()
    {
        NodeScene scene;
        auto entity = bezierEntity({line(P(0, 0), P(5, 0)), cubic(P(5, 0), P(6, 4), P(9, 4), P(10, 0)),
                                    cubic(P(10, 0), P(11, -4), P(14, -4), P(15, 0))});
        auto o = editedObject<BezierObject>(scene, entity);
        // Node 2 is at (10, 0), where segments 1 and 2 meet. The joined segment keeps the outer
        // control point of either side, (6, 4) and (14, -4), and the two at the removed node go.
        pick(*o, BezierCollision::createId(BezierCollision::Type_Node, 2));
        o->nodeEditAct(NodeEdit_Remove, nullptr);
        DS_Bezier r = BezierObject::prop(entity);
        QCOMPARE(r.count(), 2);
        QCOMPARE_POINT(r.getBezierPoint1(0), P(0, 0));
        QCOMPARE_POINT(r.getBezierPoint2(0), P(5, 0));
        QCOMPARE_POINT(r.getBezierPoint1(1), P(5, 0));
        QCOMPARE(r.segments[1].degree, uint64_t(3));
        QCOMPARE_POINT(r.segments[1].points[1], P(6, 4));
        QCOMPARE_POINT(r.segments[1].points[2], P(14, -4));
        QCOMPARE_POINT(r.getBezierPoint2(1), P(15, 0));
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 1ul);

        // The ends take their segment along.
        rebind(*o, entity);
        pick(*o, BezierCollision::createId(BezierCollision::Type_EndNode, 1));
        o->nodeEditAct(NodeEdit_Remove, nullptr);
        r = BezierObject::prop(entity);
        QCOMPARE(r.count(), 1);
        QCOMPARE_POINT(r.getBezierPoint2(0), P(5, 0));
        rebind(*o, entity);
        pick(*o, 1001);
        o->nodeEditAct(NodeEdit_Remove, nullptr);
        // Removing the start node of the last remaining segment leaves an empty record, while the
        // shape itself stays usable: it can be bound again and has no handles.
        QCOMPARE(BezierObject::prop(entity).count(), 0);
        rebind(*o, entity);
        QVERIFY(o->collisionMap().empty());
        scene.doc->undo(1);
        QCOMPARE(BezierObject::prop(entity).count(), 1);
    }

    void reverseAndSeparateCurve()
    {
        NodeScene scene;
        auto entity = bezierEntity({cubic(P(0, 0), P(1, 1), P(2, 1), P(3, 0)), cubic(P(3, 0), P(4, -1), P(5, -1), P(6, 0)),
                                    line(P(6, 0), P(9, 0))});
        auto o = editedObject<BezierObject>(scene, entity);
        // Reverse concerns the whole curve and works with no handle picked. The order of the
        // segments changes and each one is turned, so the old first segment is now the last and
        // begins its control points with (2, 1).
        o->nodeEditAct(NodeEdit_Reverse, nullptr);
        DS_Bezier r = BezierObject::prop(entity);
        QCOMPARE_POINT(r.getBezierPoint1(0), P(9, 0));
        QCOMPARE_POINT(r.segments[2].points[1], P(2, 1));
        QCOMPARE_POINT(r.getBezierPoint2(2), P(0, 0));
        scene.doc->undo(1);
        // Undo changes the entity only, and the object needs the shape again before a handle of
        // the restored curve is picked.
        rebind(*o, entity);

        pick(*o, 1003);
        // The cut is at node 1, (3, 0). The original keeps the segment before it, and the two
        // after it go into a new shape that also starts at (3, 0).
        o->nodeEditAct(NodeEdit_Seperate, nullptr);
        QCOMPARE(scene.doc->getShapeList().size(), size_t(2));
        QCOMPARE(BezierObject::prop(entity).count(), 1);
        auto part = std::dynamic_pointer_cast<BezierEntity>(scene.doc->getShapeList().at(1));
        QVERIFY(part);
        QCOMPARE(BezierObject::prop(part).count(), 2);
        QCOMPARE_POINT(BezierObject::prop(part).getBezierPoint1(0), P(3, 0));
        // The document has gained a shape, so the command asks the scene once to read it again.
        QCOMPARE(scene.rereads, 1);
        // One step takes both back.
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 1ul);
        scene.doc->undo(1);
        QCOMPARE(scene.doc->getShapeList().size(), size_t(1));
        QCOMPARE(BezierObject::prop(entity).count(), 3);
    }

    void polylineHandles()
    {
        NodeScene scene;
        auto entity = polylineEntity({P(0, 0), P(10, 0), P(10, 10), P(0, 10)});
        auto o = editedObject<PolylineObject>(scene, entity);
        // Four nodes count up from 1001 and their three segments from 100001000, one id each,
        // unlike the curve with two per segment.
        QCOMPARE(handleIds(*o), (std::vector<int>{1001, 1002, 1003, 1004, 100001000, 100001001, 100001002}));
        QCOMPARE(o->collision(1001)->nodeEditBits(), 2);
        QCOMPARE(o->collision(1002)->nodeEditBits(), 10);
        QCOMPARE(o->collision(1004)->nodeEditBits(), 2);
        // 97 is 1 + 32 + 64: the two conversions of a straight curve segment, and one more bit for
        // adding a node.
        QCOMPARE(o->collision(100001001)->nodeEditBits(), 97);
        // The first node has a colour of its own, which shows where the polyline begins.
        QCOMPARE(o->collision(1001)->colorB(), QColor(Qt::white));
        QCOMPARE(o->collision(1003)->colorB(), QColor(Qt::green));
        QCOMPARE(o->collision(1003)->item()->pos(), QPointF(10, 10));

        // The segment handle moves both its nodes; the drag alone is no document step.
        o->customCollisionControl(100001001, QPointF(5, 5), QPointF(7, 8), nullptr);
        const DS_Polyline r = PolylineObject::prop(entity);
        QCOMPARE_POINT(r.getPointByIndex(1), P(12, 3));
        QCOMPARE_POINT(r.getPointByIndex(2), P(12, 13));
        QCOMPARE_POINT(r.getPointByIndex(3), P(0, 10));
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 0ul);

        // Closed: no handle on the closing segment.
        o->nodeEditAct(NodeEdit_Closed, nullptr);
        rebind(*o, entity);
        QVERIFY(entity->isClosed());
        QVERIFY(o->collision(100001002) != nullptr);
        // This is the id the closing segment from the last node to the first would have.
        QVERIFY(o->collision(100001003) == nullptr);
    }

    // One node: only remove; removing it leaves no node and no handle.
    void polylineOfOneNode()
    {
        NodeScene scene;
        auto entity = polylineEntity({P(3, 3)});
        auto o = editedObject<PolylineObject>(scene, entity);
        QCOMPARE(handleIds(*o), std::vector<int>{1001});
        // The single node is first and last at once, and there is nothing to separate, so remove
        // is the only bit.
        QCOMPARE(o->collision(1001)->nodeEditBits(), 2);
        pick(*o, 1001);
        o->nodeEditAct(NodeEdit_Remove, nullptr);
        rebind(*o, entity);
        QCOMPARE(PolylineObject::prop(entity).count(), 0);
        QVERIFY(o->collisionMap().empty());
    }

    void polylineCommands()
    {
        NodeScene scene;
        auto entity = polylineEntity({P(0, 0), P(10, 0), P(10, 10)});
        auto o = editedObject<PolylineObject>(scene, entity);
        // Segment 0 runs from (0, 0) to (10, 0), and the added node goes into its middle, (5, 0).
        pick(*o, 100001000);
        o->nodeEditAct(NodeEdit_Add, nullptr);
        QCOMPARE(PolylineObject::prop(entity).count(), 4);
        QCOMPARE_POINT(PolylineObject::prop(entity).getPointByIndex(1), P(5, 0));
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 1ul);
        rebind(*o, entity);

        o->nodeEditAct(NodeEdit_Reverse, nullptr);
        rebind(*o, entity);
        QCOMPARE_POINT(PolylineObject::prop(entity).getPointByIndex(0), P(10, 10));
        // Reversing changes the order of the nodes but must not close the polyline.
        QVERIFY(!PolylineObject::prop(entity).closed);

        // A command the handle does not offer changes nothing.
        o->nodeEditAct(NodeEdit_Remove, nullptr);
        o->nodeEditAct(NodeEdit_Fusion, nullptr);
        // Two commands combined in one call are not carried out one after the other: the call does
        // nothing. The history still holds just the addition and the reversal.
        o->nodeEditAct(NodeEdit_Add | NodeEdit_Remove, nullptr);
        QCOMPARE(PolylineObject::prop(entity).count(), 4);
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 2ul);

        // The two undo calls take back the reversal and then the addition, which leaves the three
        // nodes of the start.
        scene.doc->undo(1);
        scene.doc->undo(1);
        QCOMPARE(PolylineObject::prop(entity).count(), 3);
    }

    void polylineSeparation()
    {
        NodeScene scene;
        auto entity = polylineEntity({P(0, 0), P(1, 0), P(2, 0), P(3, 0)});
        auto o = editedObject<PolylineObject>(scene, entity);
        // Id 1002 is node 1. The polyline keeps nodes 0 and 1, the new shape takes nodes 1 to 3,
        // so four nodes become 2 + 3 with the cut point in both.
        pick(*o, 1002);
        o->nodeEditAct(NodeEdit_Seperate, nullptr);
        const ShapeList shapes = scene.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(2));
        QCOMPARE(PolylineObject::prop(entity).count(), 2);
        // The separated part is added behind the original in the document, hence the second place
        // in the list.
        const DS_Polyline rest = PolylineObject::prop(std::dynamic_pointer_cast<PolylineEntity>(shapes.at(1)));
        QCOMPARE(rest.count(), 3);
        QCOMPARE_POINT(rest.getPointByIndex(0), P(1, 0));
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 1ul);
        scene.doc->undo(1);
        QCOMPARE(scene.doc->getShapeList().size(), size_t(1));
        QCOMPARE(PolylineObject::prop(entity).count(), 4);
    }

    // Convert to arc replaces the polyline by a curve whose chosen segment has degree 2,
    // keeping its pen; one undo brings the polyline back.
    void polylineSegmentToArc()
    {
        NodeScene scene;
        auto entity = polylineEntity({P(0, 0), P(4, 0), P(8, 0), P(8, 4)});
        entity->penNo = 7;
        auto o = editedObject<PolylineObject>(scene, entity);
        // The id is that of segment 1, from (4, 0) to (8, 0). Its arc control point lands in the
        // middle at (6, 0), and the neighbours stay lines.
        pick(*o, 100001001);
        o->nodeEditAct(NodeEdit_ToArc, nullptr);
        QCOMPARE(scene.doc->getShapeList().size(), size_t(1));
        auto curve = std::dynamic_pointer_cast<BezierEntity>(scene.doc->getShapeList().at(0));
        QVERIFY(curve);
        QCOMPARE(curve->penNo, uint8_t(7));
        const DS_Bezier r = BezierObject::prop(curve);
        QCOMPARE(r.count(), 3);
        QCOMPARE(r.segments[0].degree, uint64_t(1));
        QCOMPARE(r.segments[1].degree, uint64_t(2));
        QCOMPARE_POINT(r.segments[1].points[1], P(6, 0));
        QCOMPARE(r.segments[2].degree, uint64_t(1));
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 1ul);
        scene.doc->undo(1);
        QCOMPARE(scene.doc->getShapeList().size(), size_t(1));
        // The pointers are compared, not the contents: undo must bring back the very same entity,
        // not an equal copy of it.
        QVERIFY(scene.doc->getShapeList().at(0) == entity);
    }

    void conversionFactory()
    {
        int node = 1;
        // The node index chooses the one segment that gets the requested degree, so with 1 the
        // first segment remains a line.
        auto b = polylineConvertToBezier(polyline({P(0, 0), P(3, 0), P(6, 0)}), "n", 3, &node);
        QVERIFY(b);
        const DS_Bezier r = BezierObject::prop(b);
        QCOMPARE(r.segments[0].degree, uint64_t(1));
        QCOMPARE(r.segments[1].degree, uint64_t(3));
        QVERIFY(near(r.segments[1].points[1], P(5, 0), 1e-5));
        QVERIFY(near(r.segments[1].points[2], P(4, 0), 1e-5));
        // A record without nodes has no segment to convert, and the result is null. Callers have
        // to check it.
        QVERIFY(!polylineConvertToBezier(DS_Polyline(), "n", 2, nullptr));
        // Graphics item types of an application start at QGraphicsItem::UserType. The distinct
        // numbers show that the factory built the right class for each kind.
        QCOMPARE(createObject(kShapeBezier)->type(), QGraphicsItem::UserType + 2);
        QCOMPARE(createObject(kShapePolyline)->type(), QGraphicsItem::UserType + 4);
    }

    // Without the editing right a command and a drag leave the shape and the history as they were.
    void refusedEditsChangeNothing()
    {
        NodeScene scene;
        auto entity = polylineEntity({P(0, 0), P(10, 0), P(10, 10)});
        auto o = editedObject<PolylineObject>(scene, entity);
        scene.allowed = false;
        // Picking needs no editing right, since it only changes the selection inside the object.
        pick(*o, 1002);
        o->nodeEditAct(NodeEdit_Remove, nullptr);
        o->nodeEditAct(NodeEdit_Seperate, nullptr);
        o->beginEdit();
        o->customCollisionControl(1002, QPointF(10, 0), QPointF(15, 5), nullptr);
        o->endEdit();
        // The two commands and the drag each have to ask. The bound is a minimum, because one edit
        // may ask more than once.
        QVERIFY(scene.asked >= 3);
        const DS_Polyline r = PolylineObject::prop(entity);
        QCOMPARE(r.count(), 3);
        QCOMPARE_POINT(r.getPointByIndex(1), P(10, 0));
        // The object holds a record of its own besides the entity. A refused drag must leave that
        // copy and the handle's position in place too, or the display would no longer match the
        // document.
        QCOMPARE(o->prop().count(), 3);
        QCOMPARE(o->collision(1002)->item()->pos(), QPointF(10, 0));
        QCOMPARE(scene.doc->getShapeList().size(), size_t(1));
        QCOMPARE(scene.doc->actionMgr().undoListSize(), 0ul);
    }

    void editingFlags()
    {
        NodeScene scene;
        auto entity = polylineEntity({P(0, 0), P(10, 0)});
        scene.doc->addShape(ShapeList{entity});
        PolylineObject o;
        scene.addItem(&o);
        o.sdk_setShape(entity);
        o.setCollisionState(CollisionState_Shown);
        // Shown but not node-edited, the object has another set of handles. It is kept here to
        // check that refusing and ending the editing both lead back to it.
        const std::vector<int> frame = handleIds(o);
        o.setEditable(false);
        // An object that is not editable ignores this request, and its handles stay as they were.
        o.setEditing(true);
        QVERIFY(!o.isEditing());
        QCOMPARE(handleIds(o), frame);
        o.setEditable(true);
        o.setEditing(true);
        QVERIFY(o.collision(1001) != nullptr);
        pick(o, 1001);
        // The pointer argument carries a small number and no address, so it must not be
        // dereferenced.
        o.nodeEditAct(NodeEdit_Smooth, reinterpret_cast<void*>(0x1));
        QCOMPARE(o.controlPointMode(), ControlPoint_Smooth);
        // Leaving node editing drops the current node and puts the mode back to sharp, so a later
        // session does not begin with leftovers of this one.
        o.setEditing(false);
        QCOMPARE(o.currentNode(), -1);
        QCOMPARE(o.controlPointMode(), ControlPoint_Sharp);
        QCOMPARE(handleIds(o), frame);
        // The object lives on the stack, while a scene deletes the items it still holds. Taking it
        // out leaves this function as its only owner.
        scene.removeItem(&o);
    }
};

// The scenes here own a QGraphicsView, a widget, so these tests need a running application as
// well.
APP_TEST_MAIN(NodeEditTest)
#include "nodeEditTest.moc"
