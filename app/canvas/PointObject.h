// The canvas object of a point: only its outline handle; it can be moved but not scaled,
// rotated or sheared.
#pragma once

#include "DrawObject.h"
#include "GeometricShapeRecords.h"
#include "shape/pointEntity.h"

// Ties a point shape to the canvas with a single outline, answering every scale, rotate and shear
// request with the same fixed value whatever the arguments. The record methods read the position
// and apply a new one through the document.
class PointObject : public DrawObject {
    Q_OBJECT
public:
    explicit PointObject(QGraphicsItem* parent = nullptr);

    int type() const override { return UserType + 20; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    float viewPointSize() override { return 0.6f; }
    QRectF range() override { return boundingRect(); }
    void buildCollisions() override;
    void updateCollisionsPositionWithViewScale() override;
    bool isCustomCollision() override { return true; }
    int tellScale(QPointF, float, float) override { return 2; }
    int tellRotate(QPointF, float) override { return 2; }
    int tellShear(QPointF, float, float) override { return 2; }

    DS_Point prop();
    // Static, so it can fill a clone that no canvas object displays; a null entity is ignored.
    static void setProp(std::shared_ptr<PointEntity> entity, DS_Point record);
    void setPropertyApplyToDoc(DS_Point record);

private:
    // Set by the constructor and replaced only by another PointEntity, so it is not null.
    std::shared_ptr<PointEntity> m_shape;
};
