// The property records of the marking-sequence elements (input wait, output switch, delay,
// extension-axis move), exchanged with the creation tools and the property pages.
#pragma once

#include "param/boardParam.h"

#include <cstdint>
#include <string>
#include <vector>

struct DS_Axis {
    int32_t axis = 0;  // 0: extension axis 1
    bool relative = false;
    bool zeroEnable = false;  // back to zero instead of moving by step
    uint8_t unitType = 0;     // 0 mm, 1 pulse, 2 degree
    float step = 0;
};

struct DS_Delay {
    int32_t waitTime = 0;  // milliseconds
};

struct DS_Input {
    std::vector<GpiPar> conditions;
    bool mesEnable = false;
    std::string msg;  // UTF-8
};

struct DS_Output {
    int32_t index = 0;  // -1 none, 0 or 1
    bool bLevel = true;
    bool bPulse = false;
    int32_t outTime = 0;
    bool maskMode = false;  // all outputs at once from mask and maskValue
    uint32_t mask = 0;
    uint32_t maskValue = 0;
};
