// Storage of job control data and the marking-mode records, and the marking context.
#include "param/markCtrlData.h"

// Moves the job control data and the axis, projection and MRPara records to and from keyed
// objects, and decides whether another mark is due. A record names its keys once, in a fields
// template over an Io type, and its load and save both hand the record to the seri helpers, so
// reading and writing share one list and one order. The marking context at the end works from a
// MarkCtrlData: reset must run at the start of a job, since the continue test compares a running
// counter with the limit held there.
template <class Io>
SdkError MarkCtrlData::fields(Io& io) {
    SERI_KEY(io.value("markType", markType));
    SERI_KEY(io.value("bAsyn", bAsyn));
    SERI_KEY(io.value("bOnline", bOnline));
    SERI_KEY(io.value("markCount", markCount));
    SERI_KEY(io.value("bContinuousMark", bContinuousMark));
    SERI_KEY(io.value("bSelectMark", bSelectMark));
    SERI_KEY(io.value("bRedLightMark", bRedLightMark));
    SERI_KEY(io.value("bSimulateMark", bSimulateMark));
    SERI_KEY(io.value("bNoLightMode", bNoLightMode));
    SERI_KEY(io.value("pointTime", pointTime));
    return 0;
}

// load and save differ only in the helper they call; a new setting is added as one line in fields
// and then travels both ways.
SdkError MarkCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError MarkCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// The key strings are the stored names. Renaming a member is harmless as long as its string stays,
// but changing the string means that records saved earlier no longer supply the value.
template <class Io>
SdkError AxDivCtrlData::fields(Io& io) {
    SERI_KEY(io.value("axisId", axisId));
    SERI_KEY(io.value("mainDir", mainDir));
    SERI_KEY(io.value("stepLen", stepLen));
    SERI_KEY(io.value("diameter", diameter));
    SERI_KEY(io.value("bDivMark", bDivMark));
    // The step list is a container and not a single value, so it goes through io.container; the
    // scalar settings around it use io.value.
    SERI_KEY(io.container("vDivStep", vDivStep));
    SERI_KEY(io.value("bToZero", bToZero));
    SERI_KEY(io.value("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(io.value("dislocCompensate", dislocCompensate));
    SERI_KEY(io.value("blockGapCompensate", blockGapCompensate));
    return 0;
}

SdkError AxDivCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxDivCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError AxRotTextCtrlData::fields(Io& io) {
    SERI_KEY(io.value("axisId", axisId));
    SERI_KEY(io.value("mainDir", mainDir));
    SERI_KEY(io.value("diameter", diameter));
    SERI_KEY(io.value("bPathHeadOn", bPathHeadOn));
    SERI_KEY(io.value("bToZero", bToZero));
    SERI_KEY(io.value("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(io.value("blockGapCompensate", blockGapCompensate));
    return 0;
}

SdkError AxRotTextCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxRotTextCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// This record has no "diameter" or "bRedMarkToZero" key, unlike the neighbouring axis records, so
// code that treats the axis records alike cannot count on finding them here.
template <class Io>
SdkError AxAngleCtrlData::fields(Io& io) {
    SERI_KEY(io.value("axisId", axisId));
    SERI_KEY(io.value("mainDir", mainDir));
    SERI_KEY(io.value("rotType", rotType));
    SERI_KEY(io.value("circleCount", circleCount));
    SERI_KEY(io.value("angleGap", angleGap));
    SERI_KEY(io.value("bToZero", bToZero));
    return 0;
}

SdkError AxAngleCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxAngleCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError AxRingCtrlData::fields(Io& io) {
    SERI_KEY(io.value("axisId", axisId));
    SERI_KEY(io.value("mainDir", mainDir));
    SERI_KEY(io.value("diameter", diameter));
    SERI_KEY(io.value("bPathHeadOn", bPathHeadOn));
    SERI_KEY(io.value("bToZero", bToZero));
    SERI_KEY(io.value("bRedMarkToZero", bRedMarkToZero));
    return 0;
}

SdkError AxRingCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxRingCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError AxSupRulerCtrlData::fields(Io& io) {
    SERI_KEY(io.value("rType", rType));
    SERI_KEY(io.value("axisId", axisId));
    SERI_KEY(io.value("mainDir", mainDir));
    SERI_KEY(io.value("tickCount", tickCount));
    SERI_KEY(io.value("minSpace", minSpace));
    SERI_KEY(io.value("diameter", diameter));
    SERI_KEY(io.value("bToZero", bToZero));
    SERI_KEY(io.value("bRedMarkToZero", bRedMarkToZero));
    return 0;
}

SdkError AxSupRulerCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxSupRulerCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// "nProjectType" is also a key of ProjectCtrlData. The two are separate members of separate
// records, and storing one does not update the other.
template <class Io>
SdkError AxRotMoveCtrlData::fields(Io& io) {
    SERI_KEY(io.value("axisId", axisId));
    SERI_KEY(io.value("nProjectType", nProjectType));
    SERI_KEY(io.value("fAccSpeed", fAccSpeed));
    SERI_KEY(io.value("fSpeedMotor", fSpeedMotor));
    SERI_KEY(io.value("fAccSpeedMotor", fAccSpeedMotor));
    SERI_KEY(io.value("fSpeedScan", fSpeedScan));
    SERI_KEY(io.value("fAccSpeedScan", fAccSpeedScan));
    SERI_KEY(io.value("fSamePosFilter", fSamePosFilter));
    SERI_KEY(io.value("fSharpArcFilter", fSharpArcFilter));
    SERI_KEY(io.value("fSpeedStep", fSpeedStep));
    SERI_KEY(io.value("bChangePower", bChangePower));
    SERI_KEY(io.value("bToZero", bToZero));
    SERI_KEY(io.value("bMarkToZero", bMarkToZero));
    SERI_KEY(io.value("bRedMarkToZero", bRedMarkToZero));
    SERI_KEY(io.value("bSortRevt", bSortRevt));
    return 0;
}

SdkError AxRotMoveCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError AxRotMoveCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError ProjectCtrlData::fields(Io& io) {
    SERI_KEY(io.value("nProjectType", nProjectType));
    SERI_KEY(io.value("diameter", diameter));
    SERI_KEY(io.value("fFocus", fFocus));
    return 0;
}

SdkError ProjectCtrlData::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError ProjectCtrlData::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError MRPara::fields(Io& io) {
    SERI_KEY(io.value("fDx", fDx));
    SERI_KEY(io.value("fDy", fDy));
    SERI_KEY(io.value("fRa", fRa));
    SERI_KEY(io.value("fCx", fCx));
    SERI_KEY(io.value("fCy", fCy));
    return 0;
}

SdkError MRPara::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError MRPara::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Both counters go back to zero together with the change of parameters; a sent count left from the
// previous job would use up part of the new job's markCount.
void markContext::reset(const MarkCtrlData& data) {
    m_sentMarkCount = 0;
    m_actualMarkedCount = 0;
    setMarkParams(data);
}

// Tests the marks sent, not the marks finished, so marks still under way already count against the
// limit. With markCount 3 and no continuous marking, the answer is true at 0, 1 and 2 sent and
// false at 3; with markCount 0 it is false from the start. With bContinuousMark set, the counter
// is not looked at.
bool markContext::shouldContinueMark() const {
    return m_markParam.bContinuousMark || m_sentMarkCount < m_markParam.markCount;
}
