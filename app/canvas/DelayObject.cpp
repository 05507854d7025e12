// Delay objects.
#include "DelayObject.h"

#include "ElementObjectSupport.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"

// Presents a timer entity as a fixed-size icon and carries its wait time between the entity and a
// DS_Delay record. prop() reads from m_entity, while setPropertyApplyToDoc() writes into a clone
// and submits that as the document edit, so m_entity is not altered along the way.
DelayObject::DelayObject(QGraphicsItem* parent) : ImageAbstractObject(parent, element_object::kIconSize, element_object::kIconSize)
{
    const QString name = Translate::shapeTypeString(kShapeTimer);
    m_entity = std::make_shared<TimerEntity>(name.toStdString());
    setObjectName(name);
    setImagePosition(QPointF(0, 0));
    setImage(QPixmap(ternvale::Theme_ImageFilePath("tool_delay.png")));
}

DelayObject::~DelayObject() = default;

void DelayObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    // A null shape or one of another type fails the cast and the current entity stays, so m_entity
    // keeps a valid timer.
    auto entity = std::dynamic_pointer_cast<TimerEntity>(shape);
    if (!entity)
        return;
    m_entity = entity;
    appendDirty(4);
    doRedraw(true);
}

void DelayObject::setProp(std::shared_ptr<TimerEntity> entity, DS_Delay record, QPointF* position)
{
    if (!entity)
        return;
    element_object::placeAt(*entity, position);
    writeRecord(*entity, record);
}

void DelayObject::setPropertyApplyToDoc(DS_Delay record, QPointF* position)
{
    auto copy = std::dynamic_pointer_cast<TimerEntity>(m_entity->clone(false));
    if (!copy)
        return;
    setProp(copy, record, position);
    element_object::applyToDoc(*this, copy);
}

DS_Delay DelayObject::prop() const
{
    DS_Delay record;
    record.waitTime = int32_t(m_entity->delay());
    return record;
}

// Without the test, -1 would convert to 4294967295; here -1 gives 0 and 250 stays 250.
void DelayObject::writeRecord(TimerEntity& entity, const DS_Delay& record)
{
    // A negative wait is no wait.
    entity.setDelay(record.waitTime > 0 ? uint32_t(record.waitTime) : 0u);
}
