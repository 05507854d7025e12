// Circle and ellipse objects.
#include "CircleObject.h"

#include "GeometricObjectSupport.h"
#include "foundation/Translate.h"

// Wraps one ellipse entity and trades its angles and direction with callers as a record. Edits go
// to a clone that is offered to the document, so the held entity is not written to here;
// sdk_setShape is what swaps it.
CircleObject::CircleObject(QGraphicsItem* parent) : DrawObject(parent)
{
    m_shape = std::make_shared<EllipseEntity>(Translate::shapeTypeString(kShapeEllipse).toStdString());
}

void CircleObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto ellipse = std::dynamic_pointer_cast<EllipseEntity>(shape);
    // A null shape or one of another kind leaves the present entity in place, so prop() still has
    // one to read.
    if (!ellipse)
        return;
    m_shape = ellipse;
    appendDirty(4);
    doRedraw(true);
}

DS_Circle CircleObject::prop()
{
    DS_Circle record;
    record.startAngle = float(m_shape->startAngle());
    record.sweepAngle = float(m_shape->sweepAngle());
    record.clockwise = m_shape->reverse();
    return record;
}

void CircleObject::setProp(std::shared_ptr<EllipseEntity> entity, DS_Circle record, QRectF* rect)
{
    if (!entity)
        return;
    if (rect != nullptr) {
        // With the matrix back at identity, the centre and radii alone give the frame: a rectangle
        // at (10, 20) sized 40 by 30 yields centre (30, 35) and radii 20 and 15.
        entity->setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
        entity->setCenter(PointF2d(rect->x() + rect->width() / 2, rect->y() + rect->height() / 2));
        entity->setRadiusX(rect->width() / 2);
        entity->setRadiusY(rect->height() / 2);
    }
    entity->setStartAngle(record.startAngle);
    entity->setSweepAngle(record.sweepAngle);
    entity->setReverse(record.clockwise);
}

void CircleObject::setPropertyApplyToDoc(DS_Circle record, QRectF* rect)
{
    if (!sdk_doc())
        return;
    auto copy = std::dynamic_pointer_cast<EllipseEntity>(m_shape->clone(false));
    setProp(copy, record, rect);
    if (geometric_object::applyToDoc(*this, copy))
        notifySceneChange();
}
