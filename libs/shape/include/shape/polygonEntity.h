// A regular polygon: centre, circumradius, side count and corner rounding radius. The first
// vertex points straight up.
#pragma once

#include "shape/shapeEntity.h"

class PolygonEntity : public ShapeEntity {
public:
    static constexpr uint64_t kMinSides = 3;
    // More sides than this add nothing a scanner can show, and bound the work.
    static constexpr uint64_t kMaxSides = 10000;

    explicit PolygonEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapePolygon, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return true; }

    PointF2d center() const { return m_center; }
    double radius() const { return m_radius; }
    uint64_t sideCount() const { return m_sides; }
    double cornerRadius() const { return m_cornerRadius; }

    void setCenter(PointF2d c);
    void setRadius(double r);
    // Clamped to kMinSides .. kMaxSides.
    void setSideCount(uint64_t n);
    void setCornerRadius(double r);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    PointF2d m_center;
    double m_radius = 5.0;
    uint64_t m_sides = 6;
    double m_cornerRadius = 0.0;
};
