// The search for the first crossing of a path list with another shape's paths, and the
// pieces a cut leaves. Shared by removeCrossCore and the indexed cross removal pass, so both
// find the same crossing and cut it the same way.
#pragma once

#include "shape/shapeList.h"

#include <memory>
#include <vector>

namespace cross_cut {

// A crossing that leaves at least one piece: first runs from the path's start to the near
// side of the gap, second from the far side to the path's end (either may be empty).
struct Cut {
    PathF2d first, second;
    bool closed = false;
};

// Searches cut's paths in order, segment by segment, against every path of other in order;
// the first crossing whose cut leaves a piece is returned in out. halfGap is half the width.
bool findFirstCut(const PathsF2d& cutPaths, const MultiPathsF2d& other, double halfGap, Cut& out);

// The polylines that take the cut shape's place, in list order; empty when the shape
// manager could not make one.
std::vector<std::shared_ptr<ShapeEntity>> makePieces(const Cut& cut, uint8_t pen);

}  // namespace cross_cut
