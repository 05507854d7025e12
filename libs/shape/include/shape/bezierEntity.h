// Bezier curves: runs of segments of degree 1 to 3, and a closed flag.
#pragma once

#include "param/bezierPaths.h"
#include "shape/shapeEntity.h"

class BezierEntity : public ShapeEntity {
public:
    explicit BezierEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapeBezier, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return m_closed; }

    const BezierPaths& paths() const { return m_paths; }
    void changePaths(BezierPaths paths);
    // Closed: each run is marked back to its first point.
    bool isClosed() const { return m_closed; }
    void setClosed(bool on);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    bool bakeTransform(const Matrix2d& m) override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    BezierPaths m_paths;
    bool m_closed = false;
};
