// Spiral objects.
#include "HelixObject.h"

#include "GeometricObjectSupport.h"
#include "foundation/Translate.h"

#include <algorithm>

using geometric_object::differs;

// Exchanges a spiral's settings with a DS_Helix record and builds its boundary rectangle.
// setProp() flags the entity as changed where values differ, and setPropertyApplyToDoc() runs it
// on a clone that becomes the document edit.
HelixObject::HelixObject(QGraphicsItem* parent) : DrawObject(parent)
{
    m_shape = std::make_shared<SpiralEntity>(Translate::shapeTypeString(kShapeSpiral).toStdString());
}

void HelixObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto spiral = std::dynamic_pointer_cast<SpiralEntity>(shape);
    if (!spiral)
        return;
    m_shape = spiral;
    appendDirty(4);
    doRedraw(true);
}

DS_Helix HelixObject::prop()
{
    DS_Helix r;
    r.pitchMode = m_shape->pitchMode;
    r.direction = m_shape->direction;
    r.minRadius = m_shape->minRadius;
    r.minGap = m_shape->minGap;
    r.maxGap = m_shape->maxGap;
    r.gapStep = m_shape->gapStep;
    r.outCount = m_shape->outCount;
    r.inCount = m_shape->inCount;
    return r;
}

void HelixObject::setProp(std::shared_ptr<SpiralEntity> entity, DS_Helix record, QRectF* rect)
{
    if (!entity)
        return;
    if (rect != nullptr) {
        // Applies only when both sides are zero, and writes through the pointer, so the caller's
        // rectangle grows as well.
        if (rect->width() == 0 && rect->height() == 0) {
            rect->setWidth(10);
            rect->setHeight(10);
        }
        auto boundary = std::make_shared<RectangleEntity>(std::string());
        boundary->setRect(RectF2d(0, 0, rect->width(), rect->height()));
        geometric_object::centreOn(*boundary, *rect, rect->width(), rect->height());
        // centreOn() generates the path before it moves the shape, so it is generated again at the
        // new place.
        boundary->generateLogicPath();
        entity->setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
        if (entity->outline() != boundary)
            entity->markChanged(true);
        entity->setOutline(boundary);
        // Caps the inner radius at half the shorter side, 10 for a 40 x 20 rectangle. This has to
        // precede the field writes below; record is a copy, so the caller's value stays.
        record.minRadius = std::min(float(record.minRadius), float(std::min(rect->width(), rect->height()) / 2));
    }
    auto setWhole = [&](auto& field, auto value) {
        if (field != value) {
            entity->markChanged(true);
            entity->markPathChanged(true);
        }
        field = value;
    };
    // Flags only differences beyond the tolerance but stores the value regardless: going from 1.0
    // to 1.00005 is kept without marking the path as changed. The rounding of the radius through
    // float is absorbed the same way.
    auto setDouble = [&](double& field, double value) {
        if (differs(field, value)) {
            entity->markChanged(true);
            entity->markPathChanged(true);
        }
        field = value;
    };
    setWhole(entity->pitchMode, record.pitchMode);
    setWhole(entity->direction, record.direction);
    setDouble(entity->minRadius, record.minRadius);
    setDouble(entity->minGap, record.minGap);
    setDouble(entity->maxGap, record.maxGap);
    setDouble(entity->gapStep, record.gapStep);
    setWhole(entity->outCount, record.outCount);
    setWhole(entity->inCount, record.inCount);
}

void HelixObject::setPropertyApplyToDoc(DS_Helix record, QRectF* rect)
{
    if (!sdk_doc())
        return;
    auto copy = std::dynamic_pointer_cast<SpiralEntity>(m_shape->clone(false));
    setProp(copy, record, rect);
    geometric_object::applyToDoc(*this, copy);
}
