// The settings of fly marking, which no file stores: how parts enter on the line and how the
// marks of one trigger are grouped.
#pragma once

#include "mark/marker/flyTrigMgr.h"

#include "param/shapePath.h"

#include <cstdint>

struct FlyMarkSettings {
    int32_t flyMode = 0;       // 0 off; 1 start at startPoint; 2 start at the field edge
    PointF2d startPoint;
    bool forward = true;       // the line runs toward +x
    int32_t speedMode = 1;     // 1: the line moves at speed; 2: it stands still
    float speed = 0.0f;        // mm/s
    bool waitTrigger = false;  // the first mark of a group waits for the line's trigger
    int32_t signalCount = 0;   // pieces the line has signalled
    FlyTrigData trig;          // marks per trigger and how a group is marked
};
