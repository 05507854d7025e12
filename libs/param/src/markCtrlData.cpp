// Storage of job control data and the marking-mode records, and the marking context.
#include "param/markCtrlData.h"

SdkError MarkCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("markType", markType));
    SERI_KEY(obj.get("bAsyn", bAsyn));
    SERI_KEY(obj.get("bOnline", bOnline));
    SERI_KEY(obj.get("markCount", markCount));
    SERI_KEY(obj.get("bContinuousMark", bContinuousMark));
    SERI_KEY(obj.get("bSelectMark", bSelectMark));
    SERI_KEY(obj.get("bRedLightMark", bRedLightMark));
    SERI_KEY(obj.get("bSimulateMark", bSimulateMark));
    SERI_KEY(obj.get("bNoLightMode", bNoLightMode));
    SERI_KEY(obj.get("pointTime", pointTime));
    return 0;
}

SdkError MarkCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("markType", markType));
    SERI_KEY(obj.set("bAsyn", bAsyn));
    SERI_KEY(obj.set("bOnline", bOnline));
    SERI_KEY(obj.set("markCount", markCount));
    SERI_KEY(obj.set("bContinuousMark", bContinuousMark));
    SERI_KEY(obj.set("bSelectMark", bSelectMark));
    SERI_KEY(obj.set("bRedLightMark", bRedLightMark));
    SERI_KEY(obj.set("bSimulateMark", bSimulateMark));
    SERI_KEY(obj.set("bNoLightMode", bNoLightMode));
    SERI_KEY(obj.set("pointTime", pointTime));
    return 0;
}

SdkError AxDivCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("mainDir", mainDir));
    SERI_KEY(obj.get("stepLen", stepLen));
    SERI_KEY(obj.get("diameter", diameter));
    SERI_KEY(obj.get("bDivMark", bDivMark));
    SERI_KEY(obj.getContainer("vDivStep", vDivStep));
    SERI_KEY(obj.get("bToZero", bToZero));
    SERI_KEY(obj.get("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(obj.get("dislocCompensate", dislocCompensate));
    SERI_KEY(obj.get("blockGapCompensate", blockGapCompensate));
    return 0;
}

SdkError AxDivCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("mainDir", mainDir));
    SERI_KEY(obj.set("stepLen", stepLen));
    SERI_KEY(obj.set("diameter", diameter));
    SERI_KEY(obj.set("bDivMark", bDivMark));
    SERI_KEY(obj.setContainer("vDivStep", vDivStep));
    SERI_KEY(obj.set("bToZero", bToZero));
    SERI_KEY(obj.set("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(obj.set("dislocCompensate", dislocCompensate));
    SERI_KEY(obj.set("blockGapCompensate", blockGapCompensate));
    return 0;
}

SdkError AxRotTextCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("mainDir", mainDir));
    SERI_KEY(obj.get("diameter", diameter));
    SERI_KEY(obj.get("bPathHeadOn", bPathHeadOn));
    SERI_KEY(obj.get("bToZero", bToZero));
    SERI_KEY(obj.get("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(obj.get("blockGapCompensate", blockGapCompensate));
    return 0;
}

SdkError AxRotTextCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("mainDir", mainDir));
    SERI_KEY(obj.set("diameter", diameter));
    SERI_KEY(obj.set("bPathHeadOn", bPathHeadOn));
    SERI_KEY(obj.set("bToZero", bToZero));
    SERI_KEY(obj.set("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(obj.set("blockGapCompensate", blockGapCompensate));
    return 0;
}

SdkError AxAngleCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("mainDir", mainDir));
    SERI_KEY(obj.get("rotType", rotType));
    SERI_KEY(obj.get("circleCount", circleCount));
    SERI_KEY(obj.get("angleGap", angleGap));
    SERI_KEY(obj.get("bToZero", bToZero));
    return 0;
}

SdkError AxAngleCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("mainDir", mainDir));
    SERI_KEY(obj.set("rotType", rotType));
    SERI_KEY(obj.set("circleCount", circleCount));
    SERI_KEY(obj.set("angleGap", angleGap));
    SERI_KEY(obj.set("bToZero", bToZero));
    return 0;
}

SdkError AxRingCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("mainDir", mainDir));
    SERI_KEY(obj.get("diameter", diameter));
    SERI_KEY(obj.get("bPathHeadOn", bPathHeadOn));
    SERI_KEY(obj.get("bToZero", bToZero));
    SERI_KEY(obj.get("bRedMarkToZero", bRedMarkToZero));
    return 0;
}

SdkError AxRingCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("mainDir", mainDir));
    SERI_KEY(obj.set("diameter", diameter));
    SERI_KEY(obj.set("bPathHeadOn", bPathHeadOn));
    SERI_KEY(obj.set("bToZero", bToZero));
    SERI_KEY(obj.set("bRedMarkToZero", bRedMarkToZero));
    return 0;
}

SdkError AxSupRulerCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("rType", rType));
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("mainDir", mainDir));
    SERI_KEY(obj.get("tickCount", tickCount));
    SERI_KEY(obj.get("minSpace", minSpace));
    SERI_KEY(obj.get("diameter", diameter));
    SERI_KEY(obj.get("bToZero", bToZero));
    SERI_KEY(obj.get("bRedMarkToZero", bRedMarkToZero));
    return 0;
}

SdkError AxSupRulerCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("rType", rType));
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("mainDir", mainDir));
    SERI_KEY(obj.set("tickCount", tickCount));
    SERI_KEY(obj.set("minSpace", minSpace));
    SERI_KEY(obj.set("diameter", diameter));
    SERI_KEY(obj.set("bToZero", bToZero));
    SERI_KEY(obj.set("bRedMarkToZero", bRedMarkToZero));
    return 0;
}

SdkError AxRotMoveCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("axisId", axisId));
    SERI_KEY(obj.get("nProjectType", nProjectType));
    SERI_KEY(obj.get("fAccSpeed", fAccSpeed));
    SERI_KEY(obj.get("fSpeedMotor", fSpeedMotor));
    SERI_KEY(obj.get("fAccSpeedMotor", fAccSpeedMotor));
    SERI_KEY(obj.get("fSpeedScan", fSpeedScan));
    SERI_KEY(obj.get("fAccSpeedScan", fAccSpeedScan));
    SERI_KEY(obj.get("fSamePosFilter", fSamePosFilter));
    SERI_KEY(obj.get("fSharpArcFilter", fSharpArcFilter));
    SERI_KEY(obj.get("fSpeedStep", fSpeedStep));
    SERI_KEY(obj.get("bChangePower", bChangePower));
    SERI_KEY(obj.get("bToZero", bToZero));
    SERI_KEY(obj.get("bMarkToZero", bMarkToZero));
    SERI_KEY(obj.get("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(obj.get("bSortRevt", bSortRevt));
    return 0;
}

SdkError AxRotMoveCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("axisId", axisId));
    SERI_KEY(obj.set("nProjectType", nProjectType));
    SERI_KEY(obj.set("fAccSpeed", fAccSpeed));
    SERI_KEY(obj.set("fSpeedMotor", fSpeedMotor));
    SERI_KEY(obj.set("fAccSpeedMotor", fAccSpeedMotor));
    SERI_KEY(obj.set("fSpeedScan", fSpeedScan));
    SERI_KEY(obj.set("fAccSpeedScan", fAccSpeedScan));
    SERI_KEY(obj.set("fSamePosFilter", fSamePosFilter));
    SERI_KEY(obj.set("fSharpArcFilter", fSharpArcFilter));
    SERI_KEY(obj.set("fSpeedStep", fSpeedStep));
    SERI_KEY(obj.set("bChangePower", bChangePower));
    SERI_KEY(obj.set("bToZero", bToZero));
    SERI_KEY(obj.set("bMarkToZero", bMarkToZero));
    SERI_KEY(obj.set("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(obj.set("bSortRevt", bSortRevt));
    return 0;
}

SdkError ProjectCtrlData::load(const SeriObject& obj) {
    SERI_KEY(obj.get("nProjectType", nProjectType));
    SERI_KEY(obj.get("diameter", diameter));
    SERI_KEY(obj.get("fFocus", fFocus));
    return 0;
}

SdkError ProjectCtrlData::save(SeriObject& obj) const {
    SERI_KEY(obj.set("nProjectType", nProjectType));
    SERI_KEY(obj.set("diameter", diameter));
    SERI_KEY(obj.set("fFocus", fFocus));
    return 0;
}

SdkError MRPara::load(const SeriObject& obj) {
    SERI_KEY(obj.get("fDx", fDx));
    SERI_KEY(obj.get("fDy", fDy));
    SERI_KEY(obj.get("fRa", fRa));
    SERI_KEY(obj.get("fCx", fCx));
    SERI_KEY(obj.get("fCy", fCy));
    return 0;
}

SdkError MRPara::save(SeriObject& obj) const {
    SERI_KEY(obj.set("fDx", fDx));
    SERI_KEY(obj.set("fDy", fDy));
    SERI_KEY(obj.set("fRa", fRa));
    SERI_KEY(obj.set("fCx", fCx));
    SERI_KEY(obj.set("fCy", fCy));
    return 0;
}

void markContext::reset(const MarkCtrlData& data) {
    m_sentMarkCount = 0;
    m_actualMarkedCount = 0;
    setMarkParams(data);
}

bool markContext::shouldContinueMark() const {
    return m_markParam.bContinuousMark || m_sentMarkCount < m_markParam.markCount;
}
