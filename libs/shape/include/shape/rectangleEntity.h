// A rectangle with a rounding radius pair per corner and an outline direction.
#pragma once

#include "shape/shapeEntity.h"

class RectangleEntity : public ShapeEntity {
public:
    // Corners in outline order: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    static constexpr size_t kCornerCount = 4;

    explicit RectangleEntity(const std::string& shapeName = std::string()) : ShapeEntity(kShapeRectangle, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    bool canFill() const override { return true; }

    // The rectangle in the shape's own frame (origin at the lower left corner, y upwards).
    RectF2d rect() const { return m_rect; }
    // x and y radii of a corner (millimetres); each is cut to half the side it lies on.
    PointF2d cornerRadius(size_t corner) const { return corner < kCornerCount ? m_corner[corner] : PointF2d(); }
    bool clockwise() const { return m_clockwise; }

    void setRect(const RectF2d& r);
    void setCornerRadius(size_t corner, PointF2d radius);
    void setClockwise(bool on);

protected:
    SdkError buildPath(PathsF2d& out) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    RectF2d m_rect{0, 0, 10, 10};
    PointF2d m_corner[kCornerCount];
    bool m_clockwise = false;
};
