// Conversions between the shape layer's path containers and the marking paths, and the
// line and segment geometry (with fixed tolerances) that marking and editing share.
#pragma once

#include "param/shapePath.h"

#include <cstdint>
#include <vector>

class CalcUtil {
public:
    using Point = PointF2d;

    // Every conversion gives gray 0 to the points it makes; conversions into a UnitPath or
    // a ShapePath append their entries and replace the bound.
    static void convertPath(const PathF2d& in, PathData& out);
    static void convertPath(const PathsF2d& in, UnitPath& out);
    static void convertPath(const MultiPathsF2d& in, ShapePath& out);
    static void convertPath(const PathData& in, PathF2d& out);
    static void convertPath(const UnitPath& in, PathsF2d& out);
    static void convertPath(const ShapePath& in, MultiPathsF2d& out);
    static void convertPath(const PathData& in, UnitPath& out);
    static void convertPath(const UnitPath& in, ShapePath& out);

    // p clamped to the width x height rectangle centred on the origin.
    static Point normalPnt(const Point& p, double width, double height);

    // Whether q lies on the segment p-r: within tolerance of it when tolerance > 1e-7,
    // else collinear and inside the segment's box (margin 1e-4).
    static bool onSegment(const Point& p, const Point& q, const Point& r, double tolerance);

    // Crossing of the infinite lines a-b and c-d; out is always written ((0, 0) when parallel).
    static bool getTwoLineIntersectPt(const Point& a, const Point& b, const Point& c, const Point& d, Point& out);

    // Crossing of the segments a-b and c-d (box margin 1e-4); out untouched when the lines
    // are parallel.
    static bool getTwoLineSegIntersectPt(const Point& a, const Point& b, const Point& c, const Point& d,
                                         Point& out);

    // The point length beyond `to` on the ray from `from` through `to`. False, with
    // out = to, when the two points agree within 1e-4.
    static bool getExtensionCord(const Point& from, const Point& to, double length, Point& out);

    // Relation of the segments a-b and c-d: 0 none, 1 proper crossing (out = [point]),
    // 2..5 overlap along a common line (out = the overlap, running from a toward b),
    // 6..9 an end point within tolerance of the other segment (out = [that point]:
    // 6 a, 7 b, 8 c, 9 d).
    static int getTwoLineSegIntersect(const Point& a, const Point& b, const Point& c, const Point& d,
                                      std::vector<Point>& out, double tolerance);

    // Appends the part of the segment a-b inside rect (margin 1e-4), running from a toward
    // b, and returns the number of points out then holds: 0 or 2 normally, 1 when that part is
    // shorter than 1e-4 on both axes (an end near an edge whose entry or exit agrees with it,
    // or a graze of a corner): its ends agree and are given once. A count other than 0 or 2 is
    // logged as unexpected, though that one point is the right answer.
    static uint64_t secantLineByRect(const Point& a, const Point& b, const RectF2d& rect, std::vector<Point>& out);
};
