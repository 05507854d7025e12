// The canvas object of a spiral inside a boundary rectangle.
#pragma once

#include "DrawObject.h"
#include "GeometricShapeRecords.h"
#include "shape/spiralEntity.h"

class HelixObject : public DrawObject {
    Q_OBJECT
public:
    explicit HelixObject(QGraphicsItem* parent = nullptr);

    int type() const override { return UserType + 16; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    DS_Helix prop();
    // A given rectangle (10 x 10 when it has no size) becomes the new boundary.
    static void setProp(std::shared_ptr<SpiralEntity> entity, DS_Helix record, QRectF* rect);
    void setPropertyApplyToDoc(DS_Helix record, QRectF* rect);

private:
    std::shared_ptr<SpiralEntity> m_shape;
};
