// The canvas object of a rectangle.
#pragma once

#include "DrawObject.h"
#include "GeometricShapeRecords.h"
#include "shape/rectangleEntity.h"

class RectObject : public DrawObject {
    Q_OBJECT
public:
    explicit RectObject(QGraphicsItem* parent = nullptr);

    int type() const override { return UserType + 5; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    DS_Rect prop();
    // Writes the record, and a new frame (size and centre) when given, into entity.
    static void setProp(std::shared_ptr<RectangleEntity> entity, DS_Rect record, QRectF* rect);
    // The record (and frame) applied to the document as one undoable edit.
    void setPropertyApplyToDoc(DS_Rect record, QRectF* rect);

private:
    std::shared_ptr<RectangleEntity> m_shape;
};
