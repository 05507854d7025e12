// Input-port wait objects.
#include "InportObject.h"

#include "ElementObjectSupport.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"

// Shows an input-port wait as an icon and carries its settings between the InputEntity it holds
// and a DS_Input record. prop reads the held entity, while setPropertyApplyToDoc changes a clone
// and hands that to the document code, so the held entity is not edited in place. The held entity
// is never null: the constructor makes one and sdk_setShape accepts only another InputEntity.
InportObject::InportObject(QGraphicsItem* parent) : ImageAbstractObject(parent, element_object::kIconSize, element_object::kIconSize)
{
    const QString name = Translate::shapeTypeString(kShapeInput);
    m_entity = std::make_shared<InputEntity>(name.toStdString());
    setObjectName(name);
    setImagePosition(QPointF(0, 0));
    setImage(QPixmap(ternvale::Theme_ImageFilePath("tool_inport.png")));
}

InportObject::~InportObject() = default;

void InportObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    // A null pointer or a shape of another type fails the cast and leaves the current entity in
    // place.
    auto entity = std::dynamic_pointer_cast<InputEntity>(shape);
    if (!entity)
        return;
    m_entity = entity;
    appendDirty(4);
    doRedraw(true);
}

void InportObject::setProp(std::shared_ptr<InputEntity> entity, DS_Input record, QPointF* position)
{
    if (!entity)
        return;
    element_object::placeAt(*entity, position);
    writeRecord(*entity, record);
}

void InportObject::setPropertyApplyToDoc(DS_Input record, QPointF* position)
{
    auto copy = std::dynamic_pointer_cast<InputEntity>(m_entity->clone(false));
    if (!copy)
        return;
    setProp(copy, record, position);
    element_object::applyToDoc(*this, copy);
}

DS_Input InportObject::prop() const
{
    DS_Input record;
    record.conditions = m_entity->param().inputs;
    record.mesEnable = m_entity->param().showMessage != 0;
    record.msg = m_entity->param().message;
    return record;
}

void InportObject::writeRecord(InputEntity& entity, const DS_Input& record)
{
    // Starts from the current parameters so that anything the record does not carry keeps its
    // value.
    InputParam p = entity.param();
    p.inputs = record.conditions;
    p.showMessage = record.mesEnable ? 1 : 0;
    p.message = record.msg;
    entity.setParam(p);
}
