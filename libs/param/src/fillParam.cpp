// Storage and comparison of fill settings.
#include "param/fillParam.h"

#include "param/defaultParamMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Offsets closer than this mark the same.
constexpr double kOffsetTolerance = 1e-4;

// "userData" is optional: read when present, written always, failures neither raised nor returned.
void loadUserData(const SeriObject& obj, Variant& userData) {
    SeriObject node(utils::JsonLoad{});
    // Without the key the function ends here and userData keeps the value it had.
    if (obj.viewSeriObject("userData", node) != 0) return;
    SeriObject content(utils::JsonLoad{});
    if (node.viewSeriObject("variant", content) != 0) return;  // Variant::load would raise
    userData.load(node);
}

void saveUserData(SeriObject& obj, const Variant& userData) {
    SeriObject node(utils::JsonSave{});
    if (userData.save(node) == 0) obj.setSeriObject("userData", std::move(node));
}

}  // namespace

// Key spelt as the compiler's type information gives the class name, written out. Every
// layer, also those inside a FillParam, starts from the stored default.
FillLayerParam::FillLayerParam() {
    DefaultParamMgr::getDefaultValueEx("14FillLayerParam", this);
}

// One key list serves both load and save, with Io setting the direction. The strings are the
// stored names, so they must keep their spelling for existing documents to be readable. userData
// is not in the list; load and save handle it afterwards.
template <class Io>
SdkError FillLayerParam::fields(Io& io) {
    SERI_KEY(io.value("enabled", enabled));
    SERI_KEY(io.value("fillType", fillType));
    SERI_KEY(io.value("penID", penID));
    SERI_KEY(io.value("enableOutline", enableOutline));
    SERI_KEY(io.value("caclAsOne", caclAsOne));
    SERI_KEY(io.value("enableFillEvenly", enableFillEvenly));
    SERI_KEY(io.value("enableCrossFill", enableCrossFill));
    SERI_KEY(io.value("fillAngle", fillAngle));
    SERI_KEY(io.value("fillSpace", fillSpace));
    SERI_KEY(io.value("rayStartAngle", rayStartAngle));
    SERI_KEY(io.value("rayLineCount", rayLineCount));
    SERI_KEY(io.value("startOffset", startOffset));
    SERI_KEY(io.value("endOffset", endOffset));
    SERI_KEY(io.value("outlineOffset", outlineOffset));
    SERI_KEY(io.value("clipType", clipType));
    return 0;
}

SdkError FillLayerParam::load(const SeriObject& obj) {
    if (SdkError e = seriLoadFields(*this, obj)) return e;
    loadUserData(obj, userData);
    return 0;
}

SdkError FillLayerParam::save(SeriObject& obj) const {
    if (SdkError e = seriSaveFields(*this, obj)) return e;
    saveUserData(obj, userData);
    return 0;
}

// Compares only the settings that count for the fill type in use, so two layers can be the same
// here and still differ in stored fields. userData is not compared.
bool FillLayerParam::isSameEffect(const FillLayerParam& o) const {
    if (enabled != o.enabled) return false;
    // Both layers are off at this point, so none of their other settings matter.
    if (!enabled) return true;
    if (fillType != o.fillType) return false;
    if (penID != o.penID || enableOutline != o.enableOutline || caclAsOne != o.caclAsOne || clipType != o.clipType ||
        !(outlineOffset == o.outlineOffset)) {
        return false;
    }
    switch (fillType) {
    case 1:
    case 2:
    case 3:
    case 4:
        if (enableCrossFill != o.enableCrossFill || !(fillAngle == o.fillAngle) || !(fillSpace == o.fillSpace) ||
            enableFillEvenly != o.enableFillEvenly) {
            return false;
        }
        // With even filling on, the start and end offsets are left out of the comparison.
        // Otherwise both must lie within the tolerance: 0.5 and 0.50005 match, 0.5 and 0.5002 do
        // not.
        if (enableFillEvenly) return true;
        return std::fabs(startOffset - o.startOffset) < kOffsetTolerance &&
               std::fabs(endOffset - o.endOffset) < kOffsetTolerance;
    case 5:
        // The angle, the cross fill and the offsets play no part for this type.
        return fillSpace == o.fillSpace;
    case 6:
    case 7:
    case 8:
        // These types are compared by their ray settings; fillSpace is ignored.
        return rayStartAngle == o.rayStartAngle && rayLineCount == o.rayLineCount;
    default:
        // A fillType outside 1 to 8 counts as different, even if both layers hold identical
        // values.
        return false;
    }
}

// Only a negative outlineOffset on an enabled layer gives a range: -0.2 yields 0.2, while 0.3 or a
// disabled layer yields 0.
bool FillLayerParam::fillAffectOnShapeRange(double& range) const {
    range = enabled ? std::max(0.0, -outlineOffset) : 0.0;
    return true;
}

template <class Io>
SdkError FillParam::fields(Io& io) {
    SERI_KEY(io.array("layer", layer));
    SERI_KEY(io.value("enableEdge", enableEdge));
    SERI_KEY(io.value("edgeFirst", edgeFirst));
    SERI_KEY(io.value("simplify", simplify));
    return 0;
}

SdkError FillParam::load(const SeriObject& obj) {
    if (SdkError e = seriLoadFields(*this, obj)) return e;
    loadUserData(obj, userData);
    return 0;
}

SdkError FillParam::save(SeriObject& obj) const {
    if (SdkError e = seriSaveFields(*this, obj)) return e;
    saveUserData(obj, userData);
    return 0;
}

bool FillParam::disableFill() {
    // Read before the loop, since afterwards no layer is enabled and the earlier state is lost.
    const bool wasEnabled = isFillEnabled();
    for (FillLayerParam& l : layer) l.enabled = false;
    return wasEnabled;
}

uint64_t FillParam::enabledFillLayerCount() const {
    uint64_t n = 0;
    for (const FillLayerParam& l : layer) n += l.enabled ? 1 : 0;
    return n;
}

bool FillParam::isSameEffect(const FillParam& o) const {
    // If either side has no fill, they match only when both have none; edge settings and layers
    // are then not looked at.
    if (!isFillEnabled() || !o.isFillEnabled()) return isFillEnabled() == o.isFillEnabled();
    if (enableEdge != o.enableEdge || edgeFirst != o.edgeFirst || simplify != o.simplify) return false;
    // Layers are compared by position, so the same two layers in swapped order do not match.
    for (size_t i = 0; i < kLayerCount; ++i) {
        if (!layer[i].isSameEffect(o.layer[i])) return false;
    }
    return true;
}

bool FillParam::fillAffectOnShapeRange(double& range) const {
    // Each layer reports 0 or more, so the first one replaces this start value. Layers with
    // outlineOffset -0.1 and -0.3 give 0.3.
    double widest = std::numeric_limits<double>::lowest();
    for (const FillLayerParam& l : layer) {
        double r = 0.0;
        l.fillAffectOnShapeRange(r);
        widest = std::max(widest, r);
    }
    range = widest;
    return true;
}
