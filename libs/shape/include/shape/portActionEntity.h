// The base of the shapes that carry an action instead of geometry (wait for inputs, set
// outputs, delay, axis move): no marking path, no bounds, nothing to fill.
#pragma once

#include "shape/shapeEntity.h"

class PortActionEntity : public ShapeEntity {
public:
    using ShapeEntity::ShapeEntity;
    bool isRealShape() const override { return false; }
    bool hitTest(double, double, double) const override { return false; }

protected:
    SdkError buildPath(PathsF2d&) const override { return 0; }
    // Actions take no transform: there is nothing to move.
    bool bakeTransform(const Matrix2d&) override { return true; }
};
