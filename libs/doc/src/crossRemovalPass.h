// Cross removal over a whole list of parts, cut for cut the same as passing over the list
// from its head after every cut, without repeating the work on parts already known clean.
#pragma once

#include "shape/shapeList.h"

namespace cross_cut {

// Cuts every crossing of parts, in place; the order of cuts and the pieces they leave are
// those of repeated removeCrossCore passes from the head of the list.
void removeAllCrossings(ShapeList& parts, double width);

}  // namespace cross_cut
