// The property records of the geometric shape objects, exchanged with the property pages
// and the creation tools.
#pragma once

#include <cstdint>

struct DS_Rect {
    // Per corner, a percentage (0 to 100) of half the shorter side; x and y alike.
    struct Pair {
        double x = 0;
        double y = 0;
    };
    Pair cornerRadius[4];
    bool clockwise = false;
    // Keeps the rectangle square; stored in the shape's property bag as "WHLock".
    bool whLock = false;
};

struct DS_Circle {
    float startAngle = 0;
    float sweepAngle = 360;
    bool clockwise = false;
};

struct DS_Polygon {
    int32_t sideCount = 6;
    float arcRadius = 0;  // corner rounding, millimetres
};

struct DS_Point {
    double x = 0;
    double y = 0;
};

struct DS_Helix {
    uint8_t pitchMode = 0;  // 0 equal, 1 increasing, 2 decreasing
    uint8_t direction = 0;  // 0 inside to outside, 1 outside to inside
    double minRadius = 1.0;
    double minGap = 1.0;
    double maxGap = 3.0;   // increasing and decreasing pitch only
    double gapStep = 1.0;  // increasing and decreasing pitch only
    uint16_t outCount = 1;  // rings along the boundary, 0 to 9999
    uint16_t inCount = 1;   // rings around the centre, 0 to 9999
};
