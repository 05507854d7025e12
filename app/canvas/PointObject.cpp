// Point objects.
#include "PointObject.h"

#include "CanvasSceneLink.h"
#include "GeometricObjectSupport.h"
#include "foundation/Translate.h"
#include "handles/BoundrayCollisionItem.h"

// Shows a point shape on the canvas behind one outline handle and carries its position between
// shape and record. sdk_setShape swaps the displayed shape and asks for a redraw; buildCollisions
// makes the outline, which the view-scale update then fits around the point. An edit goes the
// other way: setPropertyApplyToDoc has setProp write the record into a clone and hands that clone
// to the document, so the displayed shape is not altered directly.
PointObject::PointObject(QGraphicsItem* parent) : DrawObject(parent)
{
    m_shape = std::make_shared<PointEntity>(Translate::shapeTypeString(kShapePoint).toStdString());
    setCollisionMask(collisonMask_boundray());
}

void PointObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    // Null or a shape of another kind leaves the current one in place, so m_shape stays non-null
    // from construction on, as prop relies on.
    auto point = std::dynamic_pointer_cast<PointEntity>(shape);
    if (!point)
        return;
    m_shape = point;
    appendDirty(4);
    doRedraw(true);
}

void PointObject::buildCollisions()
{
    auto* outline = new BoundrayCollisionItem(this);
    m_collisions[16] = CollisionNode{QPointF(0, 0), outline};
    outline->setVisible(true);
    updateCollisionsPosition();
}

void PointObject::updateCollisionsPositionWithViewScale()
{
    RectVertex frame(boundingRect());
    const double p = CanvasSceneLink::pixelSize(scene());
    // The margin is four pixels in scene units: a pixel size of 0.05 gives 0.2. A size of zero or
    // less adds no margin.
    if (p > 0)
        frame.adjust(float(4 * p));
    for (auto& entry : m_collisions) {
        CollisionItem* item = entry.second.item;
        if (item == nullptr)
            continue;
        if (item->id() == kHandleBoundray) {
            if (auto* outline = dynamic_cast<BoundrayCollisionItem*>(item))
                outline->setBoundray(frame.boundray());
        } else if (item->id() == kHandleLock) {
            item->move(frame.center().x(), frame.center().y(), true);
        }
    }
}

DS_Point PointObject::prop()
{
    DS_Point record;
    // An empty path yields the record's default position.
    if (!m_shape->path().empty()) {
        record.x = m_shape->path().front().x;
        record.y = m_shape->path().front().y;
    }
    return record;
}

void PointObject::setProp(std::shared_ptr<PointEntity> entity, DS_Point record)
{
    if (!entity)
        return;
    // The record's coordinates go straight into the path, so a matrix left from an earlier move
    // would shift them a second time.
    entity->setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
    // A point shape's path is of the point kind, so that it is marked as a dot.
    PathF2d path;
    path.type = PointEntity::kPointPathType;
    path.push_back(PointF2d(record.x, record.y));
    entity->markPathChanged(true);
    entity->changePath(path);
}

void PointObject::setPropertyApplyToDoc(DS_Point record)
{
    if (!sdk_doc())
        return;
    auto copy = std::dynamic_pointer_cast<PointEntity>(m_shape->clone(false));
    setProp(copy, record);
    geometric_object::applyToDoc(*this, copy);
}
