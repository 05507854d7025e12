// Input-wait shapes and their record.
#include "shape/inputEntity.h"

// Reads and writes the settings of an input-wait shape under matching keys, and replaces them as a
// whole through setParam.
SdkError InputParam::load(const SeriObject& obj) {
    // Read into a separate list first, then moved over the old inputs.
    std::vector<GpiPar> list;
    SERI_KEY(obj.getContainer("inputs", list));
    inputs = std::move(list);
    SERI_KEY(obj.get("showMessage", showMessage));
    SERI_KEY(obj.get("message", message));
    return 0;
}

SdkError InputParam::save(SeriObject& obj) const {
    SERI_KEY(obj.setContainer("inputs", inputs));
    SERI_KEY(obj.set("showMessage", showMessage));
    SERI_KEY(obj.set("message", message));
    return 0;
}

void InputEntity::setParam(const InputParam& p) {
    markChanged(true);
    m_param = p;
}
