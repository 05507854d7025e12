// Extension-axis move objects.
#include "AxisObject.h"

#include "ElementObjectSupport.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"

AxisObject::AxisObject(QGraphicsItem* parent) : ImageAbstractObject(parent, element_object::kIconSize, element_object::kIconSize)
{
    const QString name = Translate::shapeTypeString(kShapeAxis);
    m_entity = std::make_shared<AxisEntity>(name.toStdString());
    setObjectName(name);
    setImagePosition(QPointF(0, 0));
    setImage(QPixmap(ternvale::Theme_ImageFilePath("tool_axis.png")));
}

AxisObject::~AxisObject() = default;

// A null shape or one that is not an AxisEntity leaves the object showing what it had.
void AxisObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto entity = std::dynamic_pointer_cast<AxisEntity>(shape);
    if (!entity)
        return;
    m_entity = entity;
    appendDirty(4);
    doRedraw(true);
}

void AxisObject::setProp(std::shared_ptr<AxisEntity> entity, DS_Axis record, QPointF* position)
{
    if (!entity)
        return;
    element_object::placeAt(*entity, position);
    writeRecord(*entity, record);
}

// The record is written into a clone, so m_entity keeps its values while the edit is handed on; a
// null position is passed through as it is.
void AxisObject::setPropertyApplyToDoc(DS_Axis record, QPointF* position)
{
    auto copy = std::dynamic_pointer_cast<AxisEntity>(m_entity->clone(false));
    if (!copy)
        return;
    setProp(copy, record, position);
    element_object::applyToDoc(*this, copy);
}

// The inverse of writeRecord(): homing pairs with zeroEnable and distance with step. A field added
// to one of the two must be added to the other, or it is lost on the way through the record.
DS_Axis AxisObject::prop() const
{
    const AxisEntityParam& p = m_entity->param();
    DS_Axis record;
    record.axis = p.axisId;
    record.relative = p.relative;
    record.zeroEnable = p.homing;
    record.unitType = p.unit;
    record.step = p.distance;
    return record;
}

void AxisObject::writeRecord(AxisEntity& entity, const DS_Axis& record)
{
    // Starts from the entity's present parameters, so whatever the record does not cover survives
    // setParam().
    AxisEntityParam p = entity.param();
    p.axisId = record.axis;
    p.relative = record.relative;
    p.homing = record.zeroEnable;
    p.unit = record.unitType;
    p.distance = record.step;
    entity.setParam(p);
}
