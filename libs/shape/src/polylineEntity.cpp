// Polyline paths.
#include "shape/polylineEntity.h"

#include "param/pointList.h"

#include <cmath>

namespace {
bool endsOnStart(const PathF2d& p) {
    return p.size() >= 3 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= kShapeTolerance;
}
}  // namespace

bool PolylineEntity::canFill() const {
    if (m_paths.empty()) return false;
    if (m_closed) return true;
    for (const auto& p : m_paths) {
        if (!endsOnStart(p)) return false;
    }
    return true;
}

void PolylineEntity::changePaths(PathsF2d paths) {
    markPathChanged(true);
    m_paths = std::move(paths);
}

void PolylineEntity::setClosed(bool on) {
    if (on == m_closed) return;
    markPathChanged(true);
    m_closed = on;
}

SdkError PolylineEntity::buildPath(PathsF2d& out) const {
    out = m_paths;
    if (m_closed) {
        for (auto& p : out) {
            if (p.size() >= 3 && p.type == 1 && !endsOnStart(p)) p.push_back(p.front());
        }
    }
    return 0;
}

bool PolylineEntity::bakeTransform(const Matrix2d& m) {
    for (auto& path : m_paths) {
        for (auto& p : path) mapPoint(m, p.x, p.y);
    }
    return true;
}

SdkError PolylineEntity::loadData(const SeriObject& obj) {
    SeriArray arr(utils::JsonLoad{});
    SERI_KEY(obj.viewSeriArray("paths", arr));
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
    m_paths = std::move(paths);
    SERI_KEY(obj.get("closed", m_closed));
    return 0;
}

SdkError PolylineEntity::saveData(SeriObject& obj) const {
    SeriArray arr(utils::JsonSave{});
    for (const auto& path : m_paths) {
        SeriObject node(utils::JsonSave{});
        SERI_KEY(setPoints(node, "points", path));
        SERI_KEY(node.set("kind", path.type));
        SERI_KEY(arr.addSeriObject(std::move(node)));
    }
    SERI_KEY(obj.setSeriArray("paths", std::move(arr)));
    SERI_KEY(obj.set("pathsAttribute", m_paths.attribute));
    SERI_KEY(obj.set("closed", m_closed));
    return 0;
}
