// The canvas object of an output-port switch, shown as an icon.
#pragma once

#include "ElementRecords.h"
#include "ImageAbstractObject.h"
#include "shape/outputEntity.h"

class OutportObject : public ImageAbstractObject {
    Q_OBJECT
public:
    explicit OutportObject(QGraphicsItem* parent = nullptr);
    ~OutportObject() override;

    int type() const override { return UserType + 13; }
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_entity; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;

    DS_Output prop() const;
    // Writes the record, and the element's centre when position is given, into entity.
    static void setProp(std::shared_ptr<OutputEntity> entity, DS_Output record, QPointF* position);
    // The record applied to the document as one undoable edit.
    void setPropertyApplyToDoc(DS_Output record, QPointF* position);

private:
    static void writeRecord(OutputEntity& entity, const DS_Output& record);
    std::shared_ptr<OutputEntity> m_entity;
};
