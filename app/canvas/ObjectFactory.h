// The canvas object for each shape type, and the conversion of a shape into Bezier form.
#pragma once

#include "InteractiveObject.h"
#include "geometry/EditablePathRecords.h"
#include "shape/bezierEntity.h"

#include <QSharedPointer>

#include <memory>

// A new object of the class that shows the shape type, with a fresh entity of its own;
// empty for a type that no class shows.
QSharedPointer<InteractiveObject> createObject(int shapeType);

// The shape's output paths as cubic segments (straight pieces), in a new Bezier shape of the
// same name; the shape itself is not changed. Empty for an empty shape.
std::shared_ptr<BezierEntity> convertToBezier(std::shared_ptr<ShapeEntity> shape);

// The polyline as a new Bezier shape named name: the segment that starts at *node (every
// segment when node is null) gets the degree, straight still, the others stay lines. Empty
// for a polyline without nodes.
std::shared_ptr<BezierEntity> polylineConvertToBezier(const DS_Polyline& polyline, std::string name, int degree,
                                                      int* node);
