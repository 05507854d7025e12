// The copy of a shape that a device's shape-output cache holds while the device marks it. The
// caches belong to the devices and so stand above the documents; they fill this hook when the
// library is loaded, and the document asks it for the paths it hands out for drawing.
#pragma once

#include <functional>
#include <memory>

class ShapeEntity;

namespace qovlink {

// The first copy any cache holds of the shape, or null.
using CachedShape = std::function<std::shared_ptr<ShapeEntity>(const std::shared_ptr<ShapeEntity>& shape)>;
void setCachedShape(CachedShape lookup);

}  // namespace qovlink
