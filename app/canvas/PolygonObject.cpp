// Polygon objects.
#include "PolygonObject.h"

#include "GeometricObjectSupport.h"
#include "foundation/Translate.h"

// Displays a polygon shape and exchanges its side count and corner radius with a record. setProp
// writes a record into whatever entity it is given; setPropertyApplyToDoc gives it a clone, passes
// that to the document and redraws when it was applied.
PolygonObject::PolygonObject(QGraphicsItem* parent) : DrawObject(parent)
{
    m_shape = std::make_shared<PolygonEntity>(Translate::shapeTypeString(kShapePolygon).toStdString());
}

void PolygonObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto polygon = std::dynamic_pointer_cast<PolygonEntity>(shape);
    if (!polygon)
        return;
    m_shape = polygon;
    appendDirty(4);
    doRedraw(true);
}

DS_Polygon PolygonObject::prop()
{
    DS_Polygon record;
    record.sideCount = int32_t(m_shape->sideCount());
    record.arcRadius = float(m_shape->cornerRadius());
    return record;
}

void PolygonObject::setProp(std::shared_ptr<PolygonEntity> entity, DS_Polygon record, QRectF* rect)
{
    if (!entity)
        return;
    // A negative count would wrap to a huge number in the unsigned cast, so it leaves the entity's
    // side count alone.
    if (record.sideCount >= 0)
        entity->setSideCount(uint64_t(record.sideCount));
    entity->setCornerRadius(record.arcRadius);
    if (rect != nullptr) {
        // The height has no say in the size: a rectangle 40 wide and 30 high gives a radius of 20.
        // The radius is set first, so the centring works on the final size.
        entity->setRadius(float(rect->width() * 0.5));
        geometric_object::centreOn(*entity, *rect, rect->width(), rect->height());
    }
}

void PolygonObject::setPropertyApplyToDoc(DS_Polygon record, QRectF* rect)
{
    if (!sdk_doc())
        return;
    auto copy = std::dynamic_pointer_cast<PolygonEntity>(m_shape->clone(false));
    setProp(copy, record, rect);
    if (geometric_object::applyToDoc(*this, copy))
        doRedraw(true);
}
