// Serialised forms of the port, red-light and board-wide marking records.
#include "param/boardParam.h"

// ---- GpoPar / GpiPar --------------------------------------------------------------

SdkError GpoPar::load(const SeriObject& obj) {
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.get("index", index));
    SERI_KEY(obj.get("bLevel", bLevel));
    SERI_KEY(obj.get("outTime", outTime));
    SERI_KEY(obj.get("delayMode", delayMode));
    SERI_KEY(obj.get("delayValue", delayValue));
    return 0;
}

SdkError GpoPar::save(SeriObject& obj) const {
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.set("index", index));
    SERI_KEY(obj.set("bLevel", bLevel));
    SERI_KEY(obj.set("outTime", outTime));
    SERI_KEY(obj.set("delayMode", delayMode));
    SERI_KEY(obj.set("delayValue", delayValue));
    return 0;
}

bool GpoPar::operator==(const GpoPar& o) const {
    return bEnable == o.bEnable && index == o.index && bLevel == o.bLevel && outTime == o.outTime &&
           delayMode == o.delayMode && delayValue == o.delayValue;
}

SdkError GpiPar::load(const SeriObject& obj) {
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.get("index", index));
    SERI_KEY(obj.get("bLevel", bLevel));
    SERI_KEY(obj.get("fliterTime", fliterTime));
    return 0;
}

SdkError GpiPar::save(SeriObject& obj) const {
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.set("index", index));
    SERI_KEY(obj.set("bLevel", bLevel));
    SERI_KEY(obj.set("fliterTime", fliterTime));
    return 0;
}

bool GpiPar::operator==(const GpiPar& o) const {
    return bEnable == o.bEnable && index == o.index && bLevel == o.bLevel && fliterTime == o.fliterTime;
}

// ---- IOParam ----------------------------------------------------------------------

SdkError IOParam::load(const SeriObject& obj) {
    SERI_KEY(obj.getStruct("markEndGpo", markEndGpo));
    SERI_KEY(obj.getStruct("markingGpo", markingGpo));
    SERI_KEY(obj.getStruct("markLightGpo", markLightGpo));
    SERI_KEY(obj.getStruct("redLightGpo", redLightGpo));
    SERI_KEY(obj.getStruct("redFocusGpo", redFocusGpo));
    SERI_KEY(obj.getStruct("triggerMarkGpi", triggerMarkGpi));
    return 0;
}

SdkError IOParam::save(SeriObject& obj) const {
    SERI_KEY(obj.setStruct("markEndGpo", markEndGpo));
    SERI_KEY(obj.setStruct("markingGpo", markingGpo));
    SERI_KEY(obj.setStruct("markLightGpo", markLightGpo));
    SERI_KEY(obj.setStruct("redLightGpo", redLightGpo));
    SERI_KEY(obj.setStruct("redFocusGpo", redFocusGpo));
    SERI_KEY(obj.setStruct("triggerMarkGpi", triggerMarkGpi));
    return 0;
}

bool IOParam::operator==(const IOParam& o) const {
    return markEndGpo == o.markEndGpo && markingGpo == o.markingGpo && markLightGpo == o.markLightGpo &&
           redLightGpo == o.redLightGpo && redFocusGpo == o.redFocusGpo && triggerMarkGpi == o.triggerMarkGpi;
}

// ---- RedlightParam ----------------------------------------------------------------

SdkError RedlightParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("outlineType", outlineType));
    SERI_KEY(getPoint(obj, "focusOffset", focusOffset));
    SERI_KEY(getPoint(obj, "offset", offset));
    SERI_KEY(getPoint(obj, "scale", scale));
    SERI_KEY(obj.get("speed", speed));
    SERI_KEY(obj.get("bInnerSrc", bInnerSrc));
    return 0;
}

SdkError RedlightParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("outlineType", outlineType));
    SERI_KEY(setPoint(obj, "focusOffset", focusOffset));
    SERI_KEY(setPoint(obj, "offset", offset));
    SERI_KEY(setPoint(obj, "scale", scale));
    SERI_KEY(obj.set("speed", speed));
    SERI_KEY(obj.set("bInnerSrc", bInnerSrc));
    return 0;
}

bool RedlightParam::operator==(const RedlightParam& o) const {
    return outlineType == o.outlineType && focusOffset == o.focusOffset && offset == o.offset && scale == o.scale &&
           speed == o.speed && bInnerSrc == o.bInnerSrc;
}

// ---- MarkParam --------------------------------------------------------------------

SdkError MarkParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("markLineMaxLen", markLineMaxLen));
    int32_t mode = afterMarkPosMode;
    SdkError e = obj.get("afterMarkPosMode", mode);
    if (e == 0) afterMarkPosMode = static_cast<AMPosMode>(mode);
    SERI_KEY(e);
    SERI_KEY(getPoint(obj, "afterMarkPos", afterMarkPos));
    SERI_KEY(obj.get("jumpNoCloseLaserDist", jumpNoCloseLaserDist));
    SERI_KEY(obj.get("heartTime", heartTime));
    SERI_KEY(obj.get("watchDogEnable", watchDogEnable));
    SERI_KEY(obj.get("watchDogTimes", watchDogTimes));
    return 0;
}

SdkError MarkParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("markLineMaxLen", markLineMaxLen));
    SERI_KEY(obj.set("afterMarkPosMode", static_cast<int32_t>(afterMarkPosMode)));
    SERI_KEY(setPoint(obj, "afterMarkPos", afterMarkPos));
    SERI_KEY(obj.set("jumpNoCloseLaserDist", jumpNoCloseLaserDist));
    SERI_KEY(obj.set("heartTime", heartTime));
    SERI_KEY(obj.set("watchDogEnable", watchDogEnable));
    SERI_KEY(obj.set("watchDogTimes", watchDogTimes));
    return 0;
}

bool MarkParam::operator==(const MarkParam& o) const {
    return markLineMaxLen == o.markLineMaxLen && afterMarkPosMode == o.afterMarkPosMode &&
           afterMarkPos == o.afterMarkPos && jumpNoCloseLaserDist == o.jumpNoCloseLaserDist &&
           heartTime == o.heartTime && watchDogEnable == o.watchDogEnable && watchDogTimes == o.watchDogTimes;
}
