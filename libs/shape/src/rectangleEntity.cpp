// Rectangle outlines with rounded corners.
#include "shape/rectangleEntity.h"

#include "param/pointList.h"
#include "shape/curveFlattener.h"

#include <algorithm>
#include <cmath>

// Each value goes through setShapeValue, so differences below kShapeTolerance are dropped and do
// not ask for a new path. A width of -5 is stored as 5 with x unchanged; the rectangle is not
// shifted to the other side.
void RectangleEntity::setRect(const RectF2d& r) {
    setShapeValue(*this, m_rect.x, r.x);
    setShapeValue(*this, m_rect.y, r.y);
    setShapeValue(*this, m_rect.width, std::fabs(r.width));
    setShapeValue(*this, m_rect.height, std::fabs(r.height));
}

// An index past the last corner is ignored. The radius is stored as given apart from its sign;
// limiting it to the rectangle is left to buildPath, so a large radius comes back when the
// rectangle grows.
void RectangleEntity::setCornerRadius(size_t corner, PointF2d radius) {
    if (corner >= kCornerCount) return;
    setShapeValue(*this, m_corner[corner].x, std::fabs(radius.x));
    setShapeValue(*this, m_corner[corner].y, std::fabs(radius.y));
}

void RectangleEntity::setClockwise(bool on) {
    if (on == m_clockwise) return;
    markPathChanged(true);
    m_clockwise = on;
}

SdkError RectangleEntity::buildPath(PathsF2d& out) const {
    const double x0 = m_rect.x, y0 = m_rect.y, x1 = m_rect.x + m_rect.width, y1 = m_rect.y + m_rect.height;
    auto rad = [&](size_t i) {
        // Half the side is the limit, so two arcs on one side can meet but not overlap. For a 10
        // by 4 rectangle a radius of (3, 3) is used as (3, 2).
        return PointF2d(std::min(m_corner[i].x, m_rect.width / 2), std::min(m_corner[i].y, m_rect.height / 2));
    };
    // The arcs are flattened before the matrix is applied, so the tolerance has to allow for the
    // matrix's scale.
    const double tol = localTolerance();
    PathF2d path;
    // Counter-clockwise from the bottom edge: corners 2, 1, 0, 3, each a quarter ellipse.
    struct Corner {
        size_t index;
        double cx, cy, sx, sy, start;
    };
    // The signs lead from the corner inwards to the arc's centre. With radius (3, 2), corner 2 has
    // its centre at (x1 - 3, y0 + 2) and runs from -90 to 0 degrees, from the bottom edge to the
    // right one.
    const Corner corners[] = {{2, x1, y0, -1, 1, -90}, {1, x1, y1, -1, -1, 0}, {0, x0, y1, 1, -1, 90},
                              {3, x0, y0, 1, 1, 180}};
    for (const Corner& c : corners) {
        const PointF2d r = rad(c.index);
        // Both radii are needed for an arc; with either at zero the corner is a single sharp
        // point.
        if (r.x > 0 && r.y > 0) {
            CurveFlattener::arc(c.cx + c.sx * r.x, c.cy + c.sy * r.y, r.x, r.y, c.start, 90, tol, path);
        } else {
            path.push_back(PointF2d(c.cx, c.cy));
        }
    }
    // Ends the path exactly on its start, which is how the closed path tests recognise it. Four
    // sharp corners give five points. Reversing for clockwise keeps this, since both ends are the
    // same point.
    path.push_back(path.front());
    if (m_clockwise) std::reverse(path.begin(), path.end());
    out.push_back(std::move(path));
    return 0;
}

SdkError RectangleEntity::loadData(const SeriObject& obj) {
    double r[4] = {m_rect.x, m_rect.y, m_rect.width, m_rect.height};
    SERI_KEY(obj.getArray("rect", r));
    m_rect = RectF2d(r[0], r[1], r[2], r[3]);
    // Stored as x, y pairs in corner order, so corner 1 takes c[2] and c[3]; saveData must write
    // the same layout.
    double c[2 * kCornerCount] = {};
    SERI_KEY(obj.getArray("cornerRadius", c));
    for (size_t i = 0; i < kCornerCount; ++i) m_corner[i] = PointF2d(c[2 * i], c[2 * i + 1]);
    SERI_KEY(obj.get("clockwise", m_clockwise));
    return 0;
}

SdkError RectangleEntity::saveData(SeriObject& obj) const {
    const double r[4] = {m_rect.x, m_rect.y, m_rect.width, m_rect.height};
    SERI_KEY(obj.setArray("rect", r));
    double c[2 * kCornerCount];
    for (size_t i = 0; i < kCornerCount; ++i) {
        c[2 * i] = m_corner[i].x;
        c[2 * i + 1] = m_corner[i].y;
    }
    SERI_KEY(obj.setArray("cornerRadius", c));
    SERI_KEY(obj.set("clockwise", m_clockwise));
    return 0;
}
