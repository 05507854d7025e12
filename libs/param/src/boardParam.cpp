// Serialised forms of the port, red-light and board-wide marking records.
#include "param/boardParam.h"

// ---- GpoPar / GpiPar --------------------------------------------------------------

template <class Io>
SdkError GpoPar::fields(Io& io) {
    // One list of keys serves reading and writing. GpoPar is used for several ports of IOParam, so
    // a key added or renamed here changes the stored form of all of them at once.
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("index", index));
    SERI_KEY(io.value("bLevel", bLevel));
    SERI_KEY(io.value("outTime", outTime));
    SERI_KEY(io.value("delayMode", delayMode));
    SERI_KEY(io.value("delayValue", delayValue));
    return 0;
}

SdkError GpoPar::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError GpoPar::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Compares every stored member exactly. It is written out separately from the key list, so a new
// member needs a line in both places.
bool GpoPar::operator==(const GpoPar& o) const {
    return bEnable == o.bEnable && index == o.index && bLevel == o.bLevel && outTime == o.outTime &&
           delayMode == o.delayMode && delayValue == o.delayValue;
}

template <class Io>
SdkError GpiPar::fields(Io& io) {
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("index", index));
    SERI_KEY(io.value("bLevel", bLevel));
    // The spelling of this key is part of the stored form. The member may be renamed freely, but a
    // different key would no longer find the value in records already written.
    SERI_KEY(io.value("fliterTime", fliterTime));
    return 0;
}

SdkError GpiPar::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError GpiPar::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// The four members of the key list, compared one by one.
bool GpiPar::operator==(const GpiPar& o) const {
    return bEnable == o.bEnable && index == o.index && bLevel == o.bLevel && fliterTime == o.fliterTime;
}

// ---- IOParam ----------------------------------------------------------------------

template <class Io>
SdkError IOParam::fields(Io& io) {
    // Five outputs and one input, each a nested record under its own key. The nesting is what lets
    // them all use the same inner names, such as "index" and "bLevel", without overwriting one
    // another.
    SERI_KEY(io.record("markEndGpo", markEndGpo));
    SERI_KEY(io.record("markingGpo", markingGpo));
    SERI_KEY(io.record("markLightGpo", markLightGpo));
    SERI_KEY(io.record("redLightGpo", redLightGpo));
    SERI_KEY(io.record("redFocusGpo", redFocusGpo));
    SERI_KEY(io.record("triggerMarkGpi", triggerMarkGpi));
    return 0;
}

SdkError IOParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError IOParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Rests on the equality of GpoPar and GpiPar, so a member forgotten there goes unnoticed here too.
bool IOParam::operator==(const IOParam& o) const {
    return markEndGpo == o.markEndGpo && markingGpo == o.markingGpo && markLightGpo == o.markLightGpo &&
           redLightGpo == o.redLightGpo && redFocusGpo == o.redFocusGpo && triggerMarkGpi == o.triggerMarkGpi;
}

// ---- RedlightParam ----------------------------------------------------------------

template <class Io>
SdkError RedlightParam::fields(Io& io) {
    SERI_KEY(io.value("outlineType", outlineType));
    // The three points go through the same getPoint and setPoint pair, so they share one stored
    // form; a change to that pair affects them all, and afterMarkPos of MarkParam as well.
    SERI_KEY(io.custom("focusOffset", focusOffset, getPoint, setPoint));
    SERI_KEY(io.custom("offset", offset, getPoint, setPoint));
    SERI_KEY(io.custom("scale", scale, getPoint, setPoint));
    SERI_KEY(io.value("speed", speed));
    SERI_KEY(io.value("bInnerSrc", bInnerSrc));
    return 0;
}

SdkError RedlightParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError RedlightParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// How close two points must be to count as equal is left to the point type's own operator; the
// remaining members are compared directly.
bool RedlightParam::operator==(const RedlightParam& o) const {
    return outlineType == o.outlineType && focusOffset == o.focusOffset && offset == o.offset && scale == o.scale &&
           speed == o.speed && bInnerSrc == o.bInnerSrc;
}

// ---- MarkParam --------------------------------------------------------------------

template <class Io>
SdkError MarkParam::fields(Io& io) {
    SERI_KEY(io.value("markLineMaxLen", markLineMaxLen));
    // No storage type is named for this enum, so its stored form is whatever enumValue uses by
    // default. Changing that choice would affect records already written.
    SERI_KEY(io.enumValue("afterMarkPosMode", afterMarkPosMode));
    SERI_KEY(io.custom("afterMarkPos", afterMarkPos, getPoint, setPoint));
    SERI_KEY(io.value("jumpNoCloseLaserDist", jumpNoCloseLaserDist));
    SERI_KEY(io.value("heartTime", heartTime));
    SERI_KEY(io.value("watchDogEnable", watchDogEnable));
    SERI_KEY(io.value("watchDogTimes", watchDogTimes));
    return 0;
}

SdkError MarkParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError MarkParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Names the same seven members as the key list above. One left out here would let two records that
// differ only in it pass as equal.
bool MarkParam::operator==(const MarkParam& o) const {
    return markLineMaxLen == o.markLineMaxLen && afterMarkPosMode == o.afterMarkPosMode &&
           afterMarkPos == o.afterMarkPos && jumpNoCloseLaserDist == o.jumpNoCloseLaserDist &&
           heartTime == o.heartTime && watchDogEnable == o.watchDogEnable && watchDogTimes == o.watchDogTimes;
}
