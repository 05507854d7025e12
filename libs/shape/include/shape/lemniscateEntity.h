// A lemniscate of Bernoulli: a figure of eight about its centre, size given by the distance
// from the centre to either far end.
#pragma once

#include "shape/shapeEntity.h"

class LemniscateEntity : public ShapeEntity {
public:
    explicit LemniscateEntity(const std::string& shapeName = std::string())
        : ShapeEntity(kShapeLemniscate, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return true; }

    PointF2d center() const { return m_center; }
    double halfWidth() const { return m_halfWidth; }
    void setCenter(PointF2d c);
    void setHalfWidth(double a);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    PointF2d m_center;
    double m_halfWidth = 5.0;
};
