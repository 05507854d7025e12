// Points marked as dots: one path of point kind.
#pragma once

#include "shape/shapeEntity.h"

class PointEntity : public ShapeEntity {
public:
    explicit PointEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapePoint, shapeName) {
        m_path.type = kPointPathType;
    }

    static constexpr PathConceptType kPointPathType = 2;

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    const PathF2d& path() const { return m_path; }
    // The points are taken; the path stays of point kind.
    void changePath(const PathF2d& points);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    bool bakeTransform(const Matrix2d& m) override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    PathF2d m_path;
};
