// A canvas object for any shape, drawn from its output path. It keeps to the kind of the
// first shape it is given.
#pragma once

#include "DrawObject.h"

class PathObject : public DrawObject {
public:
    explicit PathObject(QGraphicsItem* parent = nullptr) : DrawObject(parent) {}

    void sdk_setShape(std::shared_ptr<ShapeEntity> shape) override;
    std::shared_ptr<ShapeEntity> sdk_shape() override { return m_shape; }

private:
    std::shared_ptr<ShapeEntity> m_shape;
};
