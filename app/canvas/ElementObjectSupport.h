// What the icon element objects share: the icon size, the placement of an element's entity
// and the one undoable edit of a changed copy.
#pragma once

#include "InteractiveObject.h"

#include <memory>

namespace element_object {

constexpr int kIconSize = 24;

// With a position, the entity's transform reset and its centre moved onto the position; a
// rebuild that fails leaves it where it is.
void placeAt(ShapeEntity& entity, const QPointF* position);
void applyToDoc(InteractiveObject& object, const std::shared_ptr<ShapeEntity>& edited);

}  // namespace element_object
