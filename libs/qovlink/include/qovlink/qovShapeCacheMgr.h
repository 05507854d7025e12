// Per device, the state of the shapes a running job has sent but the card has not yet
// confirmed, so that the document shows what the marking uses. The marking side fills it
// with the SDK's devices; until then no device has a cache and no shape a copy.
#pragma once

#include "shape/shapeEntity.h"

#include <memory>

class QovShapeCacheMgr {
public:
    static QovShapeCacheMgr* instance();

    // The copy of the shape that a device's cache holds, or empty.
    std::shared_ptr<ShapeEntity> getCacheShape(const std::shared_ptr<ShapeEntity>& shape) const;
};
