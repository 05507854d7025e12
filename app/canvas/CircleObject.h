// The canvas object of a circle or ellipse (an ellipse shape; arcs by start and sweep).
#pragma once

#include "DrawObject.h"
#include "GeometricShapeRecords.h"
#include "shape/ellipseEntity.h"

class CircleObject : public DrawObject {
    Q_OBJECT
public:
    explicit CircleObject(QGraphicsItem* parent = nullptr);

    // The circle code's id: circles and ellipses are one kind of object.
    int type() const override { return UserType + 1; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    DS_Circle prop();
    // A given rectangle becomes the new frame: centre and radii.
    static void setProp(std::shared_ptr<EllipseEntity> entity, DS_Circle record, QRectF* rect);
    void setPropertyApplyToDoc(DS_Circle record, QRectF* rect);

private:
    std::shared_ptr<EllipseEntity> m_shape;
};
