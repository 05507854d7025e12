// Rectangle objects.
#include "RectObject.h"

#include "GeometricObjectSupport.h"
#include "foundation/Translate.h"

#include <algorithm>

using geometric_object::differs;

// Holds one rectangle entity and converts between its absolute corner radii and percentages of
// half its shorter side. prop() reads the entity into a record, setProp() writes a record and an
// optional new frame into an entity, and setPropertyApplyToDoc() runs setProp() on a clone that
// then goes to the document. The constructor supplies a first shape and sdk_setShape() accepts
// only rectangles, so prop() can use the shape without a check.
RectObject::RectObject(QGraphicsItem* parent) : DrawObject(parent)
{
    const QString name = Translate::shapeTypeString(kShapeRectangle);
    m_shape = std::make_shared<RectangleEntity>(name.toStdString());
    setObjectName(name);
}

void RectObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto rect = std::dynamic_pointer_cast<RectangleEntity>(shape);
    if (!rect)
        return;
    m_shape = rect;
    appendDirty(4);
    doRedraw(true);
}

namespace {

// Half the shorter side, the unit of the corner percentages (a NaN width gives the height).
double cornerBase(const RectangleEntity& entity)
{
    const RectF2d r = entity.rect();
    return std::min(r.width, r.height) / 2;
}

}  // namespace

DS_Rect RectObject::prop()
{
    DS_Rect record;
    const double base = cornerBase(*m_shape);
    for (size_t i = 0; i < RectangleEntity::kCornerCount; ++i) {
        const PointF2d c = m_shape->cornerRadius(i);
        // Dividing by a base of about zero would give infinite or NaN percentages, so the radii
        // are only scaled by 100. Otherwise a 20 by 10 rectangle has base 5, and a radius of 2
        // reads as 40.
        if (base > -geometric_object::kSameValue && base < geometric_object::kSameValue) {
            record.cornerRadius[i].x = c.x * 100;
            record.cornerRadius[i].y = c.y * 100;
        } else {
            record.cornerRadius[i].x = c.x / base * 100;
            record.cornerRadius[i].y = c.y / base * 100;
        }
    }
    record.clockwise = m_shape->clockwise();
    record.whLock = false;
    return record;
}

void RectObject::setProp(std::shared_ptr<RectangleEntity> entity, DS_Rect record, QRectF* rect)
{
    if (!entity)
        return;
    if (rect != nullptr) {
        entity->setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
        const double width = rect->width();
        const double height = record.whLock ? rect->width() : rect->height();
        entity->setRect(RectF2d(0, 0, width, height));
        geometric_object::centreOn(*entity, *rect, width, rect->height());
    }
    Variant bag = entity->property;
    bag.set("WHLock", record.whLock);
    entity->property = bag;
    // Taken after the frame is set, so the percentages refer to the new size: 40 on a 20 by 10
    // frame gives a radius of 2.
    const double base = cornerBase(*entity);
    for (size_t i = 0; i < RectangleEntity::kCornerCount; ++i) {
        const PointF2d wanted(record.cornerRadius[i].x * base / 100, record.cornerRadius[i].y * base / 100);
        const PointF2d have = entity->cornerRadius(i);
        if (differs(have.x, wanted.x) || differs(have.y, wanted.y))
            entity->setCornerRadius(i, wanted);
    }
    entity->setClockwise(record.clockwise);
}

void RectObject::setPropertyApplyToDoc(DS_Rect record, QRectF* rect)
{
    if (!sdk_doc())
        return;
    // The edit goes into a clone, which leaves the displayed shape as it was while the record is
    // written.
    auto copy = std::dynamic_pointer_cast<RectangleEntity>(m_shape->clone(false));
    setProp(copy, record, rect);
    geometric_object::applyToDoc(*this, copy);
}
