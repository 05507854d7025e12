// Axis-move shapes and their record.
#include "shape/axisEntity.h"

// Reads the same keys that save writes, so a key renamed here must be renamed there too, or stored
// records no longer match.
SdkError AxisEntityParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("relative", relative));
    SERI_KEY(obj.get("homing", homing));
    SERI_KEY(obj.get("unit", unit));
    SERI_KEY(obj.get("distance", distance));
    return 0;
}

SdkError AxisEntityParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("relative", relative));
    SERI_KEY(obj.set("homing", homing));
    SERI_KEY(obj.set("unit", unit));
    SERI_KEY(obj.set("distance", distance));
    return 0;
}

// Raises the mark even when p equals the current settings, unlike the delay setter of TimerEntity.
void AxisEntity::setParam(const AxisEntityParam& p) {
    markChanged(true);
    m_param = p;
}
