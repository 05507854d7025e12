// Anchor points: one of the nine reference points of an object's bounding rectangle together
// with a position, used to place pictures, vector graphics and imported texts.
#pragma once

#include "param/seriObject.h"

#include <cstdint>

// Points of the bounding rectangle (document y axis pointing up).
enum AnchorType : uint8_t {
    kAnchorTopLeft = 0,
    kAnchorTop = 1,
    kAnchorTopRight = 2,
    kAnchorLeft = 3,
    kAnchorCenter = 4,
    kAnchorRight = 5,
    kAnchorBottomLeft = 6,
    kAnchorBottom = 7,
    kAnchorBottomRight = 8,
};

// Starts from the centre at the origin, then from the stored default "11AnchorPoint".
struct AnchorPoint {
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };

    AnchorType type = kAnchorCenter;
    Point point;  // mm

    AnchorPoint();

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};
