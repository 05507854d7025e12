// The canvas object of a regular polygon.
#pragma once

#include "DrawObject.h"
#include "GeometricShapeRecords.h"
#include "shape/polygonEntity.h"

class PolygonObject : public DrawObject {
    Q_OBJECT
public:
    explicit PolygonObject(QGraphicsItem* parent = nullptr);

    int type() const override { return UserType + 6; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

    DS_Polygon prop();
    // A given rectangle sets the circumradius from its width and the centre.
    static void setProp(std::shared_ptr<PolygonEntity> entity, DS_Polygon record, QRectF* rect);
    void setPropertyApplyToDoc(DS_Polygon record, QRectF* rect);

private:
    std::shared_ptr<PolygonEntity> m_shape;
};
