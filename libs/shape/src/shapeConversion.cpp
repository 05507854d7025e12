// What every shape can be turned into: a Bezier curve or a polyline of its outline, and the
// contour around it.
#include "shape/shapeEntity.h"

#include "shape/bezierEntity.h"
#include "shape/pathOperation.h"
#include "shape/polylineEntity.h"

#include <cmath>

namespace {

bool endsOnStart(const PathF2d& p) {
    return p.size() >= 3 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= kShapeTolerance;
}

}  // namespace

// The matrix is left out on purpose: the callers take their points from getOutline, which has
// applied it already, and a second use would move the shape twice. The settings block is shared
// through its pointer, not copied. The fields are written directly, so the path is marked as
// changed here.
void ShapeEntity::giveSettingsTo(ShapeEntity& made) const {
    made.name = name;
    made.penNo = penNo;
    made.flags = flags;
    made.property = property;
    made.m_settings = m_settings;
    made.markPathChanged(true);
}

SdkError ShapeEntity::bezierForm(BezierPaths& runs, bool& closed) const {
    PathsF2d outline;
    const SdkError e = getOutline(outline);
    if (e) return e;
    closed = true;
    for (const auto& path : outline) {
        // A lone point has no segment to give. It is skipped before the closed test, so it does
        // not affect closed either.
        if (path.size() < 2) continue;
        BezierPath run;
        // Each pair of neighbours becomes one straight segment with default control points, so a
        // path of n points gives n - 1 segments.
        for (size_t i = 1; i < path.size(); ++i) run.emplace_back(1, path[i - 1], path[i], PointF2d(), PointF2d());
        // One open path makes the whole result open. With no usable path closed stays true, so
        // callers have to look at runs first.
        closed = closed && endsOnStart(path);
        runs.push_back(std::move(run));
    }
    return 0;
}

std::shared_ptr<ShapeEntity> ShapeEntity::toBezier(int& code) const {
    BezierPaths runs;
    bool closed = false;
    code = static_cast<int>(bezierForm(runs, closed));
    if (code != 0) return nullptr;
    // An outline without a single segment is reported as an illegal shape, not returned as an
    // empty curve.
    if (runs.empty()) {
        code = static_cast<int>(err::kIllegalShape);
        return nullptr;
    }
    auto curve = std::make_shared<BezierEntity>(name);
    giveSettingsTo(*curve);
    curve->changePaths(std::move(runs));
    curve->setClosed(closed);
    // A path that fails (a fill past its limits) fails the same way on the next generation.
    curve->generateLogicPath();
    return curve;
}

std::shared_ptr<ShapeEntity> ShapeEntity::toPolyline(int& code) const {
    PathsF2d outline;
    code = static_cast<int>(getOutline(outline));
    if (code != 0) return nullptr;
    PathsF2d kept;
    for (auto& path : outline) {
        // Paths of fewer than two points draw no line and are dropped.
        if (path.size() >= 2) kept.push_back(std::move(path));
    }
    if (kept.empty()) {
        code = static_cast<int>(err::kIllegalShape);
        return nullptr;
    }
    auto line = std::make_shared<PolylineEntity>(name);
    giveSettingsTo(*line);
    // getOutline gave the paths this shape's pen and giveSettingsTo gives the polyline the same
    // one, so without a fill the polyline can mark these points directly. setClosed is not needed
    // for filling: canFill accepts paths that end on their start.
    line->changePaths(std::move(kept));
    line->generateLogicPath();
    return line;
}

// Closed paths are offset as areas and open ones are widened into a band along the line, both
// joined in one region. The contour is appended to out, which stays untouched on an error.
SdkError ShapeEntity::getContour(bool, double distance, PathsF2d& out) const {
    if (!std::isfinite(distance)) return err::kIllegalParam;
    PathsF2d source;
    const SdkError e = contourSource(source);
    if (e) return e;
    PathsF2d closedPaths, openPaths;
    for (auto& path : source) {
        for (const auto& p : path) {
            // One bad coordinate refuses the whole call before the region sees any point.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return err::kIllegalParam;
        }
        if (path.empty()) continue;
        (endsOnStart(path) ? closedPaths : openPaths).push_back(std::move(path));
    }
    geometry::PathOperation region;
    // Outlines without area (none, or flat) leave the region empty; the operation answers
    // false for them, which is no failure here.
    region.addPath(closedPaths);
    if (!region.offset(distance, kShapeFlattenTolerance, geometry::PathOperation::kJointRound,
                       geometry::PathOperation::kEndPolygon) ||
        !region.addLineBand(openPaths, distance, kShapeFlattenTolerance)) {
        return err::kOutOfRange;
    }
    const PathsF2d contour = region.getResult(true);
    out.insert(out.end(), contour.begin(), contour.end());
    return 0;
}
