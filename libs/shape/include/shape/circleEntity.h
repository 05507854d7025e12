// A circle or circular arc: centre, radius, start and sweep angles (degrees) and direction.
#pragma once

#include "shape/shapeEntity.h"

class CircleEntity : public ShapeEntity {
public:
    explicit CircleEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapeCircle, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return isClosed(); }

    PointF2d center() const { return m_center; }
    double radius() const { return m_radius; }
    double startAngle() const { return m_startAngle; }
    double sweepAngle() const { return m_sweepAngle; }
    bool clockwise() const { return m_clockwise; }
    // A sweep of a whole turn or more is a full circle, and only a full circle is closed.
    bool isFullCircle() const { return m_sweepAngle >= 360.0 - kShapeTolerance; }
    bool isClosed() const { return isFullCircle(); }

    // Each setter raises the change notifications only for a change of kShapeTolerance or more.
    void setCenter(PointF2d c);
    void setRadius(double r);
    void setStartAngle(double degrees);
    void setSweepAngle(double degrees);
    void setClockwise(bool on);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    // The arc as cubic segments.
    SdkError bezierForm(BezierPaths& runs, bool& closed) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    PointF2d m_center;
    double m_radius = 1.0;
    double m_startAngle = 0.0;
    double m_sweepAngle = 360.0;
    bool m_clockwise = false;
};
