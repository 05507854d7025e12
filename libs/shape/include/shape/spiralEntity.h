// A spiral inside a boundary shape (a rectangle, possibly rounded into a circle) that the
// spiral owns: rings along the inside of the boundary, rings around the centre, and an
// Archimedean spiral between them with an even, growing or shrinking pitch.
#pragma once

#include "shape/rectangleEntity.h"

class SpiralEntity : public ShapeEntity {
public:
    enum PitchMode : uint8_t { kPitchEqual = 0, kPitchIncrease = 1, kPitchDecrease = 2 };
    enum Direction : uint8_t { kInsideOut = 0, kOutsideIn = 1 };
    // Bounds the number of turns whatever the settings, so a tiny pitch cannot run away.
    static constexpr double kMaxTurns = 10000;

    explicit SpiralEntity(const std::string& shapeName = std::string());

    bool assign(const ShapeEntity& other) override;
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override;

    // The boundary outline; replacing it rebuilds the spiral. Null is refused.
    std::shared_ptr<RectangleEntity> outline() const { return m_outline; }
    void setOutline(std::shared_ptr<RectangleEntity> boundary);

    // Callers that change these raise markPathChanged. All lengths in millimetres. minRadius: radius of the innermost ring; minGap and
    // maxGap: the pitch range (maxGap only for a growing or shrinking pitch); gapStep:
    // pitch change per turn; outCount and inCount: rings along the boundary and around the
    // centre (the first outer ring is the boundary itself).
    uint8_t pitchMode = kPitchEqual;
    uint8_t direction = kInsideOut;
    double minRadius = 1.0;
    double minGap = 1.0;
    double maxGap = 3.0;
    double gapStep = 1.0;
    // Ring counts reach into the thousands: kept wider than a byte.
    uint16_t outCount = 1;
    uint16_t inCount = 1;

protected:
    SdkError buildPath(PathsF2d& out) const override;
    bool bakeTransform(const Matrix2d& m) override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    std::shared_ptr<RectangleEntity> m_outline;
};
