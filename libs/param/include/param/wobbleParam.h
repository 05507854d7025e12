// Wobble settings of a pen (shown to the user as dither): the loop shape, its size along and
// across the path and its pitch, as the wobble path generation reads them.
#pragma once

#include "param/seriObject.h"

#include <cstdint>

struct WobbleParam {
    bool bEnable = false;
    int32_t wobbleType = 0;     // 0 circle, 1 sine, 2 ellipse, 3 figure eight across, other: eight along
    float wobbleDiaX = 1.0f;    // size along the path, mm
    float wobbleDiaY = 1.0f;    // size across the path, mm
    float wobbleSpace = 0.5f;   // path length of one loop, mm

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};
