// Circle and arc outlines.
#include "shape/circleEntity.h"

#include "param/pointList.h"
#include "shape/curveFlattener.h"

#include <cmath>

// Turns a centre, radius, start angle and sweep into a flattened outline or into cubic Bezier
// pieces. The setters store radius and sweep as absolute values; the direction lives in
// m_clockwise and becomes the sign of the sweep only when CurveFlattener is called. Both forms use
// the same signed sweep, so they run the same way round.
void CircleEntity::setCenter(PointF2d c) {
    setShapeValue(*this, m_center.x, c.x);
    setShapeValue(*this, m_center.y, c.y);
}
void CircleEntity::setRadius(double r) { setShapeValue(*this, m_radius, std::fabs(r)); }
void CircleEntity::setStartAngle(double degrees) { setShapeValue(*this, m_startAngle, degrees); }
void CircleEntity::setSweepAngle(double degrees) { setShapeValue(*this, m_sweepAngle, std::fabs(degrees)); }
void CircleEntity::setClockwise(bool on) {
    if (on == m_clockwise) return;
    markPathChanged(true);
    m_clockwise = on;
}

SdkError CircleEntity::buildPath(PathsF2d& out) const {
    PathF2d path;
    // With start 0 and sweep 90 the arc ends at 90 degrees, or at -90 when m_clockwise is set.
    CurveFlattener::arc(m_center.x, m_center.y, m_radius, m_radius, m_startAngle,
                        m_clockwise ? -m_sweepAngle : m_sweepAngle, localTolerance(), path);
    out.push_back(std::move(path));
    return 0;
}

SdkError CircleEntity::bezierForm(BezierPaths& runs, bool& closed) const {
    BezierPath run;
    CurveFlattener::arcToCubics(m_center.x, m_center.y, m_radius, m_radius, m_startAngle, m_clockwise ? -m_sweepAngle : m_sweepAngle,
                                localTolerance(), run);
    // The cubics are computed in local coordinates, so the matrix has to be applied here;
    // buildPath leaves its points untransformed.
    run.postTransform(m_matrix);
    runs.push_back(std::move(run));
    closed = isClosed();
    return 0;
}

SdkError CircleEntity::loadData(const SeriObject& obj) {
    SERI_KEY(param_detail::readPoint(obj, "center", m_center));
    SERI_KEY(obj.get("radius", m_radius));
    SERI_KEY(obj.get("startAngle", m_startAngle));
    SERI_KEY(obj.get("sweepAngle", m_sweepAngle));
    SERI_KEY(obj.get("clockwise", m_clockwise));
    return 0;
}

SdkError CircleEntity::saveData(SeriObject& obj) const {
    SERI_KEY(param_detail::writePoint(obj, "center", m_center));
    SERI_KEY(obj.set("radius", m_radius));
    SERI_KEY(obj.set("startAngle", m_startAngle));
    SERI_KEY(obj.set("sweepAngle", m_sweepAngle));
    SERI_KEY(obj.set("clockwise", m_clockwise));
    return 0;
}
