// The selection rules both canvas scenes share: the selection lives in the shapes' selected
// flags; which objects a rectangle, a click or a path takes; a run of selected objects moved
// in the drawing order. Each works on a scene's object list in drawing order.
#pragma once

#include "canvas/InteractiveObject.h"

#include <QPointF>
#include <QRectF>
#include <QSharedPointer>

namespace object_selection {

using Object = QSharedPointer<InteractiveObject>;

// A selection by rectangle or point may take visible, unlocked objects only.
bool pickable(const Object& o);
bool isSelected(const Object& o);
// Whether the point lies in the object's range, edges included.
bool hits(const Object& o, QPointF point);

// The selected objects in drawing order; locked ones only when asked for.
InteractiveObjectList selected(const InteractiveObjectList& all, bool withLocked);
bool anySelected(const InteractiveObjectList& all);
// The objects' shapes; objects without one are left out.
ShapeList shapes(const InteractiveObjectList& objs);
// Whether the objects are one unbroken run of the list (a single object is).
bool isContiguous(const InteractiveObjectList& all, const InteractiveObjectList& objs);
// Sets the selected flag of every object given; with clearOthers every other flag is cleared.
void select(const InteractiveObjectList& all, const InteractiveObjectList& objs, bool clearOthers);
void setSelectState(const InteractiveObjectList& objs, bool selected);

// The pickable objects the rectangle holds whole; a horizontal or vertical line, which has no
// area, when both its ends lie inside.
InteractiveObjectList inRect(const InteractiveObjectList& all, QRectF rect);
// Of the objects under a click, in the order given: the one after the last selected, or the
// first when none is selected or the last one is. Repeated clicks walk through a stack.
Object nextInStack(const InteractiveObjectList& hitList);
// The first object whose outline passes near the point, or none.
InteractiveObjectList firstOnPath(const InteractiveObjectList& all, QPointF point);
// The union of the objects' ranges; ok tells whether there was any object.
QRectF boundary(const InteractiveObjectList& objs, bool* ok);

// Moves of a selected run in the drawing order (up is towards the start of the list).
enum class Move { Up, Down, Top, Bottom };
// Whether the selection is a run that can move that way.
bool canMove(const InteractiveObjectList& all, const InteractiveObjectList& selection, Move how);
// Moves the run; the caller checked canMove.
void move(InteractiveObjectList& all, const InteractiveObjectList& selection, Move how);

}  // namespace object_selection
