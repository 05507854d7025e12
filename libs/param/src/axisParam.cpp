// Serialised forms of the extension-axis records, and the speeds a move of an axis may be sent
// with.
#include "param/axisParam.h"

#include <cmath>

// ---- AxisSetting ------------------------------------------------------------------

template <class Io>
SdkError AxisSetting::fields(Io& io) {
    // This list drives both directions, so key and member are paired in one place. The equality
    // operator further down names the same members by hand: a setting added here has to be added
    // there too, or two records that differ only in it compare equal.
    SERI_KEY(io.value("axisId", axisId));
    SERI_KEY(io.value("axisEnable", axisEnable));
    SERI_KEY(io.value("bRevRot", bRevRot));
    SERI_KEY(io.value("bRotAxis", bRotAxis));
    SERI_KEY(io.value("pitchPulse", pitchPulse));
    SERI_KEY(io.value("screwPitch", screwPitch));
    SERI_KEY(io.value("maxRunSpeed", maxRunSpeed));
    SERI_KEY(io.value("maxStartSpeed", maxStartSpeed));
    SERI_KEY(io.value("maxAccSpeed", maxAccSpeed));
    SERI_KEY(io.value("zeroEnable", zeroEnable));
    SERI_KEY(io.value("zeroRevert", zeroRevert));
    SERI_KEY(io.value("zeroSignal", zeroSignal));
    SERI_KEY(io.value("zeroStartSpeed", zeroStartSpeed));
    SERI_KEY(io.value("zeroRunSpeed", zeroRunSpeed));
    SERI_KEY(io.value("zeroAcc", zeroAcc));
    SERI_KEY(io.value("zeroOffset", zeroOffset));
    SERI_KEY(io.value("zeroPreciseRunSpeed", zeroPreciseRunSpeed));
    SERI_KEY(io.value("zeroOrder", zeroOrder));
    SERI_KEY(io.value("zeroTimeout", zeroTimeout));
    SERI_KEY(io.value("limitEnable", limitEnable));
    SERI_KEY(io.value("limitLeftPosition", limitLeftPosition));
    SERI_KEY(io.value("limitRightPosition", limitRightPosition));
    SERI_KEY(io.value("signalValidType", signalValidType));
    SERI_KEY(io.value("leftLimitValidType", leftLimitValidType));
    SERI_KEY(io.value("rightLimitValidType", rightLimitValidType));
    SERI_KEY(io.value("gearRatio", gearRatio));
    SERI_KEY(io.value("gapCompensate", gapCompensate));
    return 0;
}

SdkError AxisSetting::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxisSetting::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Covers the same members as the key list, each compared exactly and without a tolerance. A NaN in
// a floating-point member therefore makes a record unequal even to itself, and two speeds that
// differ only by rounding count as a change.
bool AxisSetting::operator==(const AxisSetting& o) const {
    return axisId == o.axisId && axisEnable == o.axisEnable && bRevRot == o.bRevRot && bRotAxis == o.bRotAxis &&
           pitchPulse == o.pitchPulse && screwPitch == o.screwPitch && maxRunSpeed == o.maxRunSpeed &&
           maxStartSpeed == o.maxStartSpeed && maxAccSpeed == o.maxAccSpeed && zeroEnable == o.zeroEnable &&
           zeroRevert == o.zeroRevert && zeroSignal == o.zeroSignal && zeroStartSpeed == o.zeroStartSpeed &&
           zeroRunSpeed == o.zeroRunSpeed && zeroAcc == o.zeroAcc && zeroOffset == o.zeroOffset &&
           zeroPreciseRunSpeed == o.zeroPreciseRunSpeed && zeroOrder == o.zeroOrder &&
           zeroTimeout == o.zeroTimeout && limitEnable == o.limitEnable &&
           limitLeftPosition == o.limitLeftPosition && limitRightPosition == o.limitRightPosition &&
           signalValidType == o.signalValidType && leftLimitValidType == o.leftLimitValidType &&
           rightLimitValidType == o.rightLimitValidType && gearRatio == o.gearRatio &&
           gapCompensate == o.gapCompensate;
}

// ---- AxisRunData ------------------------------------------------------------------

template <class Io>
SdkError AxisRunData::fields(Io& io) {
    // These are the speeds of an ordinary move. bPreciseZero is kept beside them but matters to
    // homing, where it decides whether the precise zero speed of AxisSetting must be usable.
    SERI_KEY(io.value("startSpeed", startSpeed));
    SERI_KEY(io.value("runSpeed", runSpeed));
    SERI_KEY(io.value("accSpeed", accSpeed));
    SERI_KEY(io.value("bPreciseZero", bPreciseZero));
    return 0;
}

SdkError AxisRunData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxisRunData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Exact comparison of the four stored members; it has to grow together with the key list above.
bool AxisRunData::operator==(const AxisRunData& o) const {
    return startSpeed == o.startSpeed && runSpeed == o.runSpeed && accSpeed == o.accSpeed &&
           bPreciseZero == o.bPreciseZero;
}

// ---- ExtAxisPar -------------------------------------------------------------------
// The members are read and written through their own (virtual) operations; mvMode is
// run-time state of the marking control and stays out of the file.

template <class Io>
SdkError ExtAxisPar::fields(Io& io) {
    // Each part sits under its own key as a nested record, so the two can gain keys without their
    // names colliding.
    SERI_KEY(io.record("setting", setting));
    SERI_KEY(io.record("runData", runData));
    return 0;
}

SdkError ExtAxisPar::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError ExtAxisPar::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Tells whether the speeds that a move will really use are finite and above zero. It looks only at
// the set that applies, so a bad homing speed does not block an ordinary move, nor the other way
// round. Nothing is compared with the maximum speeds of the setting; that limit is not part of
// this answer.
bool axisSpeedsUsable(const AxisSetting& setting, const AxisRunData& run, bool homing) {
    // The comparison alone already turns away NaN, zero and negative values; isfinite is needed
    // for positive infinity.
    auto usable = [](float v) { return std::isfinite(v) && v > 0; };
    // Homing takes its speeds from the setting and only the bPreciseZero flag from the run data.
    // With the flag off, a zeroPreciseRunSpeed of 0 is accepted; with it on, the same 0 makes the
    // answer false.
    if (homing)
        return usable(setting.zeroStartSpeed) && usable(setting.zeroRunSpeed) && usable(setting.zeroAcc) &&
               (!run.bPreciseZero || usable(setting.zeroPreciseRunSpeed));
    // An ordinary move needs all three: 10, 100 and 0 for start, run and acceleration gives false.
    return usable(run.startSpeed) && usable(run.runSpeed) && usable(run.accSpeed);
}
