// Output shapes and their record.
#include "shape/outputEntity.h"

// Carries an output shape's settings to and from its record. load and save use the same keys, so a
// new field needs a line in both.
SdkError OutputParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("index", index));
    SERI_KEY(obj.get("level", level));
    SERI_KEY(obj.get("pulse", pulse));
    SERI_KEY(obj.get("pulseTime", pulseTime));
    SERI_KEY(obj.get("mode", mode));
    SERI_KEY(obj.get("mask", mask));
    SERI_KEY(obj.get("value", value));
    return 0;
}

SdkError OutputParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("index", index));
    SERI_KEY(obj.set("level", level));
    SERI_KEY(obj.set("pulse", pulse));
    SERI_KEY(obj.set("pulseTime", pulseTime));
    SERI_KEY(obj.set("mode", mode));
    SERI_KEY(obj.set("mask", mask));
    SERI_KEY(obj.set("value", value));
    return 0;
}

void OutputEntity::setParam(const OutputParam& p) {
    // Marks the shape changed even when the new settings equal the old ones.
    markChanged(true);
    m_param = p;
}
