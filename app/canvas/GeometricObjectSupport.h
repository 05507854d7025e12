// What the geometric shape objects share: the change rule for writing a record into an
// entity, the move of a rebuilt shape onto a rectangle's centre, and the one undoable edit
// that applies a changed copy of an object's entity to its document.
#pragma once

#include "InteractiveObject.h"

#include <cmath>
#include <memory>

namespace geometric_object {

// Doubles closer than this are the same value.
constexpr double kSameValue = 0.0001;

inline bool differs(double a, double b) { return !(a - b > -kSameValue && a - b < kSameValue); }

// Moves the rebuilt shape so that its reference point lands on the rectangle's centre.
void centreOn(ShapeEntity& entity, const QRectF& rect, double width, double height);

// The document edit of setPropertyApplyToDoc: edited (a changed clone) becomes the content
// of the object's own entity as one undo step. False when nothing was applied.
bool applyToDoc(InteractiveObject& object, const std::shared_ptr<ShapeEntity>& edited);

}  // namespace geometric_object
