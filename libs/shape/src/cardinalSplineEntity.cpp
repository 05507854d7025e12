// Cardinal spline paths.
#include "shape/cardinalSplineEntity.h"

#include "shape/curveFlattener.h"

// Holds the knots, tension and closed flag of a cardinal spline, and passes them to
// CurveFlattener::cardinal each time the path is built. Both setters mark the path changed, but
// setClosed returns early when the flag stays the same.
void CardinalSplineEntity::changeSpline(const CardinalSplineSegment& spline) {
    markPathChanged(true);
    m_spline = spline;
}

void CardinalSplineEntity::setClosed(bool on) {
    if (on == m_closed) return;
    markPathChanged(true);
    m_closed = on;
}

SdkError CardinalSplineEntity::buildPath(PathsF2d& out) const {
    PathF2d path;
    CurveFlattener::cardinal(m_spline.knots, m_spline.tension, m_closed, localTolerance(), path);
    // Without knots the flattener leaves the path empty, and nothing is added to out.
    if (!path.empty()) out.push_back(std::move(path));
    return 0;
}

bool CardinalSplineEntity::bakeTransform(const Matrix2d& m) {
    // Tangents are differences of knots, so mapping the knots alone maps the curve.
    for (auto& p : m_spline.knots) mapPoint(m, p.x, p.y);
    return true;
}

SdkError CardinalSplineEntity::loadData(const SeriObject& obj) {
    CardinalSplineSegment spline;
    SERI_KEY(obj.getStruct("spline", spline));
    m_spline = spline;
    SERI_KEY(obj.get("closed", m_closed));
    return 0;
}

SdkError CardinalSplineEntity::saveData(SeriObject& obj) const {
    SERI_KEY(obj.setStruct("spline", m_spline));
    SERI_KEY(obj.set("closed", m_closed));
    return 0;
}
