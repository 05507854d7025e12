// Text laid along a circular arc instead of straight lines.
#pragma once

#include "param/seriObject.h"

#include <cstdint>

struct PathTextParam {
    // pathFlags bits.
    static constexpr uint8_t kOnArc = 0x01;
    static constexpr uint8_t kInside = 0x04;      // the text stands inside the circle
    static constexpr uint8_t kClockwise = 0x08;   // reads clockwise, tops outwards
    static constexpr uint8_t kFixedRange = 0x10;  // spread evenly over angleRange

    uint8_t pathFlags = 0;
    double radius = 10;      // mm
    double startAngle = 90;  // degrees, counter-clockwise from +x: where the text begins
    double angleRange = 180; // degrees the text spans with kFixedRange
    double offsetX = 0;      // centre of the circle in the text's frame, mm
    double offsetY = 0;

    bool isOnArc() const { return (pathFlags & kOnArc) != 0; }
    // Puts the text on a circle with the values given; keeps the other bits.
    void setCirclePath(double r, bool clockwise, bool fixedRange, double start, double range);
    // Whether two settings give the same layout (a text not on an arc ignores the rest).
    bool isSameEffect(const PathTextParam& o) const;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};
