// The processing and marking settings of a picture, exchanged with the picture property page
// and used as the template of new pictures; a pencil drawing carries the same settings.
#pragma once

#include "param/segmentParam.h"
#include "geometry/EditablePathRecords.h"
#include "param/shapePath.h"
#include "shape/pointPowerMap.h"

#include <cstdint>
#include <string>
#include <vector>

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

// A pencil drawing: its picture settings, the strokes drawn (oldest first) and the strokes
// taken back by undo (the most recently taken back last).
struct DS_Pencil : DS_Picture {
    std::vector<DS_PencilLine> lines;
    std::vector<DS_PencilLine> redoLines;

    void push(const DS_PencilLine& line) { lines.push_back(line); }
};
