// Copies of shapes laid out as a rectangular or circular array.
#pragma once

#include "param/arrayParam.h"
#include "shape/shapeList.h"

// Appends to out every copy of the shapes: copy k of shape i stands at index i + k * N
// (N = number of shapes), so the copies come copy by copy. Copy 0 stands where the shapes
// are. Rectangular: rowCount copies along x and colCount along y, spaced by the distances
// (gaps between the ranges, or centre to centre with kCenterDistanceBit); from the top left
// unless the direction bits start on the right or at the bottom; row by row unless columns
// first; with kDualBit every second row runs back (a serpentine). Circular: count copies on
// a circle of the radius through the range centre, from startAngle by angleIncrease
// (clockwise when set), each turned with the circle. kIllegalParam (out unchanged) when
// there is nothing to copy or no copy to make.
SdkError shapeArrayTransform(ShapeList shapes, RectF2d range, const ArrayParam& param, ShapeList& out);
