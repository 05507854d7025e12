// Polyline objects.
#include "PolylineObject.h"

#include "CanvasSceneLink.h"
#include "ObjectFactory.h"
#include "foundation/Translate.h"
#include "geometry/QPathHelp.h"
#include "handles/CollisionPathItem.h"
#include "handles/ControlPointCollisionItem.h"
#include "qovlink/qovDoc.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace {

// Keeps an editable record of the nodes (m_polyline) beside the shape (m_entity) and turns handle
// input into changes of them. A drag alters both at once through customCollisionControl. Adding,
// removing, reversing and closing edit a copy of the record and go through applyToDoc, which
// commits a clone; separating also adds a second shape, and converting a segment swaps the
// polyline for a curve. Handle ids join the parts: a click stores one in m_currentNode, and the
// node and segment commands read it back through currentId.
PointF2d moved(PointF2d p, QPointF by) { return PointF2d(p.x + by.x(), p.y + by.y()); }

// The piece from a to b as the shape library draws it.
QPainterPath piecePath(PointF2d a, PointF2d b)
{
    // A throwaway entity generates the piece, so the handle follows the same path generation as a
    // real polyline. A non-zero result from generateLogicPath gives an empty path.
    auto entity = std::make_shared<PolylineEntity>(std::string(), kShapePolyline);
    PathsF2d paths(1);
    paths.front().push_back(a);
    paths.front().push_back(b);
    paths.front().type = 1;
    entity->changePaths(paths);
    entity->markChanged(true);
    if (entity->generateLogicPath() != 0)
        return QPainterPath();
    MultiPathsF2d logic;
    entity->getLogicPath(logic);
    return QPathHelp::multiPathF2ds2QPainterPath(logic);
}

}  // namespace

PolylineObject::PolylineObject(QGraphicsItem* parent) : NodeEditableObject(parent)
{
    const QString name = Translate::shapeTypeString(kShapePolyline);
    m_entity = std::make_shared<PolylineEntity>(name.toStdString());
    setObjectName(name);
    // The record is read from the new entity at once, so the two agree before any shape is set.
    m_polyline = prop(m_entity);
}

PolylineObject::~PolylineObject() { clearCollisionItems(); }

DS_Polyline PolylineObject::prop(std::shared_ptr<PolylineEntity> entity)
{
    DS_Polyline record;
    record.path.type = 1;
    if (!entity)
        return record;
    record.closed = entity->isClosed();
    record.setPaths(entity->paths());
    // Folds the shape's matrix into the points, which puts the record in document coordinates;
    // setProp relies on this when it resets the matrix.
    record.postMatrix(entity->getMatrix());
    return record;
}

void PolylineObject::setProp(std::shared_ptr<PolylineEntity> entity, DS_Polyline record)
{
    if (!entity)
        return;
    // The record's points already contain the old matrix, so keeping it would transform them
    // twice.
    entity->setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
    entity->markChanged(true);
    entity->changePaths(record.getPaths());
    if (record.closed != entity->isClosed())
        entity->markChanged(true);
    entity->setClosed(record.closed);
}

void PolylineObject::setPropertyApplyToDoc(DS_Polyline record) { applyToDoc(record); }

bool PolylineObject::applyToDoc(const DS_Polyline& record)
{
    if (!sdk_doc())
        return false;
    // The edit is made on a clone, so m_entity still holds the earlier nodes if the commit is
    // refused.
    auto clone = std::dynamic_pointer_cast<PolylineEntity>(m_entity->clone(false));
    setProp(clone, record);
    // The record is taken over before the commit; on refusal rebuildFromEntity below reads the
    // nodes back from m_entity, which undoes this assignment.
    m_polyline = record;
    if (commitEdited(clone))
        return true;
    rebuildFromEntity();
    return false;
}

void PolylineObject::showDrawingRecord(const DS_Polyline& record)
{
    m_polyline = record;
    appendDirty(4);
    doRedraw(true);
}

void PolylineObject::rebuildFromEntity()
{
    // prop makes a fresh record, so the current index is saved first and put back only if it still
    // names a node: index 4 is kept with five nodes but becomes -1 when four are left.
    const int current = m_polyline.curIndex;
    m_polyline = prop(m_entity);
    m_polyline.curIndex = current < m_polyline.count() ? current : -1;
    appendDirty(4);
    doRedraw(true);
}

void PolylineObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto polyline = std::dynamic_pointer_cast<PolylineEntity>(shape);
    if (!polyline)
        return;
    m_entity = polyline;
    rebuildFromEntity();
}

void PolylineObject::buildCollisions()
{
    clearCollisionItems();
    const int n = m_polyline.count();
    // Keeps node ids below the segment ids: at the limit the last node has id 1001 + 99999997 =
    // 100000998, just under kSegmentId.
    if (n > 99999998)
        return;
    auto enter = [this](CollisionItem* item, int id, int commands) {
        m_collisions[id] = CollisionNode{QPointF(0, 0), item};
        item->setNodeEditBits(commands);
        item->item()->setVisible(true);
        // Queued, so the slot runs from the event loop once the handle's own mouse handling has
        // returned, and the redraw it asks for does not start inside that handling.
        connect(item, &CollisionItem::mouseLeftClicked, this, &PolylineObject::on_controlMouseLeftClicked,
                Qt::QueuedConnection);
    };
    for (int i = 0; i < n; ++i) {
        // There is one segment handle fewer than nodes: four nodes get ids 1001 to 1004 and their
        // segments 100001000 to 100001002. The closing piece of a closed polyline gets no handle.
        if (i < n - 1)
            enter(new CollisionPathItem(this, kSegmentId + i), kSegmentId + i, 97);
        auto* node = new ControlPointCollisionItem(this, kNodeId + i);
        node->setColorB(i == 0 ? QColor(Qt::white) : QColor(Qt::green));
        // The two end nodes lack the command bit 8 that inner nodes have in addition to bit 2.
        enter(node, kNodeId + i, (i == 0 || i == n - 1) ? 2 : 10);
    }
    updateCollisionsPosition();
}

void PolylineObject::updateCollisionsPosition()
{
    updateCollisionsPositionWithViewScale();
    const int n = m_polyline.count();
    for (int i = 0; i < n; ++i) {
        // The record can change without the handles being rebuilt here, so each handle is looked
        // up and skipped when absent.
        if (auto* segment = dynamic_cast<CollisionPathItem*>(collision(kSegmentId + i))) {
            if (i + 1 < n) {
                segment->prepareChange();
                segment->setPath(piecePath(m_polyline.getPointByIndex(i), m_polyline.getPointByIndex(i + 1)));
            }
        }
        if (CollisionItem* node = collision(kNodeId + i)) {
            const PointF2d p = m_polyline.getPointByIndex(i);
            node->move(p.x, p.y, true);
        }
    }
    // After a rebuild the current handle may be a new item, so its selected look is applied again.
    if (CollisionItem* current = collision(m_currentNode))
        current->setItemSelected(true, false);
}

// m_currentNode can outlast its item, for example after nodes were removed, so commands ask here
// instead of reading it directly.
int PolylineObject::currentId() const { return collision(m_currentNode) != nullptr ? m_currentNode : -1; }

void PolylineObject::on_controlMouseLeftClicked(int id)
{
    m_currentNode = id;
    // Clicking a segment leaves curIndex at the node chosen before.
    if (isNodeId(id))
        m_polyline.curIndex = id - kNodeId;
    // Choosing a handle changes no shape: no document edit, only the selected look.
    if (!sdk_doc())
        return;
    appendDirty(4);
    doRedraw(true);
}

void PolylineObject::customCollisionControl(int id, QPointF from, QPointF to, void*)
{
    // The handle is moved by the difference, not to the pointer's position, so grabbing it off
    // centre causes no jump. A drag from (10, 5) to (12, 5) shifts a node, or both ends of a
    // segment, by 2 in x.
    const QPointF by = to - from;
    const int n = m_polyline.count();
    if (isNodeId(id)) {
        const int i = id - kNodeId;
        if (i >= n)
            return;
        m_polyline.setPointByIndex(i, moved(m_polyline.getPointByIndex(i), by));
    } else if (isSegmentId(id)) {
        const int i = id - kSegmentId;
        if (i + 1 >= n)
            return;
        m_polyline.setPointByIndex(i, moved(m_polyline.getPointByIndex(i), by));
        m_polyline.setPointByIndex(i + 1, moved(m_polyline.getPointByIndex(i + 1), by));
    } else {
        return;
    }
    // Writes into the displayed entity itself, without a document edit, so the shape follows the
    // drag live.
    setProp(m_entity, m_polyline);
    appendDirty(4);
    doRedraw(true);
}

void PolylineObject::colisionMouseEvent(int id, QGraphicsSceneMouseEvent* event, void*)
{
    // Only a left double-click on the handle that is already current counts: on a node it removes
    // the node, on a segment it inserts one.
    if (event == nullptr || event->type() != QEvent::GraphicsSceneMouseDoubleClick || event->button() != Qt::LeftButton
        || id != m_currentNode)
        return;
    if (isNodeId(id))
        nodeEditRemove(nullptr);
    else if (isSegmentId(id))
        nodeEditAdd(nullptr);
}

void PolylineObject::nodeEditAdd(void*)
{
    const int id = currentId();
    if (!isSegmentId(id))
        return;
    const int i = id - kSegmentId;
    if (i + 1 >= m_polyline.count())
        return;
    const PointF2d a = m_polyline.getPointByIndex(i);
    const PointF2d b = m_polyline.getPointByIndex(i + 1);
    DS_Polyline record = m_polyline;
    // The new node is the midpoint, so the outline keeps its form: ends (0, 0) and (10, 4) give
    // (5, 2).
    record.addPointByIndex(i, PointF2d((a.x + b.x) / 2, (a.y + b.y) / 2));
    setPropertyApplyToDoc(record);
}

void PolylineObject::nodeEditRemove(void*)
{
    const int id = currentId();
    if (!isNodeId(id) || id - kNodeId >= m_polyline.count())
        return;
    DS_Polyline record = m_polyline;
    record.removePointByIndex(id - kNodeId);
    record.curIndex = -1;
    // The removed node's handle is gone with it, unless the removal is refused.
    const int was = m_currentNode;
    // Cleared before the commit because ids follow positions: with node 1003 removed, the next
    // node takes over id 1003 and would appear selected.
    m_currentNode = -1;
    if (!applyToDoc(record))
        m_currentNode = was;
}

void PolylineObject::nodeEditSeperate(void*)
{
    const int id = currentId();
    if (!isNodeId(id) || !sdk_doc() || id - kNodeId >= m_polyline.count())
        return;
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    // Asked before anything is split, so a refusal leaves the record and the current handle as
    // they were.
    if (link != nullptr && !link->mayEditDoc())
        return;
    DS_Polyline first;
    DS_Polyline second;
    first.path.type = 1;
    second.path.type = 1;
    m_polyline.seperateByIndex(id - kNodeId, first, second);
    // This temporary object only supplies a new, named entity. It is destroyed on return, while
    // its entity is handed on by shared pointer.
    auto part = std::make_unique<PolylineObject>();
    setProp(std::static_pointer_cast<PolylineEntity>(part->sdk_shape()), second);
    std::shared_ptr<QovDoc> doc = sdk_doc();
    m_currentNode = -1;
    // Stays in scope to the end of the method, so shortening this polyline and adding the second
    // part fall into one group.
    GroupEdit group(*this);
    setPropertyApplyToDoc(first);
    doc->addShape(ShapeList{part->sdk_shape()});
}

void PolylineObject::convertSegment(int degree)
{
    const int id = currentId();
    std::shared_ptr<QovDoc> doc = sdk_doc();
    if (!isSegmentId(id) || !doc)
        return;
    int segment = id - kSegmentId;
    // Holds the polyline through its own deletion below, whatever happens to m_entity meanwhile.
    std::shared_ptr<ShapeEntity> own = m_entity;
    std::shared_ptr<BezierEntity> bezier = polylineConvertToBezier(m_polyline, own->name, degree, &segment);
    if (!bezier)
        return;
    // The curve takes the polyline's place: same pen and marking settings.
    bezier->penNo = own->penNo;
    bezier->property = own->property;
    CanvasSceneLink* link = CanvasSceneLink::of(scene());
    if (link != nullptr && !link->mayEditDoc())
        return;
    GroupEdit group(*this);
    // The curve is in the document before the polyline leaves it, and is selected last, once it is
    // there to be selected.
    doc->addShape(ShapeList{bezier});
    doc->delShape(ShapeList{own});
    doc->selectShape(ShapeList{bezier});
}

// An arc is made as a curve of degree 2; the Bezier command below uses degree 3.
void PolylineObject::nodeEditToArc(void*) { convertSegment(2); }

void PolylineObject::nodeEditToBezier(void*) { convertSegment(3); }

void PolylineObject::nodeEditReverse(void*)
{
    DS_Polyline record = m_polyline;
    // Only the order of the nodes changes: A, B, C becomes C, B, A with the same positions and the
    // same closed flag.
    std::reverse(record.path.begin(), record.path.end());
    setPropertyApplyToDoc(record);
}

void PolylineObject::nodeEditClosed(void*)
{
    DS_Polyline record = m_polyline;
    record.closed = !record.closed;
    setPropertyApplyToDoc(record);
}
