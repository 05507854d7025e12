// Dot paths.
#include "shape/pointEntity.h"

#include "param/pointList.h"

// Keeps a dot path as one point list tagged kPointPathType, which is output as it stands,
// transformed in place and stored under "points".
void PointEntity::changePath(const PathF2d& points) {
    markPathChanged(true);
    m_path = points;
    m_path.type = kPointPathType;
}

SdkError PointEntity::buildPath(PathsF2d& out) const {
    // An empty list adds no path, yet still counts as success.
    if (!m_path.empty()) out.push_back(m_path);
    return 0;
}

bool PointEntity::bakeTransform(const Matrix2d& m) {
    for (auto& p : m_path) mapPoint(m, p.x, p.y);
    return true;
}

SdkError PointEntity::loadData(const SeriObject& obj) {
    // Reading goes into a local, so m_path is replaced only after the type is set.
    PathF2d points;
    SERI_KEY(getPoints(obj, "points", points));
    points.type = kPointPathType;
    m_path = std::move(points);
    return 0;
}

SdkError PointEntity::saveData(SeriObject& obj) const {
    SERI_KEY(setPoints(obj, "points", m_path));
    return 0;
}
