// The canvas object of a delay, shown as an icon.
#pragma once

#include "ElementRecords.h"
#include "ImageAbstractObject.h"
#include "shape/timerEntity.h"

class DelayObject : public ImageAbstractObject {
    Q_OBJECT
public:
    explicit DelayObject(QGraphicsItem* parent = nullptr);
    ~DelayObject() override;

    int type() const override { return UserType + 14; }
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;

    DS_Delay prop() const;
    // Writes the record, and the element's centre when position is given, into entity.
    static void setProp(std::shared_ptr<TimerEntity> entity, DS_Delay record, QPointF* position);
    // The record applied to the document as one undoable edit.
    void setPropertyApplyToDoc(DS_Delay record, QPointF* position);

private:
    static void writeRecord(TimerEntity& entity, const DS_Delay& record);
    std::shared_ptr<TimerEntity> m_entity;
};
