// Hatch fill of closed outlines: the lines, rings or rays of each enabled fill layer in
// marking order, and the marking path of a filled shape (outline, edge passes, layers).
#pragma once

#include "param/fillParam.h"
#include "param/shapePath.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How the fill reads its input and the rules it follows:
// - A path is a closed outline when it has at least three points and ends on its start
//   (within kShapeTolerance); other paths take no part. Outlines combine by the even-odd
//   rule, so a path inside another is a hole (the counters of letters stay empty).
// - Line patterns (fill types 1 to 4): in a frame turned by the fill angle, the lines run
//   along x at y = ymin + k * spacing for k = 1, 2, ... while y < ymax, ymin and ymax being
//   the bounds of what is filled. No line lies on the lowest or highest point, so a 10 x 10
//   square at spacing 1 gets 9 lines. Evenly spread lines keep that count and divide the
//   height into equal gaps (ymax - ymin) / (count + 1).
//     1 back and forth: every other line runs the other way, each line its own path;
//     2 one direction: every line runs the same way;
//     3 connected: lines are taken area by area, back and forth, and each line joins the
//       next along the outline between them into one path, as long as the outline reaches
//       it without crossing another line;
//     4 broken: the order of 3, each line its own path.
//   Cross fill adds a second set turned by 90 degrees, after the first. The start and end
//   offsets move the ends of each line inwards along its direction (negative values
//   lengthen it); a line they use up is left out. With the offsets, pattern 3 joins the
//   shortened lines straight. Evenly spread lines ignore the offsets.
// - Pattern 5: closed rings at k * spacing inside the fill boundary, k = 1, 2, ... until
//   nothing is left, outermost first.
// - Ray patterns 6 to 8: rayLineCount rays from the centre of the bounds, the first at
//   rayStartAngle, spread evenly over the full turn, cut to the inside of the outline.
//     6 every ray runs outwards; 7 every other ray runs inwards; 8 as 7, with each
//     inward ray joined at the centre to the next outward one.
// - The outline offset moves the fill boundary inwards (outwards when negative) before
//   anything is generated; the layer's edge pass follows that boundary once.
// - Calculated as one: the lines of all outlines are laid out together, in scan order.
//   Otherwise each area (an outer outline with its holes) is filled on its own, its lines
//   laid from its own bounds, area after area.
// - Clip type, when a fill covers several shapes (a group): 1 the area they share, 2 their
//   union, 3 the first shape less the ones after it; any other value passes the outlines
//   on as they are (even-odd).
// - Line and ray pieces shorter than kMinPieceLength are rounding, not geometry (a flat
//   triangle's lines come out 1e-15 mm long), and are left out: each would mark as a dot.
//   Simplify also leaves out pieces shorter than half the spacing, which would mark as
//   dots in sharp corners.
// - In area-by-area mode a ring belongs to the ring it lies in, told by a point of it off
//   the other's outline, so a hole that touches its outer ring stays a hole.
// - The edge pass of a layer and the shape's own outline come before the lines when the
//   edge-first flag is set, after them otherwise.
class HatchFill {
public:
    // Refused above these, so a tiny spacing or a huge count cannot exhaust the memory.
    static constexpr size_t kMaxLines = 20000000;  // per set of lines
    static constexpr uint64_t kMaxRays = 100000;
    // The whole output of one call (every layer, area and set): paths, and the bytes they
    // and the working memory of the cut take. Line sets are measured before anything is
    // allocated; rings and rays are counted as they come.
    static constexpr uint64_t kMaxPieces = 10000000;
    static constexpr uint64_t kMaxBytes = uint64_t(1) << 30;
    // Shorter line and ray pieces are left out (millimetres, kShapeTolerance: lengths that
    // differ by less are the same).
    static constexpr double kMinPieceLength = 1e-4;
    // The path kind of an outline that stays with the shape for display and hit tests but
    // is not marked (a fill without the edge flag).
    static constexpr PathConceptType kHiddenOutline = 17;

    // The fill groups of every enabled layer, in layer order, appended to out: one path
    // group per layer with the layer's pen. sources holds the outlines of each shape the
    // fill covers (one entry for a single shape). 0, or kIllegalParam for settings that
    // cannot be filled (spacing not above 0, not finite values, unknown fill type, no
    // rays), kIllegalShape without any closed outline, kOutOfRange past the limits,
    // kNoMemory when an allocation fails; out is unchanged on failure.
    static SdkError generate(const std::vector<PathsF2d>& sources, const FillParam& fill, MultiPathsF2d& out);
    // One layer's paths (edge pass included) appended to out.
    static SdkError generateLayer(const std::vector<PathsF2d>& sources, const FillLayerParam& layer, bool edgeFirst,
                                  bool simplify, PathsF2d& out);

    // The marking path of one filled shape: its outline with pen (marked only with the
    // edge flag, hidden otherwise) before or after the layers. Codes as generate.
    static SdkError composeShapePath(const PathsF2d& outline, uint8_t pen, const FillParam& fill, MultiPathsF2d& out);

    // The full scan lines of a line pattern over the outlines (each a two-point path
    // reaching past the bounds), in scan order: what the fill cuts to the inside.
    static SdkError scanLines(const PathsF2d& outlines, double angleDeg, double spacing, bool evenly,
                              PathsF2d& out);
};
