// The canvas object of an input-port wait, shown as an icon.
#pragma once

#include "ElementRecords.h"
#include "ImageAbstractObject.h"
#include "shape/inputEntity.h"

class InportObject : public ImageAbstractObject {
    Q_OBJECT
public:
    explicit InportObject(QGraphicsItem* parent = nullptr);
    ~InportObject() override;

    int type() const override { return UserType + 12; }
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;

    DS_Input prop() const;
    // Writes the record, and the element's centre when position is given, into entity.
    static void setProp(std::shared_ptr<InputEntity> entity, DS_Input record, QPointF* position);
    // The record applied to the document as one undoable edit.
    void setPropertyApplyToDoc(DS_Input record, QPointF* position);

private:
    static void writeRecord(InputEntity& entity, const DS_Input& record);
    std::shared_ptr<InputEntity> m_entity;
};
