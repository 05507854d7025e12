// Copies of shapes laid out as a rectangular or circular array.
#pragma once

#include "param/arrayParam.h"
#include "shape/shapeList.h"

// Appends to out every copy of the shapes: copy k of shape i stands at index i + k * N
// (N = number of shapes), so the copies come copy by copy. The array's first place is the
// shapes' own and gets no copy: r x c places give r x c - 1 copies, a circle of count places
// count - 1. Rectangular: rowCount places along x and colCount along y, spaced by the distances
// (gaps between the ranges, or centre to centre with kCenterDistanceBit); from the top left
// unless the direction bits start on the right or at the bottom; row by row unless columns
// first; with kDualBit every second row runs back (a serpentine). Circular: count places on
// a circle of the radius through the range centre, from startAngle by angleIncrease
// (clockwise when set), each turned with the circle. kIllegalParam (out unchanged) when
// there is nothing to copy or no place at all.
SdkError shapeArrayTransform(ShapeList shapes, RectF2d range, const ArrayParam& param, ShapeList& out);
