// Group filling: children are handed over on commit, the end polyline's paths too.
#include "dxfload/dxfGroupFill.h"

#include "shape/shapeMgr.h"

// The polyline is already among the children; only its paths, gathered in m_paths, are still owed
// to it.
void dxfGroupFill::closePolyline() {
    if (!m_polyline) return;
    m_polyline->changePaths(std::move(m_paths));
    m_paths = PathsF2d();
    m_polyline.reset();
}

void dxfGroupFill::append(std::shared_ptr<ShapeEntity> shape) {
    if (!shape) return;
    // Ends the run of lines, so lines that come after this shape start a new polyline behind it.
    closePolyline();
    m_children.push_back(std::move(shape));
    m_dirty = true;
}

void dxfGroupFill::append(ShapeList&& shapes) {
    if (shapes.empty()) return;
    closePolyline();
    m_children.reserve(m_children.size() + shapes.size());
    for (auto& s : shapes) {
        if (s) m_children.push_back(std::move(s));
    }
    shapes.clear();
    m_dirty = true;
}

// Callers add paths through the returned reference; the next append or commit may move them out,
// so fetch it anew each time.
PathsF2d& dxfGroupFill::endPolyline() {
    if (!m_polyline) {
        auto shape = ShapeMgr::instance()->createShape(kShapePolyline, "new shape");
        m_polyline = std::dynamic_pointer_cast<PolylineEntity>(shape);
        if (m_polyline) {
            m_polyline->setPenNo(penNo());
            m_children.push_back(m_polyline);
        }
    }
    m_dirty = true;
    return m_paths;
}

void dxfGroupFill::commit() {
    if (!m_dirty) return;
    // Without this the group would get the last polyline without its paths.
    closePolyline();
    m_group->setShapes(m_children);
    m_dirty = false;
}
