// Ellipse and elliptic arc outlines.
#include "shape/ellipseEntity.h"

#include "param/pointList.h"
#include "shape/curveFlattener.h"

#include <cmath>

// Turns a centre, two radii, a start angle and a sweep into a flattened outline or into cubic
// Bezier pieces. The setters drop the sign of radii and sweep, and m_reverse supplies the
// direction when CurveFlattener is called. Point density follows the larger radius.
void EllipseEntity::setCenter(PointF2d c) {
    setShapeValue(*this, m_center.x, c.x);
    setShapeValue(*this, m_center.y, c.y);
}
void EllipseEntity::setRadiusX(double r) { setShapeValue(*this, m_radiusX, std::fabs(r)); }
void EllipseEntity::setRadiusY(double r) { setShapeValue(*this, m_radiusY, std::fabs(r)); }
void EllipseEntity::setStartAngle(double degrees) { setShapeValue(*this, m_startAngle, degrees); }
void EllipseEntity::setSweepAngle(double degrees) { setShapeValue(*this, m_sweepAngle, std::fabs(degrees)); }
void EllipseEntity::setReverse(bool on) {
    if (on == m_reverse) return;
    markPathChanged(true);
    m_reverse = on;
}

SdkError EllipseEntity::buildPath(PathsF2d& out) const {
    PathF2d path;
    // Angles are parameters of the ellipse, not directions from its centre: with radii 20 and 10,
    // 45 degrees gives the offset (14.14, 7.07), which lies at about 26.6 degrees.
    CurveFlattener::arc(m_center.x, m_center.y, m_radiusX, m_radiusY, m_startAngle,
                        m_reverse ? -m_sweepAngle : m_sweepAngle, localTolerance(), path);
    out.push_back(std::move(path));
    return 0;
}

SdkError EllipseEntity::bezierForm(BezierPaths& runs, bool& closed) const {
    BezierPath run;
    // The tolerance decides the number of pieces: a larger radius of 10 with tolerance 0.001
    // limits a piece to about 76 degrees, so a full turn takes five cubics.
    CurveFlattener::arcToCubics(m_center.x, m_center.y, m_radiusX, m_radiusY, m_startAngle,
                                m_reverse ? -m_sweepAngle : m_sweepAngle, localTolerance(), run);
    run.postTransform(m_matrix);
    runs.push_back(std::move(run));
    closed = isClosed();
    return 0;
}

SdkError EllipseEntity::loadData(const SeriObject& obj) {
    SERI_KEY(param_detail::readPoint(obj, "center", m_center));
    SERI_KEY(obj.get("radiusX", m_radiusX));
    SERI_KEY(obj.get("radiusY", m_radiusY));
    SERI_KEY(obj.get("startAngle", m_startAngle));
    SERI_KEY(obj.get("sweepAngle", m_sweepAngle));
    SERI_KEY(obj.get("reverse", m_reverse));
    return 0;
}

SdkError EllipseEntity::saveData(SeriObject& obj) const {
    SERI_KEY(param_detail::writePoint(obj, "center", m_center));
    SERI_KEY(obj.set("radiusX", m_radiusX));
    SERI_KEY(obj.set("radiusY", m_radiusY));
    SERI_KEY(obj.set("startAngle", m_startAngle));
    SERI_KEY(obj.set("sweepAngle", m_sweepAngle));
    SERI_KEY(obj.set("reverse", m_reverse));
    return 0;
}
