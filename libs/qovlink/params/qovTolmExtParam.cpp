// Storage of a controller entry's extension record and its parts.
#include "qovlink/qovTolmExtParam.h"

#include "qovRecordIo.h"

// Turns the extension settings of a controller entry into keyed storage and back. QovTolmExtParam
// is the top record: it holds three plain values, then the pens and the laser, signal, marking and
// axis records, and the laser record in turn nests one record for each of five laser types. Each
// record lists its keys once in fields, and QOV_RECORD_IO makes both load and save from that list.
// A failing key is reported where it occurs, and only an abort ends the record and travels up
// through the enclosing ones.
template <class Io>
SdkError QovParamCO2::fields(Io& io) {
    SERI_KEY(io.value("bIsCheckLaserFeedbackSignal", bIsCheckLaserFeedbackSignal));
    return 0;
}
QOV_RECORD_IO(QovParamCO2)

template <class Io>
SdkError QovParamYAG::fields(Io& io) {
    SERI_KEY(io.value("bPulseWidthEnable", bPulseWidthEnable));
    SERI_KEY(io.value("bIsCheckLaserFeedbackSignal", bIsCheckLaserFeedbackSignal));
    return 0;
}
QOV_RECORD_IO(QovParamYAG)

template <class Io>
SdkError QovParamFiber::fields(Io& io) {
    SERI_KEY(io.value("fMaxPWMFreq", fMaxPWMFreq));
    SERI_KEY(io.value("fMinPWMFreq", fMinPWMFreq));
    // Of the five laser records only this one stores a laserType; the MOPA record has otherwise
    // the same keys.
    SERI_KEY(io.value("laserType", laserType));
    SERI_KEY(io.value("bPulseWidthEnable", bPulseWidthEnable));
    SERI_KEY(io.value("bIsCheckLaserFeedbackSignal", bIsCheckLaserFeedbackSignal));
    return 0;
}
QOV_RECORD_IO(QovParamFiber)

template <class Io>
SdkError QovParamMOPA::fields(Io& io) {
    SERI_KEY(io.value("fMaxPWMFreq", fMaxPWMFreq));
    SERI_KEY(io.value("fMinPWMFreq", fMinPWMFreq));
    SERI_KEY(io.value("bPulseWidthEnable", bPulseWidthEnable));
    SERI_KEY(io.value("bIsCheckLaserFeedbackSignal", bIsCheckLaserFeedbackSignal));
    return 0;
}
QOV_RECORD_IO(QovParamMOPA)

template <class Io>
SdkError QovParamUV::fields(Io& io) {
    SERI_KEY(io.value("bPulseWidthEnable", bPulseWidthEnable));
    SERI_KEY(io.value("bIsCheckLaserFeedbackSignal", bIsCheckLaserFeedbackSignal));
    return 0;
}
QOV_RECORD_IO(QovParamUV)

template <class Io>
SdkError QovLaserExtParam::fields(Io& io) {
    // The stored keys differ from the member names here, so a member can be renamed freely but its
    // key cannot. All five records are stored side by side, and nothing here selects one of them.
    SERI_KEY(io.record("laserExtParaCO2", co2));
    SERI_KEY(io.record("laserExtParaYAG", yag));
    SERI_KEY(io.record("laserExtParaFiber", fiber));
    SERI_KEY(io.record("laserExtParaMOPA", mopa));
    SERI_KEY(io.record("laserExtParaUV", uv));
    return 0;
}
QOV_RECORD_IO(QovLaserExtParam)

// The outputs of the stop, power, ready and alarm signals are active high.
QovIOPortExtParam::QovIOPortExtParam() {
    // These are start values only, and a level read from storage replaces them. laserSourceGpo,
    // fcous1Gpo and buzzerGpo are not in the list and keep GpoPar's own default here; QovTolmParam
    // raises laserSourceGpo for its entries.
    for (GpoPar* out : {&stopMarkGpo, &laserPowerGpo, &laserReadyGpo, &laserAlarmGpo}) out->bLevel = true;
}

// The stored order is not the declaration order; files rely on the stored one.
template <class Io>
SdkError QovIOPortExtParam::fields(Io& io) {
    SERI_KEY(io.value("bSignalPulseMode", bSignalPulseMode));
    SERI_KEY(io.value("bHardWareTrigger", bHardWareTrigger));
    // stopMarkGpi and stopMarkMsg hold several elements and are stored as two separate arrays,
    // while the other signals are single records.
    SERI_KEY(io.array("stopMarkGpi", stopMarkGpi));
    SERI_KEY(io.array("stopMarkMsg", stopMarkMsg));
    SERI_KEY(io.record("stopMarkGpo", stopMarkGpo));
    SERI_KEY(io.record("doorGpi", doorGpi));
    SERI_KEY(io.record("pauseMarkGpi", pauseMarkGpi));
    SERI_KEY(io.record("laserPowerGpo", laserPowerGpo));
    SERI_KEY(io.record("startMarkGpi", startMarkGpi));
    SERI_KEY(io.record("startRedlightGpi", startRedlightGpi));
    SERI_KEY(io.record("laserReadyGpi", laserReadyGpi));
    SERI_KEY(io.record("laserReadyGpo", laserReadyGpo));
    SERI_KEY(io.record("laserAlarmGpo", laserAlarmGpo));
    SERI_KEY(io.record("laserSourceGpo", laserSourceGpo));
    // The spelling fcous is part of the key, here and in the two inputs below; a corrected key
    // would no longer find the values in existing files.
    SERI_KEY(io.record("fcous1Gpo", fcous1Gpo));
    SERI_KEY(io.record("fcousGpi", fcousGpi));
    SERI_KEY(io.record("flameGpi", flameGpi));
    SERI_KEY(io.record("fcousFailGpi", fcousFailGpi));
    SERI_KEY(io.record("buzzerGpo", buzzerGpo));
    SERI_KEY(io.value("bOneKeyMode", bOneKeyMode));
    return 0;
}
QOV_RECORD_IO(QovIOPortExtParam)

template <class Io>
SdkError QovMarkCtrlParam::fields(Io& io) {
    SERI_KEY(io.value("startMarkDelayTime", startMarkDelayTime));
    SERI_KEY(io.value("endMarkDelayTime", endMarkDelayTime));
    // The running totals are stored among the settings, so writing back an older copy of an entry
    // also puts its older totals back.
    SERI_KEY(io.value("totalMarkTime", totalMarkTime));
    SERI_KEY(io.value("totalMarkCount", totalMarkCount));
    SERI_KEY(io.value("bForbidMarkAfterNums", bForbidMarkAfterNums));
    SERI_KEY(io.value("bAutoProtectFile", bAutoProtectFile));
    SERI_KEY(io.value("galvMaxSpeed", galvMaxSpeed));
    SERI_KEY(io.value("galvMinSpeed", galvMinSpeed));
    return 0;
}
QOV_RECORD_IO(QovMarkCtrlParam)

template <class Io>
SdkError QovAxisExtParam::fields(Io& io) {
    SERI_KEY(io.value("bEnableTest", bEnableTest));
    SERI_KEY(io.value("moveType", moveType));
    SERI_KEY(io.value("nTestMoveDist", nTestMoveDist));
    SERI_KEY(io.value("bReverse", bReverse));
    return 0;
}
QOV_RECORD_IO(QovAxisExtParam)

template <class Io>
SdkError QovTolmExtParam::fields(Io& io) {
    SERI_KEY(io.value("bUseDefaultPen", bUseDefaultPen));
    SERI_KEY(io.value("calTagSize", calTagSize));
    SERI_KEY(io.value("bLaserState", bLaserState));
    // The pens belong to the entry itself, apart from the penPars that QovParam stores for the
    // whole set.
    SERI_KEY(io.record("penParsLibrary", penParsLibrary));
    SERI_KEY(io.record("laserExtPara", laserExtPara));
    SERI_KEY(io.record("IOExtPara", IOExtPara));
    SERI_KEY(io.record("markCtrlPara", markCtrlPara));
    SERI_KEY(io.record("axisExtPara", axisExtPara));
    return 0;
}
QOV_RECORD_IO(QovTolmExtParam)
