// An ellipse or elliptic arc: centre, two radii, start and sweep angles (degrees), direction.
#pragma once

#include "shape/shapeEntity.h"

class EllipseEntity : public ShapeEntity {
public:
    explicit EllipseEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapeEllipse, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return isClosed(); }

    PointF2d center() const { return m_center; }
    double radiusX() const { return m_radiusX; }
    double radiusY() const { return m_radiusY; }
    double startAngle() const { return m_startAngle; }
    double sweepAngle() const { return m_sweepAngle; }
    bool reverse() const { return m_reverse; }  // clockwise
    bool isClosed() const { return m_sweepAngle >= 360.0 - kShapeTolerance; }

    // Each setter raises the change notifications only for a change of kShapeTolerance or more.
    void setCenter(PointF2d c);
    void setRadiusX(double r);
    void setRadiusY(double r);
    void setStartAngle(double degrees);
    void setSweepAngle(double degrees);
    void setReverse(bool on);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    // The arc as cubic segments.
    SdkError bezierForm(BezierPaths& runs, bool& closed) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    PointF2d m_center;
    double m_radiusX = 2.0;
    double m_radiusY = 1.0;
    double m_startAngle = 0.0;
    double m_sweepAngle = 360.0;
    bool m_reverse = false;
};
