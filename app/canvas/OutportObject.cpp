// Output-port switch objects.
#include "OutportObject.h"

#include "ElementObjectSupport.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"

// Shows an output entity as an icon and translates between its OutputParam and the DS_Output
// record. prop reads the held entity, while setPropertyApplyToDoc fills a clone through setProp
// and passes it to applyToDoc, so the held entity is not edited directly. m_entity is created here
// and replaced only by another OutputEntity, which is why the methods use it without a null check.
OutportObject::OutportObject(QGraphicsItem* parent) : ImageAbstractObject(parent, element_object::kIconSize, element_object::kIconSize)
{
    const QString name = Translate::shapeTypeString(kShapeOutput);
    m_entity = std::make_shared<OutputEntity>(name.toStdString());
    setObjectName(name);
    setImagePosition(QPointF(0, 0));
    setImage(QPixmap(ternvale::Theme_ImageFilePath("tool_outport.png")));
}

OutportObject::~OutportObject() = default;

void OutportObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto entity = std::dynamic_pointer_cast<OutputEntity>(shape);
    if (!entity)
        return;
    m_entity = entity;
    appendDirty(4);
    doRedraw(true);
}

void OutportObject::setProp(std::shared_ptr<OutputEntity> entity, DS_Output record, QPointF* position)
{
    if (!entity)
        return;
    element_object::placeAt(*entity, position);
    writeRecord(*entity, record);
}

void OutportObject::setPropertyApplyToDoc(DS_Output record, QPointF* position)
{
    // clone returns the base type, so the cast is needed before setProp can take the copy.
    auto copy = std::dynamic_pointer_cast<OutputEntity>(m_entity->clone(false));
    if (!copy)
        return;
    setProp(copy, record, position);
    element_object::applyToDoc(*this, copy);
}

DS_Output OutportObject::prop() const
{
    const OutputParam& p = m_entity->param();
    DS_Output record;
    record.index = p.index;
    record.bLevel = p.level;
    record.bPulse = p.pulse;
    record.outTime = p.pulseTime;
    // Only kModeMask reads as true. In the other direction, writeRecord stores 0 when the flag is
    // false.
    record.maskMode = p.mode == OutputParam::kModeMask;
    record.mask = p.mask;
    record.maskValue = p.value;
    return record;
}

void OutportObject::writeRecord(OutputEntity& entity, const DS_Output& record)
{
    // Starting from the entity's present parameters means that a field the record does not set
    // would keep its value through setParam.
    OutputParam p = entity.param();
    p.index = record.index;
    p.level = record.bLevel;
    p.pulse = record.bPulse;
    p.pulseTime = record.outTime;
    p.mode = record.maskMode ? OutputParam::kModeMask : 0;
    p.mask = record.mask;
    p.value = record.maskValue;
    entity.setParam(p);
}
