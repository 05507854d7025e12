// Polyline paths.
#include "shape/polylineEntity.h"

#include "param/pointList.h"

#include <algorithm>
#include <cmath>

namespace {
// Two points are not enough to count as ending on the start, so a line drawn out and back is not a
// closed path. The gap is measured as a distance, so a last point within kShapeTolerance of the
// first counts as the same point.
bool endsOnStart(const PathF2d& p) {
    return p.size() >= 3 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= kShapeTolerance;
}
// A closed polyline marks such a path back to its first point.
bool needsClosingPoint(const PathF2d& p) { return p.size() >= 3 && p.type == 1 && !endsOnStart(p); }
// Compares by value, so a negative zero passes too. A single differing member means the points
// need mapping before they can be marked.
bool isIdentity(const Matrix2d& m) {
    return m.m11 == 1 && m.m12 == 0 && m.m21 == 0 && m.m22 == 1 && m.dx == 0 && m.dy == 0;
}
}  // namespace

// With m_closed set, one path is enough. Without it a single open path among closed ones rules out
// filling the whole shape.
bool PolylineEntity::canFill() const {
    const PathsF2d& paths = this->paths();
    if (paths.empty()) return false;
    if (m_closed) return true;
    for (const auto& p : paths) {
        if (!endsOnStart(p)) return false;
    }
    return true;
}

// The flag is dropped without calling keepPathsApart, since the old points are about to be
// replaced and copying them out would be wasted.
void PolylineEntity::changePaths(PathsF2d paths) {
    markPathChanged(true);
    // The marking path keeps the points it was generated from until it is generated again.
    m_pathsInLogicPath = false;
    m_paths = std::move(paths);
}

// Tells whether the marking path would equal the stored paths point for point, with the same pen,
// no matrix, no fill and no closing point to add. Only then can generateLogicPath let one set of
// points serve as both.
bool PolylineEntity::marksItsPaths() const {
    const PathsF2d& paths = this->paths();
    if (paths.empty() || paths.attribute != penNo || !isIdentity(m_matrix)) return false;
    if (fillSettings().isFillEnabled() && canFill()) return false;  // the cheaper test first
    return !m_closed || std::none_of(paths.begin(), paths.end(), needsClosingPoint);
}

// Copies rather than moves, because m_logicPath must stay valid for marking and hit tests. Call it
// before anything rewrites m_logicPath on its own, or the shape's own points are lost.
void PolylineEntity::keepPathsApart() {
    if (!m_pathsInLogicPath) return;
    m_paths = m_logicPath.front();
    m_pathsInLogicPath = false;
}

SdkError PolylineEntity::generateLogicPath() {
    if (!isPathChanged() && !isRangeChanged()) return ShapeEntity::generateLogicPath();  // nothing to build
    // The paths may sit in the marking path from an earlier generation, and the common generation
    // replaces that path. They are copied back first so that buildPath still finds the unfilled,
    // unclosed originals.
    if (!marksItsPaths()) {
        keepPathsApart();
        return ShapeEntity::generateLogicPath();
    }
    // The points are moved over, not copied, so from here m_logicPath.front() holds the only set.
    // If they are there already, for example after a move, only the bounds and flags below need
    // refreshing.
    if (!m_pathsInLogicPath) {
        m_logicPath.clear();
        m_logicPath.push_back(std::move(m_paths.edit()));
        m_paths.reset();
        m_pathsInLogicPath = true;
    }
    range = boundsOf(m_logicPath);
    m_changed = m_pathChanged = m_rangeChanged = false;
    return 0;
}

void PolylineEntity::setPenNo(uint8_t pen) {
    // The common setPenNo writes the new pen into each group of the marking path. With paths of
    // attribute 0 and a change to pen 3, the copy keeps 0 while the marking path gets 3, and
    // marksItsPaths then answers false.
    if (pen != penNo) keepPathsApart();  // the paths keep their own attribute
    ShapeEntity::setPenNo(pen);
}

void PolylineEntity::setClosed(bool on) {
    if (on == m_closed) return;
    markPathChanged(true);
    m_closed = on;
}

SdkError PolylineEntity::buildPath(PathsF2d& out) const {
    out = paths();
    if (m_closed) {
        for (auto& p : out) {
            // Works on the copy in out, so the added point never reaches the stored paths. A
            // triangle (0,0), (4,0), (0,3) of kind 1 gets a fourth point (0,0), while one that
            // already ends on (0,0) stays as it is.
            if (needsClosingPoint(p)) p.push_back(p.front());
        }
    }
    return 0;
}

bool PolylineEntity::bakeTransform(const Matrix2d& m) {
    // Paths kept in the marking path move with it.
    if (!m_paths.isSet()) return true;
    for (auto& path : m_paths.edit()) {
        for (auto& p : path) mapPoint(m, p.x, p.y);
    }
    return true;
}

SdkError PolylineEntity::loadData(const SeriObject& obj) {
    SeriArray arr(utils::JsonLoad{});
    SERI_KEY(obj.viewSeriArray("paths", arr));
    // Collected aside, so an entry that fails to read leaves the present paths in place.
    PathsF2d paths;
    for (size_t i = 0; i < arr.size(); ++i) {
        SeriObject node(utils::JsonLoad{});
        SERI_KEY(arr.viewSeriObject(i, node));
        PathF2d path;
        SERI_KEY(getPoints(node, "points", path));
        SERI_KEY(node.get("kind", path.type));
        paths.push_back(std::move(path));
    }
    SERI_KEY(obj.get("pathsAttribute", paths.attribute));
    // Cleared before the new paths go in, so that a later generation does not take the old marking
    // path for them.
    m_pathsInLogicPath = false;
    m_paths = std::move(paths);
    bool closed = m_closed;
    SERI_KEY(obj.get("closed", closed));
    m_closed = closed;
    return 0;
}

SdkError PolylineEntity::saveData(SeriObject& obj) const {
    SeriArray arr(utils::JsonSave{});
    for (const auto& path : paths()) {
        SeriObject node(utils::JsonSave{});
        SERI_KEY(setPoints(node, "points", path));
        SERI_KEY(node.set("kind", path.type));
        SERI_KEY(arr.addSeriObject(std::move(node)));
    }
    SERI_KEY(obj.setSeriArray("paths", std::move(arr)));
    SERI_KEY(obj.set("pathsAttribute", paths().attribute));
    SERI_KEY(obj.set("closed", bool(m_closed)));
    return 0;
}
