// Cutting gaps where paths cross, and the flattening of shapes into their parts that the
// connecting edits share. The callers guard the lists they pass.
#pragma once

#include "shape/shapeList.h"

// Cuts the first crossing of cut's first path list with any path of other. The pieces
// stop half the width short of the crossing and take cut's place in list (when cut is in
// it). True when a crossing was cut.
bool removeCrossCore(std::shared_ptr<ShapeEntity> cut, std::shared_ptr<ShapeEntity> other, double width,
                     ShapeList& list);
// Appends the parts of shape to out: polylines and Bezier curves broken up, groups opened
// (with all nested groups) when expandGroups is true, anything else as it is.
void getGroupSubList(std::shared_ptr<ShapeEntity> shape, ShapeList& out, bool expandGroups);
// Puts replacement (may be empty) where target stands in list or in any group of it.
void removeShapeFromList(ShapeList& list, std::shared_ptr<ShapeEntity> target,
                         std::shared_ptr<ShapeEntity> replacement);
// Closes open paths whose ends lie within distance and joins paths whose ends lie within
// distance of each other, in place; groups are connected among their own members. True
// when the list changed.
bool connectShapeList(ShapeList& list, double distance);
