// A NURBS curve: degree, weighted control points and knot vector, open or closed.
#pragma once

#include "param/nurbsSegment.h"
#include "shape/shapeEntity.h"

class NurbsEntity : public ShapeEntity {
public:
    explicit NurbsEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapeNurbs, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return m_closed; }

    const NURBSSegment& curve() const { return m_curve; }
    // An empty knot vector stands for a clamped uniform one. A curve that cannot be
    // evaluated is kept, and generateLogicPath reports it.
    void changeCurve(const NURBSSegment& curve);
    // Closed: the path is marked back to its first point.
    bool isClosed() const { return m_closed; }
    void setClosed(bool on);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    bool bakeTransform(const Matrix2d& m) override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    NURBSSegment m_curve;
    bool m_closed = false;
};
