// A cardinal spline through its knots with one tension, open or closed.
#pragma once

#include "param/cardinalSplineSegment.h"
#include "shape/shapeEntity.h"

// Holds a cardinal spline and its closed flag as the source data from which the overridden hooks
// build, transform, load and save the shape, with filling allowed only while it is closed.
class CardinalSplineEntity : public ShapeEntity {
public:
    explicit CardinalSplineEntity(const std::string& shapeName = std::string())
        : ShapeEntity(kShapeCardinalSpline, shapeName) {}

    // If assignAs fails, the && stops there and returns false with no path mark; otherwise the
    // comma drops markPathChanged's result and gives true.
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return m_closed; }

    const CardinalSplineSegment& spline() const { return m_spline; }
    void changeSpline(const CardinalSplineSegment& spline);
    bool isClosed() const { return m_closed; }
    void setClosed(bool on);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    bool bakeTransform(const Matrix2d& m) override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    CardinalSplineSegment m_spline;
    bool m_closed = false;
};
