// Bezier objects.
#include "BezierObject.h"

#include "CanvasSceneLink.h"
#include "foundation/Translate.h"
#include "geometry/QPathHelp.h"
#include "handles/BezierCollision.h"
#include "handles/CollisionPathItem.h"
#include "qovlink/qovDoc.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

namespace {

QPointF toQ(PointF2d p) { return QPointF(p.x, p.y); }
PointF2d toP(QPointF p) { return PointF2d(p.x(), p.y()); }
PointF2d offset(PointF2d p, double dx, double dy) { return PointF2d(p.x + dx, p.y + dy); }

// A missing handle, or one on which the property was never set, counts as not carrying it.
bool carries(CollisionItem* item, const char* name) { return item != nullptr && item->property(name).toBool(); }

// One segment from a to b in place of the two that met at the removed node: the outer
// control points stay where they were, so the curve keeps its start and end tangents.
BezierSegment joined(const BezierSegment& before, const BezierSegment& after)
{
    const PointF2d a = before.points[0];
    // A segment's end node sits at points[degree], so a line ends at points[1] and a cubic at
    // points[3].
    const PointF2d b = after.points[after.degree];
    PointF2d outgoing;
    PointF2d incoming;
    const bool curvedOut = DS_Bezier::getBezier(before, 1, outgoing);
    // The control point next to the end node is number 2 on a cubic and number 1 on a quadratic.
    const bool curvedIn = DS_Bezier::getBezier(after, after.degree == 3 ? 2 : 1, incoming);
    // Two straight segments join into a straight one. If only one side is curved, the missing
    // control point is borrowed from the cubic form of the line from a to b.
    if (!curvedOut && !curvedIn)
        return BezierSegment(1, a, b, PointF2d(), PointF2d());
    BezierSegment straight = DS_Bezier::convertToBeizerSegment(a, b);
    return BezierSegment(3, a, curvedOut ? outgoing : straight.points[1], curvedIn ? incoming : straight.points[2], b);
}

}  // namespace

// Places other on the far side of node from ctrl. With node (0,0) and ctrl (3,4), symmetric mode
// gives (-3,-4). Smooth mode keeps the distance other already had, so at distance 10 it becomes
// (-6,-8); other must therefore hold its old position on entry. Sharp mode leaves it alone.
void calcuteControlPoint(PointF2d ctrl, PointF2d node, ControlPointEditMode mode, PointF2d& other)
{
    if (mode == ControlPoint_Symmetric) {
        other = toP(QPathHelp::symmetrypoint(toQ(node), toQ(ctrl)));
    } else if (mode == ControlPoint_Smooth) {
        const float distance = QPathHelp::distanceOfPoints(toQ(node), toQ(other));
        other = toP(QPathHelp::findPointByDistance(QLineF(toQ(ctrl), toQ(node)), toQ(node), distance));
    }
}

BezierObject::BezierObject(QGraphicsItem* parent) : NodeEditableObject(parent)
{
    const QString name = Translate::shapeTypeString(kShapeBezier);
    m_entity = std::make_shared<BezierEntity>(name.toStdString());
    setObjectName(name);
    m_bezier = prop(m_entity);
}

BezierObject::~BezierObject() { clearCollisionItems(); }

// Applies the entity's matrix to the points, so the record holds final positions and carries no
// matrix of its own. A null entity gives a default record.
DS_Bezier BezierObject::prop(std::shared_ptr<BezierEntity> entity)
{
    DS_Bezier record;
    if (!entity)
        return record;
    record.closed = entity->isClosed();
    entity->generateLogicPath();
    record.setBezierPaths(entity->paths());
    record.postMatrix(entity->getMatrix());
    return record;
}

void BezierObject::setProp(std::shared_ptr<BezierEntity> entity, DS_Bezier record)
{
    if (!entity)
        return;
    // The record's points already include the old matrix, so it is reset to identity. Otherwise it
    // would act twice: under a scale of 2, a point at 10 is 20 in the record and would be shown at
    // 40.
    entity->setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
    entity->changePaths(record.getBezierPaths());
    entity->markChanged(true);
    if (record.closed != entity->isClosed())
        entity->markChanged(true);
    entity->setClosed(record.closed);
}

void BezierObject::setPropertyApplyToDoc(DS_Bezier record) { applyToDoc(record); }

// The edit is made on a clone, leaving m_entity as the last accepted state. m_bezier takes the new
// record before the commit; if the commit is refused, it is rebuilt from m_entity. Without a
// document nothing changes at all.
bool BezierObject::applyToDoc(const DS_Bezier& record)
{
    if (!sdk_doc())
        return false;
    auto clone = std::dynamic_pointer_cast<BezierEntity>(m_entity->clone(false));
    setProp(clone, record);
    m_bezier = record;
    if (commitEdited(clone))
        return true;
    rebuildFromEntity();
    return false;
}

// Changes only the working record, not m_entity, so the next rebuildFromEntity() discards what is
// shown here.
void BezierObject::showDrawingRecord(const DS_Bezier& record)
{
    m_bezier = record;
    appendDirty(4);
    doRedraw(true);
}

void BezierObject::rebuildFromEntity()
{
    // prop() returns a fresh record, so the chosen index is saved and put back if it still exists:
    // index 4 survives with five segments but becomes -1 with four.
    const int current = m_bezier.curIndex;
    m_bezier = prop(m_entity);
    m_bezier.curIndex = current < m_bezier.count() ? current : -1;
    appendDirty(4);
    doRedraw(true);
}

void BezierObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto bezier = std::dynamic_pointer_cast<BezierEntity>(shape);
    if (!bezier)
        return;
    m_entity = bezier;
    rebuildFromEntity();
}

void BezierObject::buildCollisions()
{
    clearCollisionItems();
    // The old handles are already cleared, so a curve above this limit is left with none.
    if (m_bezier.count() <= 199999999)
        BezierCollision::createBezierCollision(m_bezier, m_collisions, this, m_toolDrawing);
    updateCollisionsPosition();
}

void BezierObject::updateCollisionsPosition()
{
    updateCollisionsPositionWithViewScale();
    BezierCollision::setBezierCollision(m_bezier, m_collisions);
    // m_currentNode is an id and outlives the handle items, so the selection can be given back to
    // the handle that now has that id.
    if (CollisionItem* current = collision(m_currentNode))
        current->setItemSelected(true, false);
}

// Returns -1 and leaves *type untouched if the chosen handle does not exist. Callers set their
// type to -1 beforehand, so it matches no handle kind in that case.
int BezierObject::currentSegment(int* type) const
{
    if (collision(m_currentNode) == nullptr)
        return -1;
    BezierCollision::CollisionType t = BezierCollision::Type_Node;
    const int c = BezierCollision::index(m_currentNode, t);
    if (type != nullptr)
        *type = t;
    return c;
}

void BezierObject::on_controlMouseLeftClicked(int id)
{
    m_currentNode = id;
    BezierCollision::CollisionType type = BezierCollision::Type_Node;
    // Ids 1001 and 1002 both give 0 and 1003 gives 1. Handles of other kinds leave curIndex as it
    // was.
    if (BezierCollision::index(id, type) >= 0 && (type == BezierCollision::Type_Node || type == BezierCollision::Type_EndNode))
        m_bezier.curIndex = (id - 1001) / 2;
    // Choosing a node changes no shape, so it is no document edit (and no undo step): the
    // handles are rebuilt to show the chosen node's control points.
    if (!sdk_doc())
        return;
    appendDirty(4);
    doRedraw(true);
}

// Follows a handle while it is dragged: the working record is changed first, then written straight
// into m_entity for the redraw. This path does not go through applyToDoc(). Only a body drag uses
// from; the others take to as the new position.
void BezierObject::customCollisionControl(int id, QPointF from, QPointF to, void*)
{
    BezierCollision::CollisionType type = BezierCollision::Type_Node;
    const int i = BezierCollision::index(id, type);
    CollisionItem* handle = collision(id);
    if (handle == nullptr || i < 0 || i >= m_bezier.count() || type == BezierCollision::Type_LinkStart
        || type == BezierCollision::Type_LinkEnd)
        return;
    const PointF2d target = toP(to);
    switch (type) {
    case BezierCollision::Type_Node: {
        // Read before the node is overwritten, because the shift of the control points is measured
        // from the old position.
        const PointF2d q = m_bezier.getBezierPoint1(i);
        // The previous segment holds its own copy of this node as its end point. Both must move,
        // or the curve comes apart here.
        if (!carries(handle, "isFirst") && i > 0)
            m_bezier.setBezierPoint2(i - 1, target);
        m_bezier.setBezierPoint1(i, target);
        // Outside sharp mode the control points on both sides travel with the node, which keeps
        // the tangents: a move from (10,10) to (13,14) shifts each by (3,4). In sharp mode they
        // stay put.
        if (m_controlPointMode != ControlPoint_Sharp) {
            const double dx = target.x - q.x;
            const double dy = target.y - q.y;
            PointF2d c;
            if (m_bezier.getBezierCtrl1(i, c))
                m_bezier.setBezierCtrl1(i, offset(c, dx, dy));
            if (i > 0 && m_bezier.getBezierCtrl2(i - 1, c))
                m_bezier.setBezierCtrl2(i - 1, offset(c, dx, dy));
        }
        break;
    }
    case BezierCollision::Type_EndNode: m_bezier.setBezierPoint2(i, target); break;
    case BezierCollision::Type_Body:
        if (!nodeEditLine(toP(from), target))
            return;
        break;
    case BezierCollision::Type_Ctrl1:
    case BezierCollision::Type_Ctrl2:
        // The handle type is used directly as the control point's number, so Type_Ctrl1 and
        // Type_Ctrl2 must keep the values 1 and 2.
        if (!nodeEditControlPoint(int(type), m_controlPointMode, &to))
            return;
        break;
    default: return;
    }
    setProp(m_entity, m_bezier);
    appendDirty(4);
    doRedraw(true);
}

// Moves the chosen segment by the difference between to and from. True means m_bezier was changed
// and the caller still has to write it to the entity and redraw; on false nothing was touched.
bool BezierObject::nodeEditLine(PointF2d from, PointF2d to)
{
    int type = -1;
    const int c = currentSegment(&type);
    if (type != BezierCollision::Type_Body || c < 0 || c >= m_bezier.count())
        return false;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    BezierSegment& seg = m_bezier.segment(c);
    // A curved segment is reshaped by shifting its control points; getBezier() tells which of the
    // two it has.
    if (seg.degree == 2 || seg.degree == 3) {
        for (int k : {1, 2}) {
            PointF2d p;
            if (DS_Bezier::getBezier(seg, k, p))
                DS_Bezier::setBezier(seg, k, offset(p, dx, dy));
        }
        return true;
    }
    // A straight segment moves as a whole; its neighbours' copies of its two nodes follow, so
    // the curve stays joined.
    const PointF2d start = offset(m_bezier.getBezierPoint1(c), dx, dy);
    const PointF2d end = offset(m_bezier.getBezierPoint2(c), dx, dy);
    m_bezier.setBezierPoint1(c, start);
    m_bezier.setBezierPoint2(c, end);
    if (c > 0)
        m_bezier.setBezierPoint2(c - 1, start);
    if (c + 1 < m_bezier.count())
        m_bezier.setBezierPoint1(c + 1, end);
    return true;
}

// Moves control point 1 or 2 of the chosen segment and, in smooth or symmetric mode, its partner
// across the node. Dragging passes a position; nodeEditSmooth() and nodeEditSymmetry() pass null,
// which keeps the control point where it is and only realigns the partner. False means m_bezier is
// unchanged.
bool BezierObject::nodeEditControlPoint(int type, ControlPointEditMode mode, void* position)
{
    const int c = currentSegment(nullptr);
    if (c < 0 || c >= m_bezier.count())
        return false;
    const BezierSegment& seg = m_bezier.segments[size_t(c)];
    // Point 2 exists only on a cubic and point 1 on a quadratic or cubic; any other number is
    // refused.
    if (type == 2 ? seg.degree != 3 : (type == 1 ? (seg.degree != 2 && seg.degree != 3) : true))
        return false;
    const auto* given = static_cast<const QPointF*>(position);
    PointF2d p;
    DS_Bezier::getBezier(seg, type, p);
    if (given != nullptr)
        p = toP(*given);
    // Control point 1 belongs to the segment's start node, control point 2 to its end node.
    const PointF2d node = type == 1 ? seg.points[0] : seg.points[seg.degree];
    const bool edge = carries(collision(m_currentNode), type == 1 ? "isFirst" : "isLast");
    // At a free end there is no partner, and in sharp mode it is independent, so the dragged point
    // moves alone.
    if (given != nullptr && (edge || mode == ControlPoint_Sharp)) {
        DS_Bezier::setBezier(m_bezier.segment(c), type, p);
        return true;
    }
    if (edge)
        return false;
    // The neighbour's control point at the same node.
    int neighbour = -1;
    int k = -1;
    // For segment 3, point 2 pairs with point 1 of segment 4. Point 1 pairs with the last control
    // point of segment 2, which is number 2 on a cubic and 1 on a quadratic.
    if (type == 2) {
        neighbour = c + 1;
        k = 1;
    } else {
        neighbour = c - 1;
        if (neighbour >= 0)
            k = m_bezier.segments[size_t(neighbour)].degree == 3 ? 2 : 1;
    }
    PointF2d other;
    // This test also loads the partner's old position into other, which smooth mode needs for the
    // distance. It comes before the first write, so a refusal leaves both segments as they were.
    if (mode == ControlPoint_Sharp || neighbour < 0 || neighbour >= m_bezier.count()
        || !DS_Bezier::getBezier(m_bezier.segments[size_t(neighbour)], k, other))
        return false;
    calcuteControlPoint(p, node, mode, other);
    DS_Bezier::setBezier(m_bezier.segment(c), type, p);
    DS_Bezier::setBezier(m_bezier.segment(neighbour), k, other);
    return true;
}

// A left double click removes a node or divides a segment. The id only picks the action:
// nodeEditRemove() and nodeEditAdd() work on m_currentNode, so the handle must have been chosen by
// a click before.
void BezierObject::colisionMouseEvent(int id, QGraphicsSceneMouseEvent* event, void*)
{
    if (event == nullptr || event->type() != QEvent::GraphicsSceneMouseDoubleClick || event->button() != Qt::LeftButton)
        return;
    BezierCollision::CollisionType type = BezierCollision::Type_Node;
    if (BezierCollision::index(id, type) < 0)
        return;
    if (type == BezierCollision::Type_Node || type == BezierCollision::Type_EndNode) {
        nodeEditRemove(nullptr);
    } else if (type == BezierCollision::Type_Body) {
        // Where the double click was, in the curve's own coordinates, whichever item received it.
        QPointF at = mapFromScene(event->scenePos());
        nodeEditAdd(&at);
    }
}

// Needs a position, pointing to a QPointF, and a segment body as the chosen handle; otherwise it
// does nothing.
void BezierObject::nodeEditAdd(void* position)
{
    int type = -1;
    const int c = currentSegment(&type);
    auto* body = dynamic_cast<CollisionPathItem*>(collision(m_currentNode));
    if (position == nullptr || type != BezierCollision::Type_Body || body == nullptr || c < 0 || c >= m_bezier.count())
        return;
    // The record divides the segment where the curve passes closest to the position; a
    // nearest vertex of the drawn path would only find the ends of a straight segment.
    DS_Bezier record = m_bezier;
    record.addSegementByIndex(c, toP(*static_cast<QPointF*>(position)));
    setPropertyApplyToDoc(record);
}

void BezierObject::nodeEditRemove(void*)
{
    int type = -1;
    const int c = currentSegment(&type);
    const int n = m_bezier.count();
    if (c < 0 || c >= n)
        return;
    DS_Bezier record = m_bezier;
    // With segment 0 chosen, the node is the curve's start, so point 0 is removed; for the end
    // node it is the last segment's index.
    if (type == BezierCollision::Type_EndNode || c == 0) {
        // An end of the curve: the segment it ends goes with it.
        record.removePointByIndex(type == BezierCollision::Type_EndNode ? n - 1 : 0);
    } else {
        // An inner node: the two segments that meet there become one from the node before to
        // the node after, so the curve stays in one piece.
        const BezierSegment one = joined(record.segments[size_t(c - 1)], record.segments[size_t(c)]);
        record.removePointByIndex(c);
        record.setSegmentByIndex(c - 1, one);
    }
    record.curIndex = -1;
    // The removed node's handle is gone with it, unless the removal is refused.
    const int was = m_currentNode;
    m_currentNode = -1;
    if (!applyToDoc(record))
        m_currentNode = was;
}

// Cuts the curve at the chosen segment's index: this object keeps the first part and the second is
// added to the document as a new shape.
void BezierObject::nodeEditSeperate(void*)
{
    const int c = currentSegment(nullptr);
    if (!sdk_doc() || c < 0 || c >= m_bezier.count())
        return;
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    // Asked before anything is changed, since two edits follow and a refusal between them would
    // leave the curve half divided.
    if (link != nullptr && !link->mayEditDoc())
        return;
    DS_Bezier first;
    DS_Bezier second;
    m_bezier.seperateByIndex(c, first, second);
    // Serves only to create an entity for the second part. The object is destroyed on return,
    // while the shape list shares ownership of the entity.
    auto part = std::make_unique<BezierObject>();
    setProp(std::static_pointer_cast<BezierEntity>(part->sdk_shape()), second);
    std::shared_ptr<QovDoc> doc = sdk_doc();
    m_currentNode = -1;
    // Stays alive until the function returns, so it spans both the shortening of this curve and
    // the adding of the new one.
    GroupEdit group(*this);
    setPropertyApplyToDoc(first);
    doc->addShape(ShapeList{part->sdk_shape()});
}

void BezierObject::nodeEditToLine(void*)
{
    const int c = currentSegment(nullptr);
    if (c < 0 || c >= m_bezier.count())
        return;
    DS_Bezier record = m_bezier;
    BezierSegment& seg = record.segment(c);
    if (seg.degree < 1 || seg.degree > 3)
        return;
    // Read while degree still has its old value: a cubic's end is at points[3] and must move to
    // points[1], or the line would end at a control point.
    const PointF2d end = seg.points[seg.degree];
    seg.degree = 1;
    seg.points[1] = end;
    setPropertyApplyToDoc(record);
}

void BezierObject::nodeEditToArc(void*)
{
    const int c = currentSegment(nullptr);
    if (c < 0 || c >= m_bezier.count())
        return;
    DS_Bezier record = m_bezier;
    BezierSegment& seg = record.segment(c);
    if (seg.degree == 2 || seg.degree < 1 || seg.degree > 3)
        return;
    const PointF2d start = seg.points[0];
    const PointF2d end = seg.points[seg.degree];
    // A cubic keeps its first control point and loses the second, so its shape may change. A line
    // gets its midpoint, which leaves it looking straight: from (0,0) to (10,4) the control point
    // is (5,2).
    const PointF2d ctrl = seg.degree == 3 ? seg.points[1] : PointF2d((start.x + end.x) / 2, (start.y + end.y) / 2);
    seg.degree = 2;
    seg.points[1] = ctrl;
    seg.points[2] = end;
    setPropertyApplyToDoc(record);
}

void BezierObject::nodeEditToBezier(void*)
{
    const int c = currentSegment(nullptr);
    // Only a straight segment is converted; the new cubic has the same two end points.
    if (c < 0 || c >= m_bezier.count() || m_bezier.segments[size_t(c)].degree != 1)
        return;
    DS_Bezier record = m_bezier;
    record.setSegmentByIndex(c, DS_Bezier::convertToBeizerSegment(record.getBezierPoint1(c), record.getBezierPoint2(c)));
    setPropertyApplyToDoc(record);
}

// Both levels must be turned round: A to B, B to C becomes C to B, B to A. Reversing only the
// segments' order would leave their ends apart.
void BezierObject::nodeEditReverse(void*)
{
    DS_Bezier record = m_bezier;
    for (BezierSegment& seg : record.segments)
        DS_Bezier::reverseBezier(seg);
    std::reverse(record.segments.begin(), record.segments.end());
    setPropertyApplyToDoc(record);
}

// Toggles only the flag; no segment is added to the record here.
void BezierObject::nodeEditClosed(void*)
{
    DS_Bezier record = m_bezier;
    record.closed = !record.closed;
    setPropertyApplyToDoc(record);
}

// Turns the control point before the chosen segment's start node into line with the one after it,
// keeping its distance from the node.
void BezierObject::nodeEditSmooth(void*)
{
    if (currentSegment(nullptr) < 0)
        return;
    DS_Bezier before = m_bezier;
    if (nodeEditControlPoint(1, ControlPoint_Smooth, nullptr)) {
        DS_Bezier record = m_bezier;
        // nodeEditControlPoint() worked on m_bezier itself, so the result is taken out and the old
        // record put back. If there is no document, applyToDoc() returns early and the object
        // still matches its entity.
        m_bezier = before;
        setPropertyApplyToDoc(record);
    }
}

// Like nodeEditSmooth(), except that the partner also takes the same distance from the node, so it
// becomes an exact mirror image.
void BezierObject::nodeEditSymmetry(void*)
{
    if (currentSegment(nullptr) < 0)
        return;
    DS_Bezier before = m_bezier;
    if (nodeEditControlPoint(1, ControlPoint_Symmetric, nullptr)) {
        DS_Bezier record = m_bezier;
        m_bezier = before;
        setPropertyApplyToDoc(record);
    }
}
