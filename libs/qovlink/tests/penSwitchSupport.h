// Helpers of the light-source switching tests: pens of a light source and one short line per
// pen as ready-made mark data.
#pragma once

#include "qovlink/qovPenParam.h"

#include "mark/marker/dataMarker.h"
#include "mark/markData.h"

#include <optional>

namespace pen_switch_test {

// A pen of the light (none: a pen without the SDK's extension).
inline PenParam lightPen(int32_t id, std::optional<int32_t> light, bool enabled = true) {
    PenParam p;
    p.penId = id;
    p.bEnable = enabled;
    if (light) {
        QovPenExtParam ext;
        ext.LightId = *light;
        p.extParam.setExtParam(ext);
    }
    return p;
}

// A 4 mm line at height y marked with the pen.
inline MarkData lineItem(uint8_t pen, double y) {
    PathData path;
    path.pathType = DataMarker::kPolylinePath;
    path.points.emplace_back(0.0, y);
    path.points.emplace_back(4.0, y);
    UnitPath unit;
    unit.pen = pen;
    unit.paths.push_back(path);
    MarkData item;
    item.units.push_back(unit);
    return item;
}

}  // namespace pen_switch_test
