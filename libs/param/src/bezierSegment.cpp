// Bezier segment: record form ("degree", "points" as [x, y] pairs) and point operations.
#include "param/bezierSegment.h"

#include "param/seriObject.h"
#include "utils/logger.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Always on, also in release builds: the points live in a fixed array of four.
void expect(bool ok, const char* function, const char* condition) {
    if (ok) return;
    utils::Logger(utils::kLogError, "param").printf("%s: precondition failed in bezierSegment: %s", function, condition);
    // abort runs no destructors and no exit handlers, so the message has to be flushed first or it
    // could be lost.
    utils::LogMgr::instance().flush();
    std::abort();
}

// The points a stored degree may touch, never more than the array holds.
size_t usedPoints(uint64_t degree) { return static_cast<size_t>(std::min<uint64_t>(degree, BezierSegment::g_maxDegree)) + 1; }

}  // namespace

// Stores all four points whatever the degree; those past the degree are carried along unused.
// Degree 0 passes here, although the point accessors below insist on at least 1.
BezierSegment::BezierSegment(uint64_t deg, PointF2d p0, PointF2d p1, PointF2d p2, PointF2d p3)
    : SegmentBase(kSegmentBezier), degree(deg), points{p0, p1, p2, p3} {
    expect(deg <= g_maxDegree, "BezierSegment", "degree <= g_maxDegree");
}

// Valid indices run from 0 to degree inclusive, so a cubic has 0 to 3 and a quadratic 0 to 2.
// Anything else ends the process, even where the array itself would have room.
PointF2d& BezierSegment::operator[](size_t index) {
    expect(degree != 0 && degree <= g_maxDegree && index <= degree, "operator[]",
           "degree != 0 && degree <= g_maxDegree && index <= degree");
    return points[index];
}

const PointF2d& BezierSegment::operator[](size_t index) const {
    expect(degree != 0 && degree <= g_maxDegree && index <= degree, "operator[]",
           "degree != 0 && degree <= g_maxDegree && index <= degree");
    return points[index];
}

PointF2d& BezierSegment::firstPoint() {
    expect(degree != 0 && degree <= g_maxDegree, "firstPoint", "degree != 0 && degree <= g_maxDegree");
    return points[0];
}

const PointF2d& BezierSegment::firstPoint() const {
    expect(degree != 0 && degree <= g_maxDegree, "firstPoint", "degree != 0 && degree <= g_maxDegree");
    return points[0];
}

// The last point depends on the degree: for degree 2 it is points[2], and points[3] is left out of
// account.
PointF2d& BezierSegment::lastPoint() {
    expect(degree != 0 && degree <= g_maxDegree, "lastPoint", "degree != 0 && degree <= g_maxDegree");
    return points[degree];
}

const PointF2d& BezierSegment::lastPoint() const {
    expect(degree != 0 && degree <= g_maxDegree, "lastPoint", "degree != 0 && degree <= g_maxDegree");
    return points[degree];
}

// Only the points in use change places. With degree 2 the first three are reversed, which swaps 0
// and 2 and leaves points[3] alone; reversing all four would bring the unused point to the front.
void BezierSegment::reverse() { std::reverse(points, points + usedPoints(degree)); }

BezierSegment& BezierSegment::postTransform(Matrix2d m) {
    for (size_t i = 0; i < usedPoints(degree); ++i) {
        const PointF2d p = points[i];
        // Points are rows multiplied from the left, with dx and dy added last. With m11 = 2, m22 =
        // 3, dx = 1 and the rest 0, the point (4, 5) becomes (9, 15).
        points[i] = PointF2d(m.m11 * p.x + m.m21 * p.y + m.dx, m.m12 * p.x + m.m22 * p.y + m.dy);
    }
    return *this;
}

BezierSegment BezierSegment::postTransform(Matrix2d m) const {
    // Kept non-const so that the call below resolves to the in-place overload instead of
    // recursing.
    BezierSegment copy = *this;
    copy.postTransform(m);
    return copy;
}

// Accepts two forms. With a "degree" key the number of points must match it; without one the
// degree follows from the number of points, so four entries give degree 3. The new degree is
// stored only after it is known to fit the array.
SdkError BezierSegment::load(const SeriObject& obj) {
    SeriArray arr(utils::JsonLoad{});
    uint64_t deg = 0;
    const SdkError degErr = obj.get("degree", deg);
    if (degErr == 0) {
        // Refused before it is stored: a larger degree would reach past the four points.
        if (deg > g_maxDegree) return err::kParserFailed;
        // When the list cannot be viewed, the degree read is still taken over and the points keep
        // their former values.
        if (SdkError e = obj.viewSeriArray("points", arr)) {
            degree = deg;
            return utils::passOrAbort(e);
        }
        if (arr.size() != deg + 1) return err::kParserFailed;
    } else {
        SERI_KEY(degErr);
        if (SdkError e = obj.viewSeriArray("points", arr)) {
            SERI_KEY(e);
            // Starting again from an empty array makes the size check below refuse the record when
            // there is neither a degree nor a usable list.
            arr = SeriArray(utils::JsonLoad{});
        }
        if (arr.size() == 0 || arr.size() > g_maxDegree + 1) return err::kParserFailed;
        deg = arr.size() - 1;
    }
    // From here on degree is at most 3 and arr holds exactly degree + 1 entries, which is what
    // keeps the loop below inside both.
    degree = deg;

    for (size_t i = 0; i <= degree; ++i) {
        SeriArray entry(utils::JsonLoad{});
        if (SdkError e = arr.viewSeriArray(i, entry)) {
            SERI_KEY(e);
            // An entry that cannot be viewed, where SERI_KEY does not return, leaves that point as
            // it was and goes on with the next.
            continue;
        }
        double* coords[2] = {&points[i].x, &points[i].y};
        // A short entry is tolerated: [7] sets x to 7 and leaves y alone, and numbers after the
        // second are ignored.
        const size_t n = std::min<size_t>(entry.size(), 2);
        for (size_t k = 0; k < n; ++k) {
            if (SdkError e = entry.get(k, *coords[k])) {
                SERI_KEY(e);
                break;
            }
        }
    }
    return err::kOk;
}

SdkError BezierSegment::save(SeriObject& obj) const {
    // Checked before anything is written, so a degree too large for the array leaves obj
    // untouched.
    if (degree > g_maxDegree) return err::kIllegalParam;
    if (SdkError e = SegmentBase::save(obj)) return e;
    SERI_KEY(obj.set("degree", degree));
    SeriArray arr(utils::JsonSave{});
    arr.reserve(size());
    for (size_t i = 0; i < size(); ++i) {
        SeriArray entry(utils::JsonSave{});
        if (entry.add(points[i].x) == 0) entry.add(points[i].y);
        arr.addSeriArray(std::move(entry));
    }
    SERI_KEY(obj.setSeriArray("points", std::move(arr)));
    return err::kOk;
}
