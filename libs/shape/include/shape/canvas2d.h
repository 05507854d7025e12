// The drawing smoothing setting of the process: how finely arcs are divided where a curve
// becomes points at a fixed density (polyline bulges of imported drawings).
#pragma once

#include <cstdint>

class Canvas2d {
public:
    // Levels run from kMinSmoothLevel (coarse) to kMaxSmoothLevel (fine); kDefaultSmoothLevel
    // until set.
    static constexpr uint8_t kMinSmoothLevel = 0;
    static constexpr uint8_t kMaxSmoothLevel = 5;
    static constexpr uint8_t kDefaultSmoothLevel = 1;

    static uint8_t getSmoothLevel();
    // Levels beyond the range are taken as the nearest end.
    static void setSmoothLevel(uint8_t level);
    // Points a whole circle is divided into at the level: 32 at level 0, doubling with each
    // level up to 1024.
    static int getPointPerCircleFromSmoothLevel(uint8_t level);
};
