// NURBS curve paths. The curve record keeps x and y of the control points; their weights
// are stored beside it.
#include "shape/nurbsEntity.h"

#include "shape/curveFlattener.h"

void NurbsEntity::changeCurve(const NURBSSegment& curve) {
    markPathChanged(true);
    m_curve = curve;
}

void NurbsEntity::setClosed(bool on) {
    if (on == m_closed) return;
    markPathChanged(true);
    m_closed = on;
}

SdkError NurbsEntity::buildPath(PathsF2d& out) const {
    PathF2d path;
    if (SdkError e = CurveFlattener::nurbs(m_curve, localTolerance(), path)) return e;
    if (m_closed && path.size() >= 3 && path.back() != path.front()) path.push_back(path.front());
    out.push_back(std::move(path));
    return 0;
}

bool NurbsEntity::bakeTransform(const Matrix2d& m) {
    // Affine maps commute with the rational blend, so moving the control points moves the curve.
    for (auto& c : m_curve.controlPoints) mapPoint(m, c.x, c.y);
    return true;
}

SdkError NurbsEntity::loadData(const SeriObject& obj) {
    NURBSSegment curve;
    SERI_KEY(obj.getStruct("curve", curve));
    std::vector<double> weights;
    SERI_KEY(obj.getContainer("weights", weights));
    if (weights.size() != curve.controlPoints.size()) return utils::passOrAbort(err::kMismatchItems);
    for (size_t i = 0; i < weights.size(); ++i) curve.controlPoints[i].weight = weights[i];
    m_curve = std::move(curve);
    SERI_KEY(obj.get("closed", m_closed));
    return 0;
}

SdkError NurbsEntity::saveData(SeriObject& obj) const {
    SERI_KEY(obj.setStruct("curve", m_curve));
    std::vector<double> weights;
    for (const auto& c : m_curve.controlPoints) weights.push_back(c.weight);
    SERI_KEY(obj.setContainer("weights", weights));
    SERI_KEY(obj.set("closed", m_closed));
    return 0;
}
