// Regular polygon outlines with rounded corners.
#include "shape/polygonEntity.h"

#include "param/pointList.h"
#include "shape/curveFlattener.h"

#include <algorithm>
#include <cmath>

// Describes a regular polygon by center, radius, side count and corner radius, and derives its
// closed outline on demand. The setters change these values, and buildPath computes vertices and
// corner arcs from them without storing anything back.
void PolygonEntity::setCenter(PointF2d c) {
    setShapeValue(*this, m_center.x, c.x);
    setShapeValue(*this, m_center.y, c.y);
}
void PolygonEntity::setRadius(double r) { setShapeValue(*this, m_radius, std::fabs(r)); }
void PolygonEntity::setCornerRadius(double r) { setShapeValue(*this, m_cornerRadius, std::fabs(r)); }
void PolygonEntity::setSideCount(uint64_t n) {
    // Clamping comes before the comparison, so an out-of-range request that lands on the current
    // count does not mark the path changed.
    n = std::clamp(n, kMinSides, kMaxSides);
    if (n == m_sides) return;
    markPathChanged(true);
    m_sides = n;
}

SdkError PolygonEntity::buildPath(PathsF2d& out) const {
    const uint64_t n = std::clamp(m_sides, kMinSides, kMaxSides);
    std::vector<PointF2d> v(n);
    for (uint64_t i = 0; i < n; ++i) {
        // Vertices start at 90 degrees and advance by equal steps; four sides give 90, 180, 270
        // and 360.
        const double a = M_PI / 2 + 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        v[i] = PointF2d(m_center.x + m_radius * std::cos(a), m_center.y + m_radius * std::sin(a));
    }
    PathF2d path;
    const double half = M_PI * static_cast<double>(n - 2) / static_cast<double>(n) / 2;  // half interior angle
    const double edge = 2 * m_radius * std::sin(M_PI / static_cast<double>(n));
    // The rounding arc touches both edges at distance d from the vertex; d is held to half
    // an edge so neighbouring arcs never overlap.
    const double d = std::min(m_cornerRadius / std::tan(half), edge / 2);
    // Recomputed from the held d, so an oversized corner radius shrinks. A square of radius 10 has
    // edge 14.14 and half 45 degrees; corner radius 20 gives d = 7.07 and rho = 7.07, the
    // inscribed circle.
    const double rho = d * std::tan(half);
    for (uint64_t i = 0; i < n; ++i) {
        const PointF2d p = v[i];
        // Sharp corners emit the bare vertex instead of a degenerate arc.
        if (rho <= kShapeTolerance) {
            path.push_back(p);
            continue;
        }
        const double toCenter = std::atan2(m_center.y - p.y, m_center.x - p.x);
        // At this distance along the line to the center, the arc's circle touches both edges.
        const double dist = rho / std::sin(half);
        const PointF2d c(p.x + dist * std::cos(toCenter), p.y + dist * std::sin(toCenter));
        const double sweep = 2 * M_PI / static_cast<double>(n);
        const double mid = toCenter + M_PI;
        // The arc turns by the exterior angle, centered on the direction back to the vertex. For a
        // square's first corner mid is 90 degrees, so it runs from 45 to 135, in vertex order, and
        // consecutive arcs join along the edges.
        CurveFlattener::arc(c.x, c.y, rho, rho, (mid - sweep / 2) * 180 / M_PI, sweep * 180 / M_PI, localTolerance(),
                            path);
    }
    // Repeating the first point closes the outline.
    path.push_back(path.front());
    out.push_back(std::move(path));
    return 0;
}

SdkError PolygonEntity::loadData(const SeriObject& obj) {
    SERI_KEY(param_detail::readPoint(obj, "center", m_center));
    SERI_KEY(obj.get("radius", m_radius));
    SERI_KEY(obj.get("sideCount", m_sides));
    SERI_KEY(obj.get("cornerRadius", m_cornerRadius));
    // Loading writes m_sides directly, bypassing the setter's clamp.
    m_sides = std::clamp(m_sides, kMinSides, kMaxSides);
    return 0;
}

SdkError PolygonEntity::saveData(SeriObject& obj) const {
    SERI_KEY(param_detail::writePoint(obj, "center", m_center));
    SERI_KEY(obj.set("radius", m_radius));
    SERI_KEY(obj.set("sideCount", m_sides));
    SERI_KEY(obj.set("cornerRadius", m_cornerRadius));
    return 0;
}
