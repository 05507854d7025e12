// The drawable geometry of an SVG document: for each path, rect (rx/ry too), circle,
// ellipse, line, polyline and polygon in document order, its subpaths as cubic Bezier
// chains in pixels at 96 dpi, after every transform and the viewport mapping of the svg
// elements (viewBox, width, height, units px, pt, pc, mm, cm, in, %). Lines and quadratic
// curves are raised to cubics, arcs split into cubics, and a closed subpath gets an explicit
// closing line. Nothing comes from defs, symbol, clipPath, mask, pattern, marker, text, image
// or use, and no external reference (file, address, entity) is ever followed.
#pragma once

#include "param/shapePath.h"
#include "utils/sdkError.h"

#include <cstddef>
#include <functional>
#include <vector>

// One subpath: its first point, then three points (two controls and the end) per segment.
using SvgCubicChain = std::vector<PointF2d>;

// What one document may make: beyond these the read is refused, so that a hostile file
// gets a code instead of all memory or the stack.
struct SvgReadLimits {
    size_t maxSegments = size_t(1) << 23;  // cubic segments in all
    size_t maxShapes = size_t(1) << 18;    // drawable elements (each becomes a shape of about 1 kB)
    size_t maxDepth = 256;                 // element nesting
    size_t maxNodes = size_t(1) << 23;     // elements, and attributes, the XML tree may hold
};

class SvgReader {
public:
    // Receives the subpaths of one drawable element (only elements with at least one
    // segment); they stay valid until the call returns.
    using ShapeSink = std::function<void(const SvgCubicChain* subpaths, size_t count)>;

    // 0; kParserFailed for text that is no XML, whose root is no svg element, or whose
    // geometry is not finite; kTooManyItems past the limits. Shapes delivered before a
    // failure are not taken back.
    static SdkError read(const char* text, size_t length, const ShapeSink& sink, const SvgReadLimits& limits = {});
};
