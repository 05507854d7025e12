// Wobble (dither) settings of a pen: the loop figure, its size and its pitch along a path.
#pragma once

#include <cstdint>

struct WobbleParam {
    bool bEnable = false;
    int32_t wobbleType = 0;    // 0 circle, 1 sine, 2 ellipse, 3 figure eight across, other: eight along
    float wobbleDiaX = 1.0f;   // mm, size along the path
    float wobbleDiaY = 1.0f;   // mm, size across the path
    float wobbleSpace = 0.5f;  // mm, path length of one loop
};
