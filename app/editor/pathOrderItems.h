// The marking-order overlay shared by the scenes: between the end of one object's path and the
// start of the next, a dotted jump line and an arrow.
#pragma once

#include "canvas/InteractiveObject.h"

#include <functional>

class CollisionItem;

// Hands each overlay item, made for the objects in their order, to `insert`.
void makePathOrderItems(const InteractiveObjectList& objects, const std::function<void(CollisionItem*)>& insert);
