// Bezier curve paths.
#include "shape/bezierEntity.h"

#include "shape/curveFlattener.h"

// Takes the paths by value and moves them in, so a caller that passes a temporary pays for no copy
// of the curves.
void BezierEntity::changePaths(BezierPaths paths) {
    markPathChanged(true);
    m_paths = std::move(paths);
}

void BezierEntity::setClosed(bool on) {
    if (on == m_closed) return;
    markPathChanged(true);
    m_closed = on;
}

SdkError BezierEntity::buildPath(PathsF2d& out) const {
    const double tol = localTolerance();
    for (const auto& run : m_paths) {
        PathF2d path;
        // The segments of a run are flattened into the same polyline, so a run gives at most one
        // path.
        for (const auto& seg : run) CurveFlattener::bezier(seg, tol, path);
        if (path.empty()) continue;
        // The start point is repeated only where the run does not end on it already: A B C becomes
        // A B C A. With fewer than three points there is no area to enclose, and the path stays
        // open.
        if (m_closed && path.size() >= 3 && path.back() != path.front()) path.push_back(path.front());
        out.push_back(std::move(path));
    }
    return 0;
}

// Transforming the control points is enough, because an affine map of a Bezier curve is the curve
// of the mapped control points.
bool BezierEntity::bakeTransform(const Matrix2d& m) {
    m_paths.postTransform(m);
    return true;
}

SdkError BezierEntity::loadData(const SeriObject& obj) {
    SeriArray runs(utils::JsonLoad{});
    SERI_KEY(obj.viewSeriArray("paths", runs));
    BezierPaths paths;
    for (size_t i = 0; i < runs.size(); ++i) {
        SeriArray segs(utils::JsonLoad{});
        SERI_KEY(runs.viewSeriArray(i, segs));
        BezierPath run;
        SERI_KEY(segs.toContainer(run));
        paths.push_back(std::move(run));
    }
    // The runs are gathered in a local list first, so m_paths is replaced in one step after the
    // last run has been read.
    m_paths = std::move(paths);
    SERI_KEY(obj.get("closed", m_closed));
    return 0;
}

SdkError BezierEntity::saveData(SeriObject& obj) const {
    SeriArray runs(utils::JsonSave{});
    for (const auto& run : m_paths) {
        SeriArray segs(utils::JsonSave{});
        segs.addContainer(run);
        SERI_KEY(runs.addSeriArray(std::move(segs)));
    }
    SERI_KEY(obj.setSeriArray("paths", std::move(runs)));
    SERI_KEY(obj.set("closed", m_closed));
    return 0;
}
