// The processing and marking settings of a picture, exchanged with the picture property page
// and used as the template of new pictures; a pencil drawing carries the same settings.
#pragma once

#include "param/segmentParam.h"
#include "shape/pointPowerMap.h"

#include <cstdint>
#include <string>

struct DS_Picture {
    SegmentParam segmentParam;
    uint8_t grayScale = 0;
    int8_t brightness = 0;  // -100 to 100
    int8_t contrast = 0;
    int8_t gamma = 0;
    bool autoAdjust = false;
    bool reverse = false;
    bool dualDirection = false;
    int32_t fixedDpi = 1;
    bool flag4 = false;
    uint16_t dpiX = 200;
    uint16_t dpiY = 200;
    uint16_t dotTime = 100;  // microseconds per dot
    PointPowerMap powerMap;
    std::string filePath;  // UTF-8
};

// A pencil drawing's picture settings.
struct DS_Pencil : DS_Picture {};
