// Swept areas of draws and the polarity merge. A draw's pieces (aperture at the ends, body)
// go to the merge as objects of their own; the merge unites each run of one polarity in one
// pass, so overlapping pieces need no union of their own.
#include "gerberload/gerberStroke.h"

#include "gerberload/gerberAperture.h"
#include "shape/curveFlattener.h"
#include "shape/shapeEntity.h"

#include <algorithm>
#include <cmath>

namespace {

// Paths whose ends lie closer than this (mm) are closed.
constexpr double kClosingTolerance = 0.001;

// Fresh heap the merge writes per point of an object, in points: about two copies (its paths
// as given, then as converted for the union, which reuse the blocks the given ones free only
// in part). The union's working lists and its result are cut from what the objects free:
// room for them too, on large pages, held megabytes more and saved no time (measured on
// layers of pads). And the bytes of one path besides its points.
constexpr size_t kMergeCopies = 2;
constexpr size_t kPathBytes = 96;
// An object's blocks beyond this size are mapped apart by the allocator, not cut from the
// room: its request stops here, and a crafted object of millions of points costs no room.
constexpr size_t kMostMergeRoom = size_t(1) << 20;

}  // namespace

bool isClosed(const PathF2d& path) {
    if (path.size() < 2) return true;
    return std::hypot(path.front().x - path.back().x, path.front().y - path.back().y) < kClosingTolerance;
}

PathF2d placed(const PathF2d& body, PointF2d at) {
    // Room for the closing point the merged outline gets: the merge's copies of the path
    // (for the union, then the outline) are then blocks of one size, each reusing the one
    // freed before it, and the heap stays compact.
    PathF2d out;
    out.reserve(body.size() + 1);
    for (const PointF2d& p : body) out.emplace_back(p.x + at.x, p.y + at.y);
    return out;
}

PathsF2d placed(const PathsF2d& paths, PointF2d at) {
    PathsF2d out;
    out.reserve(paths.size());
    for (const auto& p : paths) out.push_back(placed(p, at));
    return out;
}

PathF2d sweepStraight(const PathF2d& body, PointF2d start, PointF2d end) {
    return convexHull(PathsF2d{placed(body, start), placed(body, end)});
}

PathF2d sweepArc(PointF2d centre, double radius, double startDeg, double sweepDeg, double width) {
    PathF2d ring;
    const double outer = radius + width / 2, inner = radius - width / 2;
    CurveFlattener::arc(centre.x, centre.y, outer, outer, startDeg, sweepDeg, kShapeFlattenTolerance, ring);
    if (inner > 0) {
        PathF2d back;
        CurveFlattener::arc(centre.x, centre.y, inner, inner, startDeg + sweepDeg, -sweepDeg, kShapeFlattenTolerance,
                            back);
        ring.insert(ring.end(), back.begin(), back.end());
    } else {
        ring.push_back(centre);  // a band wider than the arc's diameter reaches the centre
    }
    return ring;
}

void PolarityMerge::addArea(PathsF2d paths, bool clear) {
    if (paths.empty()) return;
    size_t points = 0;
    for (const PathF2d& path : paths) points += path.size();
    if (m_room) m_room->willAllocate(std::min(kMergeCopies * points * sizeof(PointF2d) + paths.size() * kPathBytes, kMostMergeRoom));
    if (!clear && !m_clearRun.empty()) settle();  // clear objects cut only what came before them
    (clear ? m_clearRun : m_darkRun).push_back(std::move(paths));
}

void PolarityMerge::addLine(PathF2d line, bool clear) {
    if (line.size() < 2 || clear) return;  // a line covers no area to cut
    if (!m_clearRun.empty()) settle();
    m_darkLines.push_back(std::move(line));
}

bool PolarityMerge::settle() {
    // The united sets need no second union. Lines stay whole under dark objects (a hairline is
    // marked along all its length); only clear objects cut them.
    bool ok = m_dark.addPathSets(std::move(m_darkRun)) && m_lines.openUnion_(m_darkLines);
    m_darkRun.clear();
    m_darkLines.clear();
    if (ok && !m_clearRun.empty()) {
        ok = m_clear.addPathSets(std::move(m_clearRun)) && m_dark.difference(m_clear) && m_lines.difference(m_clear);
    }
    m_clearRun.clear();
    m_clear.clear();
    if (!ok) m_failed = true;
    return ok;
}

SdkError PolarityMerge::finish(PathsF2d& areas, PathsF2d& lines) {
    m_room.reset();
    settle();
    if (m_failed) return err::kOutOfRange;
    areas = m_dark.takeResult(true);
    lines = m_lines.takeResult(false);
    return 0;
}
