// The editable path records.
#include "EditablePathRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Edits polylines and Bezier curves as plain lists of values and maps them through matrices. For
// curves, pointIndex() turns a role such as end or second control point into an array slot that
// depends on the degree, and the getters and setters by role build on it. Adding a node to a curve
// uses closestParameter() to find the place and splitAt() to divide there; the search also calls
// splitAt() just to evaluate points. Insertions and removals leave curIndex as it is.
PointF2d mapped(const Matrix2d& m, PointF2d p)
{
    return PointF2d(m.m11 * p.x + m.m21 * p.y + m.dx, m.m12 * p.x + m.m22 * p.y + m.dy);
}

PointF2d lerp(PointF2d a, PointF2d b, double t) { return PointF2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }

// Guards the places that use the degree as an array index: a degree outside this range has no
// valid end point.
bool usable(const BezierSegment& seg) { return seg.degree >= 1 && seg.degree <= BezierSegment::g_maxDegree; }

// The point at t by de Casteljau; left and right receive the two halves' control points.
PointF2d splitAt(const BezierSegment& seg, double t, BezierSegment* left, BezierSegment* right)
{
    // The segment must be usable, since the local arrays hold g_maxDegree + 1 points and the copy
    // is not limited to that.
    const size_t n = seg.size();
    PointF2d work[BezierSegment::g_maxDegree + 1];
    std::copy(seg.points, seg.points + n, work);
    PointF2d leftPts[BezierSegment::g_maxDegree + 1];
    PointF2d rightPts[BezierSegment::g_maxDegree + 1];
    leftPts[0] = work[0];
    rightPts[n - 1] = work[n - 1];
    // Each level shortens the row by one point; its first point goes to the left half and its last
    // to the right half. For a cubic with x values 0, 0, 6, 6 at t = 0.5 the rows are 0, 3, 6,
    // then 1.5, 4.5, then 3. The left half gets 0, 0, 1.5, 3 and the right half 3, 4.5, 6, 6.
    for (size_t level = 1; level < n; ++level) {
        for (size_t k = 0; k + level < n; ++k)
            work[k] = lerp(work[k], work[k + 1], t);
        leftPts[level] = work[0];
        rightPts[n - 1 - level] = work[n - 1 - level];
    }
    // Copying the whole segment first carries the degree over; the points are then replaced.
    if (left != nullptr) {
        *left = seg;
        std::copy(leftPts, leftPts + n, left->points);
    }
    if (right != nullptr) {
        *right = seg;
        std::copy(rightPts, rightPts + n, right->points);
    }
    return work[0];
}

double squaredDistance(PointF2d a, PointF2d b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The parameter of the curve point closest to p: a coarse search, then halving steps.
double closestParameter(const BezierSegment& seg, PointF2d p)
{
    constexpr int kSamples = 64;
    double best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    // Both ends are sampled, 65 points in all. The strict comparison below keeps the smallest t
    // when several samples are equally near.
    for (int s = 0; s <= kSamples; ++s) {
        const double t = double(s) / kSamples;
        const double d = squaredDistance(splitAt(seg, t, nullptr, nullptr), p);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    double step = 1.0 / kSamples;
    for (int round = 0; round < 30; ++round) {
        step /= 2;
        // Both candidates are computed before the loop body runs, so a hit on the first does not
        // shift the second. The step goes from 1/128 down to about 1.5e-11.
        for (double t : {best - step, best + step}) {
            // Outside 0 to 1 the formula describes the curve's extension, which is not part of the
            // segment.
            if (t < 0 || t > 1)
                continue;
            const double d = squaredDistance(splitAt(seg, t, nullptr, nullptr), p);
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
    }
    return best;
}

}  // namespace

void DS_Polyline::addPointByIndex(int i, PointF2d p) { path.insert(path.begin() + i + 1, p); }

void DS_Polyline::removePointByIndex(int i) { path.erase(path.begin() + i); }

void DS_Polyline::seperateByIndex(int i, DS_Polyline& a, DS_Polyline& b) const
{
    // Neither a nor b may be this record, because both are emptied before the nodes are copied.
    for (DS_Polyline* r : {&a, &b}) {
        r->curIndex = -1;
        r->closed = false;
        r->path.clear();
    }
    // Node i goes to both parts: five nodes divided at 2 give 0, 1, 2 and 2, 3, 4.
    a.path.insert(a.path.end(), path.begin(), path.begin() + i + 1);
    b.path.insert(b.path.end(), path.begin() + i, path.end());
}

void DS_Polyline::setPaths(const PathsF2d& paths)
{
    path.clear();
    // The borders between paths are lost: paths of 3 and 2 points become 5 nodes, which getPaths()
    // returns as one path.
    for (const PathF2d& p : paths)
        path.insert(path.end(), p.begin(), p.end());
}

PathsF2d DS_Polyline::getPaths() const
{
    PathsF2d out;
    out.push_back(path);
    out.attribute = 0;
    return out;
}

void DS_Polyline::postMatrix(const Matrix2d& m)
{
    for (PointF2d& p : path)
        p = mapped(m, p);
}

PointF2d DS_Bezier::getBezierPoint1(int i) const { return segments[size_t(i)].points[0]; }

PointF2d DS_Bezier::getBezierPoint2(int i) const
{
    const BezierSegment& seg = segments[size_t(i)];
    // An unusable degree yields the origin, as this getter has no way to report failure.
    return usable(seg) ? seg.points[seg.degree] : PointF2d(0, 0);
}

bool DS_Bezier::getBezierCtrl1(int i, PointF2d& p) const { return getBezier(segments[size_t(i)], 1, p); }

bool DS_Bezier::getBezierCtrl2(int i, PointF2d& p) const { return getBezier(segments[size_t(i)], 2, p); }

void DS_Bezier::setBezierPoint1(int i, PointF2d p) { segments[size_t(i)].points[0] = p; }

void DS_Bezier::setBezierPoint2(int i, PointF2d p) { setBezier(segments[size_t(i)], 3, p); }

void DS_Bezier::setBezierCtrl1(int i, PointF2d p) { setBezier(segments[size_t(i)], 1, p); }

void DS_Bezier::setBezierCtrl2(int i, PointF2d p) { setBezier(segments[size_t(i)], 2, p); }

namespace {

// The index of point k of a segment, or -1 when its degree has no such point.
int pointIndex(const BezierSegment& seg, int k)
{
    const int d = int(seg.degree);
    // The end point sits at the slot equal to the degree. In a quadratic, k = 3 gives slot 2 and k
    // = 2 gives -1; in a line, slot 1 is the end and not a control point.
    switch (k) {
    case 0: return 0;
    case 1: return (d == 2 || d == 3) ? 1 : -1;
    case 2: return d == 3 ? 2 : -1;
    case 3: return (d >= 1 && d <= 3) ? d : -1;
    default: return -1;
    }
}

}  // namespace

bool DS_Bezier::getBezier(const BezierSegment& seg, int k, PointF2d& p)
{
    const int at = pointIndex(seg, k);
    if (at < 0)
        return false;
    p = seg.points[at];
    return true;
}

bool DS_Bezier::setBezier(BezierSegment& seg, int k, PointF2d p)
{
    const int at = pointIndex(seg, k);
    if (at < 0)
        return false;
    seg.points[at] = p;
    return true;
}

void DS_Bezier::removePointByIndex(int i) { segments.erase(segments.begin() + i); }

void DS_Bezier::addSegementByIndex(int i, PointF2d p)
{
    const BezierSegment seg = segments[size_t(i)];
    if (!usable(seg))
        return;
    const double t = closestParameter(seg, p);
    // A node on an existing node would only add a segment of no length.
    if (t <= 1e-9 || t >= 1 - 1e-9)
        return;
    BezierSegment left, right;
    splitAt(seg, t, &left, &right);
    // The left half takes the old place and the right half follows it. Both hold the same computed
    // split point, so the two copies of the new node are equal.
    segments[size_t(i)] = left;
    segments.insert(segments.begin() + i + 1, right);
}

void DS_Bezier::reverseBezier(BezierSegment& seg)
{
    if (!usable(seg))
        return;
    // A quadratic's single control point stays in the middle. Only this segment is turned;
    // reversing a whole curve also needs the order of the segments reversed.
    std::swap(seg.points[0], seg.points[seg.degree]);
    if (seg.degree == 3)
        std::swap(seg.points[1], seg.points[2]);
}

BezierSegment DS_Bezier::convertToBeizerSegment(PointF2d p1, PointF2d p2)
{
    // Thirds make the point move evenly with t: from 0 to 9 the control points are 3 and 6, and t
    // = 0.5 gives 4.5.
    return BezierSegment(3, p1, PointF2d((2 * p1.x + p2.x) / 3, (2 * p1.y + p2.y) / 3),
                         PointF2d((p1.x + 2 * p2.x) / 3, (p1.y + 2 * p2.y) / 3), p2);
}

void DS_Bezier::seperateByIndex(int i, DS_Bezier& a, DS_Bezier& b) const
{
    for (DS_Bezier* r : {&a, &b}) {
        r->curIndex = -1;
        r->closed = false;
        r->segments.clear();
    }
    // No segment is shared, unlike the polyline's node: four segments divided at 1 give one and
    // three. With i = 0, a stays empty.
    a.segments.insert(a.segments.end(), segments.begin(), segments.begin() + i);
    b.segments.insert(b.segments.end(), segments.begin() + i, segments.end());
}

void DS_Bezier::setBezierPaths(const BezierPaths& paths)
{
    segments.clear();
    // Runs are joined without a connecting segment, so a gap between two of them remains in the
    // list.
    for (const BezierPath& run : paths)
        segments.insert(segments.end(), run.begin(), run.end());
}

BezierPaths DS_Bezier::getBezierPaths() const
{
    // Even a curve without segments comes back as one run, an empty one.
    BezierPaths out(1);
    out.front().assign(segments.begin(), segments.end());
    return out;
}

void DS_Bezier::postMatrix(const Matrix2d& m)
{
    // Mapping the control points maps the curve itself, since the matrix is affine. The second
    // bound on k keeps a segment with too high a degree inside its array.
    for (BezierSegment& seg : segments)
        for (size_t k = 0; k < seg.size() && k <= BezierSegment::g_maxDegree; ++k)
            seg.points[k] = mapped(m, seg.points[k]);
}
