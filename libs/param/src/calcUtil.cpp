// Path conversions and line geometry of the marking and editing code.
#include "param/calcUtil.h"

#include "pathBound.h"
#include "utils/geometryImpl.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>

using param_detail::pathBound;
using param_detail::pointsBound;
using param_detail::uniteBound;

namespace {

// Converts paths between plain point lists and the path, unit and shape records, and works out
// where lines, segments and rectangles meet. The conversions nest: a shape hands its groups to the
// unit overload, which hands single paths to the innermost one. The geometry rests on two fixed
// margins, one for coordinates and one for cross products, and the segment functions build on the
// small helpers below. secantLineByRect, the largest of them, clips a segment by intersecting it
// with the four edges.
constexpr double kAgree = 0.0001;    // two coordinates agree
constexpr double kCrossZero = 1e-6;  // a cross product counts as zero

bool agree(double a, double b) {
    const double d = a - b;
    return d > -kAgree && d < kAgree;
}

bool samePoint(const PointF2d& p, const PointF2d& q) { return agree(p.x, q.x) && agree(p.y, q.y); }

// The margin is needed as well as useful: the box of a horizontal or vertical segment has no
// thickness, and the strict comparisons would reject every point on it.
bool inBox(const PointF2d& p, const PointF2d& u, const PointF2d& v) {
    return std::min(u.x, v.x) - kAgree < p.x && p.x < std::max(u.x, v.x) + kAgree &&
           std::min(u.y, v.y) - kAgree < p.y && p.y < std::max(u.y, v.y) + kAgree;
}

// (a - o) x (b - o)
double cross(const PointF2d& o, const PointF2d& a, const PointF2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Reduces a cross product to a side: 1, -1, or 0 for on the line. The margin applies to distance
// times length, so for a segment 1000 long it means a distance of only 1e-9.
int crossClass(double v) {
    if (v > -kCrossZero && v < kCrossZero) return 0;
    return v > 0 ? 1 : -1;
}

// The common part of two segments on one line, running from a toward b: its start is the
// later of a and the first of c, d along a-b, its end the earlier of b and the last.
void collinearOverlap(const PointF2d& a, const PointF2d& b, const PointF2d& c, const PointF2d& d,
                      std::vector<PointF2d>& out) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    // A position along a-b without dividing by the length: a gives 0 and b the squared length.
    // With a = (0, 0) and b = (10, 0), the point (4, 0) gives 40 and b gives 100. A segment of no
    // length thus causes no division by zero.
    auto along = [&](const PointF2d& p) { return (p.x - a.x) * ex + (p.y - a.y) * ey; };
    const double tc = along(c), td = along(d), tb = along(b);
    const PointF2d& lo = tc <= td ? c : d;
    const PointF2d& hi = tc <= td ? d : c;
    out.push_back(0 >= std::min(tc, td) ? a : lo);
    out.push_back(tb <= std::max(tc, td) ? b : hi);
}

PointF2d toPoint(const MPointF2d& p) { return PointF2d(p.x, p.y); }

}  // namespace

// The points get 0 as their third value. They are gathered in a local list first and then replace
// whatever out held.
void CalcUtil::convertPath(const PathF2d& in, PathData& out) {
    out.pathType = in.type;
    std::vector<MPointF2d> pts;
    pts.reserve(in.size());
    for (const auto& p : in) pts.emplace_back(p.x, p.y, 0);
    out.points = std::move(pts);
}

// Paths are added to those already in out, but bound and pen are replaced. After a call on a unit
// that was not empty, bound covers only the paths added now.
void CalcUtil::convertPath(const PathsF2d& in, UnitPath& out) {
    RectF2d bound;
    out.paths.reserve(out.paths.size() + in.size());
    for (const auto& path : in) {
        PathData data;
        convertPath(path, data);
        out.paths.push_back(std::move(data));
        uniteBound(bound, pathBound(path));
    }
    out.bound = bound;
    out.pen = in.attribute;
}

void CalcUtil::convertPath(const MultiPathsF2d& in, ShapePath& out) {
    RectF2d bound;
    out.units.reserve(out.units.size() + in.size());
    for (const auto& group : in) {
        UnitPath unit;
        convertPath(group, unit);
        out.units.push_back(std::move(unit));
        // The shape's bound is built from the source paths and not from the units just made; units
        // already in out do not count towards it.
        for (const auto& path : group) uniteBound(bound, pathBound(path));
    }
    out.bound = bound;
}

void CalcUtil::convertPath(const PathData& in, PathF2d& out) {
    out.type = in.pathType;
    PathF2d pts;
    pts.reserve(in.points.size());
    for (const auto& p : in.points) pts.push_back(toPoint(p));
    // Assigning through the base class moves only the points. A plain assignment of pts would also
    // overwrite the type set above with the default one of the temporary.
    static_cast<std::vector<PointF2d>&>(out) = std::move(pts);
}

// Appends to out and replaces its attribute by the pen. The bound has no counterpart on this side
// and is dropped.
void CalcUtil::convertPath(const UnitPath& in, PathsF2d& out) {
    out.reserve(out.size() + in.paths.size());
    for (const auto& data : in.paths) {
        PathF2d path;
        convertPath(data, path);
        out.push_back(std::move(path));
    }
    out.attribute = in.pen;
}

void CalcUtil::convertPath(const ShapePath& in, MultiPathsF2d& out) {
    out.reserve(out.size() + in.units.size());
    for (const auto& unit : in.units) {
        PathsF2d group;
        convertPath(unit, group);
        out.push_back(std::move(group));
    }
}

void CalcUtil::convertPath(const PathData& in, UnitPath& out) {
    // Every point counts here, whatever the path type: the rotary marker relies on it.
    out.bound = pointsBound(in.points);
    out.paths.push_back(in);
}

void CalcUtil::convertPath(const UnitPath& in, ShapePath& out) {
    out.bound = in.bound;
    out.units.push_back(in);
}

// Clamps p into a width by height rectangle centred on the origin: with width 100, an x of 70
// becomes 50 and -70 becomes -50.
CalcUtil::Point CalcUtil::normalPnt(const Point& p, double width, double height) {
    return Point(std::min(width / 2, std::max(-width / 2, p.x)), std::min(height / 2, std::max(-height / 2, p.y)));
}

// q is the point tested; p and r are the ends. Above 1e-7 the tolerance is a real distance to the
// segment. At or below that, the fixed margins decide: on the line by cross product, then between
// the ends by the box.
bool CalcUtil::onSegment(const Point& p, const Point& q, const Point& r, double tolerance) {
    if (tolerance > 1e-7) return utils::_impl::distancePtToSegSmooth(q.x, q.y, p.x, p.y, r.x, r.y) < tolerance;
    return crossClass(cross(p, q, r)) == 0 && inBox(q, p, r);
}

// Treats both as endless lines. out is written even on failure, so go by the return value.
bool CalcUtil::getTwoLineIntersectPt(const Point& a, const Point& b, const Point& c, const Point& d, Point& out) {
    double x = 0, y = 0;
    const bool ok = utils::_impl::lineCrossPoint(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, y, 1e-6);
    out = Point(x, y);
    return ok;
}

bool CalcUtil::getTwoLineSegIntersectPt(const Point& a, const Point& b, const Point& c, const Point& d,
                                        Point& out) {
    double x = 0, y = 0;
    if (!utils::_impl::lineCrossPoint(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, y, 1e-6)) return false;
    out = Point(x, y);
    // The lines cross at this point; the boxes decide whether it lies on both segments. out is
    // already set when the answer is false.
    return inBox(out, a, b) && inBox(out, c, d);
}

// Goes on from to by length in the direction from-to. For (0, 0) to (3, 4) and length 10, k is 10
// / 5 = 2 and the result (9, 12). Ends that agree give no direction and would divide by nearly
// zero, hence the early exit.
bool CalcUtil::getExtensionCord(const Point& from, const Point& to, double length, Point& out) {
    if (samePoint(from, to)) {
        out = to;
        return false;
    }
    const double vx = to.x - from.x, vy = to.y - from.y;
    const double k = length / utils::_impl::distance(vx, vy);
    out = Point(to.x + vx * k, to.y + vy * k);
    return true;
}

int CalcUtil::getTwoLineSegIntersect(const Point& a, const Point& b, const Point& c, const Point& d,
                                     std::vector<Point>& out, double tolerance) {
    out.clear();
    // Sides of c and d as seen from line a-b, then of a and b as seen from line c-d.
    const int sc = crossClass(cross(a, b, c));
    const int sd = crossClass(cross(a, b, d));
    const int ta = crossClass(cross(c, d, a));
    const int tb = crossClass(cross(c, d, b));

    // The ends lie apart on both counts, so the segments can meet in one point. Touching at an
    // angle belongs here too: for (0, 0)-(10, 0) and (4, 0)-(4, 5) the sides of c and d are 0 and
    // 1, and the result is code 1 with (4, 0).
    if (sc != sd && ta != tb) {
        Point p;
        if (!getTwoLineSegIntersectPt(a, b, c, d, p)) return 0;
        out.push_back(p);
        return 1;
    }
    // Which end lies on the other segment only names the case; the points handed out are
    // always the whole common part, whichever way the two segments run.
    int code = 0;
    // For (0, 0)-(10, 0) and (4, 0)-(20, 0) c lies on a-b, so the code is 2 and out gets (4, 0)
    // and (10, 0). Segments that share only an end on one line give that point twice.
    if (sc == 0 && inBox(c, a, b)) code = 2;
    else if (sd == 0 && inBox(d, a, b)) code = 3;
    else if (ta == 0 && inBox(a, c, d)) code = 4;
    else if (tb == 0 && inBox(b, c, d)) code = 5;
    if (code != 0) {
        collinearOverlap(a, b, c, d, out);
        return code;
    }
    // Near misses, tried only with a real tolerance. out gets the near end itself, not its foot on
    // the other segment: with (0, 0)-(10, 0), (5, 0.01)-(5, 5) and tolerance 0.05 the code is 8
    // and the point (5, 0.01).
    if (tolerance <= 1e-7) return 0;
    if (onSegment(c, a, d, tolerance)) {
        out.push_back(a);
        return 6;
    }
    if (onSegment(c, b, d, tolerance)) {
        out.push_back(b);
        return 7;
    }
    if (onSegment(a, c, b, tolerance)) {
        out.push_back(c);
        return 8;
    }
    if (onSegment(a, d, b, tolerance)) {
        out.push_back(d);
        return 9;
    }
    return 0;
}

// Appends the part of a-b inside rect, in the direction from a to b. For the rectangle (0, 0, 10,
// 10) and the segment (5, 5)-(15, 5) that is (5, 5) and (10, 5).
uint64_t CalcUtil::secantLineByRect(const Point& a, const Point& b, const RectF2d& rect, std::vector<Point>& out) {
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    auto inside = [&](const Point& p) {
        return x - kAgree < p.x && p.x < x + w + kAgree && y - kAgree < p.y && p.y < y + h + kAgree;
    };
    const Point edges[4][2] = {
        {Point(x, y + h), Point(x, y)},
        {Point(x, y + h), Point(x + w, y + h)},
        {Point(x + w, y + h), Point(x + w, y)},
        {Point(x, y), Point(x + w, y)},
    };
    // The exit (or entry) through the rectangle's border for a segment with one end inside:
    // the first of the first three edges whose hit is not that end itself, else the fourth.
    auto borderHit = [&](const Point& end, Point& hit) {
        // An inner end may lie on the border itself and then hits its own edge; that hit says
        // nothing about where the segment leaves.
        for (int e = 0; e < 3; ++e) {
            Point p;
            if (getTwoLineSegIntersectPt(a, b, edges[e][0], edges[e][1], p) && !samePoint(p, end)) {
                hit = p;
                return true;
            }
        }
        return getTwoLineSegIntersectPt(a, b, edges[3][0], edges[3][1], hit);
    };

    const bool aIn = inside(a), bIn = inside(b);
    if (aIn && bIn) {
        out.push_back(a);
        out.push_back(b);
    } else if (aIn) {
        out.push_back(a);
        Point hit;
        if (borderHit(a, hit)) out.push_back(hit);
    } else if (bIn) {
        Point hit;
        if (borderHit(b, hit)) out.push_back(hit);
        out.push_back(b);
    } else {
        // Only the points found here take part in the rebuild; what out held before stays.
        std::vector<Point> hits;
        for (const auto& edge : edges) {
            Point p;
            if (getTwoLineSegIntersectPt(a, b, edge[0], edge[1], p)) hits.push_back(p);
        }
        if (hits.size() > 2) {
            // A segment through a corner hits two edges there: keep the first point and the
            // first one that really differs from it.
            const Point first = hits[0];
            auto differs = [&](const Point& p) {
                return std::abs(p.x - first.x) >= kAgree || std::abs(p.y - first.y) >= kAgree;
            };
            const auto second = std::find_if(hits.begin() + 1, hits.end(), differs);
            hits = second == hits.end() ? std::vector<Point>{first} : std::vector<Point>{first, *second};
        }
        if (hits.size() == 2) {
            const Point p = hits[0], q = hits[1];
            // Hits come in the order of the edges, not of the segment. From (15, 5) to (-5, 5) the
            // left edge gives (0, 5) before the right one gives (10, 5), and the two are swapped.
            if ((q.x - p.x) * (b.x - a.x) < 0 || (q.y - p.y) * (b.y - a.y) < 0) std::swap(hits[0], hits[1]);
        }
        out.insert(out.end(), hits.begin(), hits.end());
    }
    // Counts everything in out, so pass it in empty if the result is to be the number of points
    // found here. Other counts than 0 and 2 are logged but still returned.
    const uint64_t n = out.size();
    if (n != 0 && n != 2) {
        utils::Logger(utils::kLogError, "param").printf("the valid points size is error : %llu",
                                                        static_cast<unsigned long long>(n));
    }
    return n;
}
