// The canvas object of a NURBS curve; drawn, moved and transformed like any other.
#pragma once

#include "DrawObject.h"
#include "shape/nurbsEntity.h"

class NurbsObject : public DrawObject {
    Q_OBJECT
public:
    explicit NurbsObject(QGraphicsItem* parent = nullptr);

    int type() const override { return UserType + 19; }
    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

private:
    std::shared_ptr<NurbsEntity> m_shape;
};
