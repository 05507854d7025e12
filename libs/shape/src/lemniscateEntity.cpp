// Lemniscate outlines.
#include "shape/lemniscateEntity.h"

#include "param/pointList.h"
#include "shape/curveFlattener.h"

#include <cmath>

// Builds a closed figure-eight from a centre and a half width, flattened to the local tolerance.
void LemniscateEntity::setCenter(PointF2d c) {
    setShapeValue(*this, m_center.x, c.x);
    setShapeValue(*this, m_center.y, c.y);
}
// The sign is dropped, as a negative width would only mirror the same figure.
void LemniscateEntity::setHalfWidth(double a) { setShapeValue(*this, m_halfWidth, std::fabs(a)); }

SdkError LemniscateEntity::buildPath(PathsF2d& out) const {
    const double a = m_halfWidth;
    const PointF2d c = m_center;
    auto f = [a, c](double t) {
        // k stays between 1 and 2, so the division is always defined; t = 0 gives the rightmost
        // point.
        const double s = std::sin(t), k = 1.0 + s * s;
        return PointF2d(c.x + a * std::cos(t) / k, c.y + a * s * std::cos(t) / k);
    };
    PathF2d path;
    // Sixteen first steps put samples on both lobes and on the crossing at the centre.
    CurveFlattener::parametric(f, 0, 2 * M_PI, 16, localTolerance(), path);
    // Rounding can leave the sample at 2 * pi slightly off the first, so it is overwritten to
    // close exactly.
    path.back() = path.front();
    out.push_back(std::move(path));
    return 0;
}

SdkError LemniscateEntity::loadData(const SeriObject& obj) {
    SERI_KEY(param_detail::readPoint(obj, "center", m_center));
    SERI_KEY(obj.get("halfWidth", m_halfWidth));
    return 0;
}

SdkError LemniscateEntity::saveData(SeriObject& obj) const {
    SERI_KEY(param_detail::writePoint(obj, "center", m_center));
    SERI_KEY(obj.set("halfWidth", m_halfWidth));
    return 0;
}
