// The canvas object of an extension-axis move, shown as an icon.
#pragma once

#include "ElementRecords.h"
#include "ImageAbstractObject.h"
#include "shape/axisEntity.h"

class AxisObject : public ImageAbstractObject {
    Q_OBJECT
public:
    explicit AxisObject(QGraphicsItem* parent = nullptr);
    ~AxisObject() override;

    int type() const override { return UserType + 15; }
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;

    DS_Axis prop() const;
    // Writes the record, and the element's centre when position is given, into entity.
    static void setProp(std::shared_ptr<AxisEntity> entity, DS_Axis record, QPointF* position);
    // The record applied to the document as one undoable edit.
    void setPropertyApplyToDoc(DS_Axis record, QPointF* position);

private:
    static void writeRecord(AxisEntity& entity, const DS_Axis& record);
    std::shared_ptr<AxisEntity> m_entity;
};
