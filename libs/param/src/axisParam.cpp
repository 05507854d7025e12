// Serialised forms of the extension-axis records.
#include "param/axisParam.h"

// ---- AxisSetting ------------------------------------------------------------------

SdkError AxisSetting::load(const SeriObject& obj) {
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("axisEnable", axisEnable));
    SERI_KEY(obj.get("bRevRot", bRevRot));
    SERI_KEY(obj.get("bRotAxis", bRotAxis));
    SERI_KEY(obj.get("pitchPulse", pitchPulse));
    SERI_KEY(obj.get("screwPitch", screwPitch));
    SERI_KEY(obj.get("maxRunSpeed", maxRunSpeed));
    SERI_KEY(obj.get("maxStartSpeed", maxStartSpeed));
    SERI_KEY(obj.get("maxAccSpeed", maxAccSpeed));
    SERI_KEY(obj.get("zeroEnable", zeroEnable));
    SERI_KEY(obj.get("zeroRevert", zeroRevert));
    SERI_KEY(obj.get("zeroSignal", zeroSignal));
    SERI_KEY(obj.get("zeroStartSpeed", zeroStartSpeed));
    SERI_KEY(obj.get("zeroRunSpeed", zeroRunSpeed));
    SERI_KEY(obj.get("zeroAcc", zeroAcc));
    SERI_KEY(obj.get("zeroOffset", zeroOffset));
    SERI_KEY(obj.get("zeroPreciseRunSpeed", zeroPreciseRunSpeed));
    SERI_KEY(obj.get("zeroOrder", zeroOrder));
    SERI_KEY(obj.get("zeroTimeout", zeroTimeout));
    SERI_KEY(obj.get("limitEnable", limitEnable));
    SERI_KEY(obj.get("limitLeftPosition", limitLeftPosition));
    SERI_KEY(obj.get("limitRightPosition", limitRightPosition));
    SERI_KEY(obj.get("signalValidType", signalValidType));
    SERI_KEY(obj.get("leftLimitValidType", leftLimitValidType));
    SERI_KEY(obj.get("rightLimitValidType", rightLimitValidType));
    SERI_KEY(obj.get("gearRatio", gearRatio));
    SERI_KEY(obj.get("gapCompensate", gapCompensate));
    return 0;
}

SdkError AxisSetting::save(SeriObject& obj) const {
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("axisEnable", axisEnable));
    SERI_KEY(obj.set("bRevRot", bRevRot));
    SERI_KEY(obj.set("bRotAxis", bRotAxis));
    SERI_KEY(obj.set("pitchPulse", pitchPulse));
    SERI_KEY(obj.set("screwPitch", screwPitch));
    SERI_KEY(obj.set("maxRunSpeed", maxRunSpeed));
    SERI_KEY(obj.set("maxStartSpeed", maxStartSpeed));
    SERI_KEY(obj.set("maxAccSpeed", maxAccSpeed));
    SERI_KEY(obj.set("zeroEnable", zeroEnable));
    SERI_KEY(obj.set("zeroRevert", zeroRevert));
    SERI_KEY(obj.set("zeroSignal", zeroSignal));
    SERI_KEY(obj.set("zeroStartSpeed", zeroStartSpeed));
    SERI_KEY(obj.set("zeroRunSpeed", zeroRunSpeed));
    SERI_KEY(obj.set("zeroAcc", zeroAcc));
    SERI_KEY(obj.set("zeroOffset", zeroOffset));
    SERI_KEY(obj.set("zeroPreciseRunSpeed", zeroPreciseRunSpeed));
    SERI_KEY(obj.set("zeroOrder", zeroOrder));
    SERI_KEY(obj.set("zeroTimeout", zeroTimeout));
    SERI_KEY(obj.set("limitEnable", limitEnable));
    SERI_KEY(obj.set("limitLeftPosition", limitLeftPosition));
    SERI_KEY(obj.set("limitRightPosition", limitRightPosition));
    SERI_KEY(obj.set("signalValidType", signalValidType));
    SERI_KEY(obj.set("leftLimitValidType", leftLimitValidType));
    SERI_KEY(obj.set("rightLimitValidType", rightLimitValidType));
    SERI_KEY(obj.set("gearRatio", gearRatio));
    SERI_KEY(obj.set("gapCompensate", gapCompensate));
    return 0;
}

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

SdkError AxisRunData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("startSpeed", startSpeed));
    SERI_KEY(obj.get("runSpeed", runSpeed));
    SERI_KEY(obj.get("accSpeed", accSpeed));
    SERI_KEY(obj.get("bPreciseZero", bPreciseZero));
    return 0;
}

SdkError AxisRunData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("startSpeed", startSpeed));
    SERI_KEY(obj.set("runSpeed", runSpeed));
    SERI_KEY(obj.set("accSpeed", accSpeed));
    SERI_KEY(obj.set("bPreciseZero", bPreciseZero));
    return 0;
}

bool AxisRunData::operator==(const AxisRunData& o) const {
    return startSpeed == o.startSpeed && runSpeed == o.runSpeed && accSpeed == o.accSpeed &&
           bPreciseZero == o.bPreciseZero;
}

// ---- ExtAxisPar -------------------------------------------------------------------
// The members are read and written through their own (virtual) operations; mvMode is
// run-time state of the marking control and stays out of the file.

SdkError ExtAxisPar::load(const SeriObject& obj) {
    SERI_KEY(obj.getStruct("setting", setting));
    SERI_KEY(obj.getStruct("runData", runData));
    return 0;
}

SdkError ExtAxisPar::save(SeriObject& obj) const {
    SERI_KEY(obj.setStruct("setting", setting));
    SERI_KEY(obj.setStruct("runData", runData));
    return 0;
}
