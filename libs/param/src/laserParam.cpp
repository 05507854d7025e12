// Serialised forms of the laser source configuration and its per-kind blocks.
#include "param/laserParam.h"

namespace {

// Enumerations are stored as signed 32-bit integers; out changes only on success.
template <class E>
SdkError getEnum(const SeriObject& obj, const char* key, E& out) {
    int32_t v = 0;
    SdkError e = obj.get(key, v);
    if (e == 0) out = static_cast<E>(v);
    return e;
}

template <class E>
SdkError setEnum(SeriObject& obj, const char* key, E in) {
    return obj.set(key, static_cast<int32_t>(in));
}

// A short stored map changes only its leading entries; a long one is cut to the map.
SdkError getMap(const SeriObject& obj, const char* key, PowerMap& out) {
    return obj.getArray(key, out.data(), out.size());
}

SdkError setMap(SeriObject& obj, const char* key, const PowerMap& in) {
    return obj.setArray(key, in.data(), in.size());
}

}  // namespace

// ---- LaserCheckParam --------------------------------------------------------------

SdkError LaserCheckParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.getArray("pinState", pinState.data(), pinState.size()));
    return 0;
}

SdkError LaserCheckParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.setArray("pinState", pinState.data(), pinState.size()));
    return 0;
}

// ---- CO2 --------------------------------------------------------------------------

SdkError LaserParamCO2::load(const SeriObject& obj) {
    SERI_KEY(obj.get("pwmEnable", pwmEnable));
    SERI_KEY(obj.get("preionEnable", preionEnable));
    SERI_KEY(obj.get("preionPw", preionPw));
    SERI_KEY(obj.get("preionFreq", preionFreq));
    SERI_KEY(obj.get("fpsEnable", fpsEnable));
    SERI_KEY(obj.get("fpsStartPower", fpsStartPower));
    SERI_KEY(obj.get("fpsPowerStep", fpsPowerStep));
    SERI_KEY(getMap(obj, "powerMap", powerMap));
    SERI_KEY(obj.get("daEnable", daEnable));
    SERI_KEY(getMap(obj, "daPowerMap", daPowerMap));
    SERI_KEY(getEnum(obj, "leakType", leakType));
    SERI_KEY(obj.get("moOnTime", moOnTime));
    SERI_KEY(obj.get("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamCO2::save(SeriObject& obj) const {
    SERI_KEY(obj.set("pwmEnable", pwmEnable));
    SERI_KEY(obj.set("preionEnable", preionEnable));
    SERI_KEY(obj.set("preionPw", preionPw));
    SERI_KEY(obj.set("preionFreq", preionFreq));
    SERI_KEY(obj.set("fpsEnable", fpsEnable));
    SERI_KEY(obj.set("fpsStartPower", fpsStartPower));
    SERI_KEY(obj.set("fpsPowerStep", fpsPowerStep));
    SERI_KEY(setMap(obj, "powerMap", powerMap));
    SERI_KEY(obj.set("daEnable", daEnable));
    SERI_KEY(setMap(obj, "daPowerMap", daPowerMap));
    SERI_KEY(setEnum(obj, "leakType", leakType));
    SERI_KEY(obj.set("moOnTime", moOnTime));
    SERI_KEY(obj.set("moOffTime", moOffTime));
    return 0;
}

bool LaserParamCO2::operator==(const LaserParamCO2& o) const {
    return pwmEnable == o.pwmEnable && preionEnable == o.preionEnable && preionPw == o.preionPw &&
           preionFreq == o.preionFreq && fpsEnable == o.fpsEnable && fpsStartPower == o.fpsStartPower &&
           fpsPowerStep == o.fpsPowerStep && powerMap == o.powerMap && daEnable == o.daEnable &&
           daPowerMap == o.daPowerMap && leakType == o.leakType && moOnTime == o.moOnTime &&
           moOffTime == o.moOffTime;
}

// ---- YAG --------------------------------------------------------------------------

SdkError LaserParamYAG::load(const SeriObject& obj) {
    SERI_KEY(obj.get("pwmEnable", pwmEnable));
    SERI_KEY(obj.get("pwmPulseInverse", pwmPulseInverse));
    SERI_KEY(obj.get("fpsEnable", fpsEnable));
    SERI_KEY(obj.get("fpsEndOpenPwm", fpsEndOpenPwm));
    SERI_KEY(obj.get("fpsTime", fpsTime));
    SERI_KEY(obj.get("daEnable", daEnable));
    SERI_KEY(getMap(obj, "daCurrentMap", daCurrentMap));
    SERI_KEY(getEnum(obj, "leakType", leakType));
    SERI_KEY(obj.get("moOnTime", moOnTime));
    SERI_KEY(obj.get("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamYAG::save(SeriObject& obj) const {
    SERI_KEY(obj.set("pwmEnable", pwmEnable));
    SERI_KEY(obj.set("pwmPulseInverse", pwmPulseInverse));
    SERI_KEY(obj.set("fpsEnable", fpsEnable));
    SERI_KEY(obj.set("fpsEndOpenPwm", fpsEndOpenPwm));
    SERI_KEY(obj.set("fpsTime", fpsTime));
    SERI_KEY(obj.set("daEnable", daEnable));
    SERI_KEY(setMap(obj, "daCurrentMap", daCurrentMap));
    SERI_KEY(setEnum(obj, "leakType", leakType));
    SERI_KEY(obj.set("moOnTime", moOnTime));
    SERI_KEY(obj.set("moOffTime", moOffTime));
    return 0;
}

bool LaserParamYAG::operator==(const LaserParamYAG& o) const {
    return pwmEnable == o.pwmEnable && pwmPulseInverse == o.pwmPulseInverse && fpsEnable == o.fpsEnable &&
           fpsEndOpenPwm == o.fpsEndOpenPwm && fpsTime == o.fpsTime && daEnable == o.daEnable &&
           daCurrentMap == o.daCurrentMap && leakType == o.leakType && moOnTime == o.moOnTime &&
           moOffTime == o.moOffTime;
}

// ---- UV ---------------------------------------------------------------------------

SdkError LaserParamUV::load(const SeriObject& obj) {
    SERI_KEY(obj.get("pwmEnable", pwmEnable));
    SERI_KEY(obj.get("pwmPulseInverse", pwmPulseInverse));
    SERI_KEY(obj.get("powerEnable", powerEnable));
    SERI_KEY(obj.get("fpsEnable", fpsEnable));
    SERI_KEY(obj.get("fpsEndOpenPwm", fpsEndOpenPwm));
    SERI_KEY(obj.get("fpsTime", fpsTime));
    SERI_KEY(obj.get("daEnable", daEnable));
    SERI_KEY(getMap(obj, "daCurrentMap", daCurrentMap));
    SERI_KEY(getEnum(obj, "leakType", leakType));
    SERI_KEY(obj.get("moOnTime", moOnTime));
    SERI_KEY(obj.get("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamUV::save(SeriObject& obj) const {
    SERI_KEY(obj.set("pwmEnable", pwmEnable));
    SERI_KEY(obj.set("pwmPulseInverse", pwmPulseInverse));
    SERI_KEY(obj.set("powerEnable", powerEnable));
    SERI_KEY(obj.set("fpsEnable", fpsEnable));
    SERI_KEY(obj.set("fpsEndOpenPwm", fpsEndOpenPwm));
    SERI_KEY(obj.set("fpsTime", fpsTime));
    SERI_KEY(obj.set("daEnable", daEnable));
    SERI_KEY(setMap(obj, "daCurrentMap", daCurrentMap));
    SERI_KEY(setEnum(obj, "leakType", leakType));
    SERI_KEY(obj.set("moOnTime", moOnTime));
    SERI_KEY(obj.set("moOffTime", moOffTime));
    return 0;
}

bool LaserParamUV::operator==(const LaserParamUV& o) const {
    return pwmEnable == o.pwmEnable && pwmPulseInverse == o.pwmPulseInverse && powerEnable == o.powerEnable &&
           fpsEnable == o.fpsEnable && fpsEndOpenPwm == o.fpsEndOpenPwm && fpsTime == o.fpsTime &&
           daEnable == o.daEnable && daCurrentMap == o.daCurrentMap && leakType == o.leakType &&
           moOnTime == o.moOnTime && moOffTime == o.moOffTime;
}

// ---- Fibre and MOPA ---------------------------------------------------------------

namespace {

template <class Block>
SdkError loadFiberBlock(const SeriObject& obj, Block& b) {
    SERI_KEY(getMap(obj, "powerMap", b.powerMap));
    SERI_KEY(getEnum(obj, "leakType", b.leakType));
    SERI_KEY(obj.get("moOnTime", b.moOnTime));
    SERI_KEY(obj.get("moOffTime", b.moOffTime));
    return 0;
}

template <class Block>
SdkError saveFiberBlock(SeriObject& obj, const Block& b) {
    SERI_KEY(setMap(obj, "powerMap", b.powerMap));
    SERI_KEY(setEnum(obj, "leakType", b.leakType));
    SERI_KEY(obj.set("moOnTime", b.moOnTime));
    SERI_KEY(obj.set("moOffTime", b.moOffTime));
    return 0;
}

template <class Block>
bool sameFiberBlock(const Block& a, const Block& b) {
    return a.powerMap == b.powerMap && a.leakType == b.leakType && a.moOnTime == b.moOnTime &&
           a.moOffTime == b.moOffTime;
}

}  // namespace

SdkError LaserParamFiber::load(const SeriObject& obj) { return loadFiberBlock(obj, *this); }
SdkError LaserParamFiber::save(SeriObject& obj) const { return saveFiberBlock(obj, *this); }
bool LaserParamFiber::operator==(const LaserParamFiber& o) const { return sameFiberBlock(*this, o); }

SdkError LaserParamMopa::load(const SeriObject& obj) { return loadFiberBlock(obj, *this); }
SdkError LaserParamMopa::save(SeriObject& obj) const { return saveFiberBlock(obj, *this); }
bool LaserParamMopa::operator==(const LaserParamMopa& o) const { return sameFiberBlock(*this, o); }

// ---- QCW --------------------------------------------------------------------------

SdkError LaserParamQCW::load(const SeriObject& obj) {
    SERI_KEY(obj.get("pwmEnable", pwmEnable));
    SERI_KEY(obj.get("daEnable", daEnable));
    SERI_KEY(getMap(obj, "daPowerMap", daPowerMap));
    SERI_KEY(obj.get("daDelay", daDelay));
    SERI_KEY(getEnum(obj, "daLeakType", daLeakType));
    SERI_KEY(obj.get("pwm2Enable", pwm2Enable));
    SERI_KEY(obj.get("da2Enable", da2Enable));
    SERI_KEY(getMap(obj, "da2PowerMap", da2PowerMap));
    SERI_KEY(getEnum(obj, "leakType", leakType));
    SERI_KEY(obj.get("moOnTime", moOnTime));
    SERI_KEY(obj.get("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamQCW::save(SeriObject& obj) const {
    SERI_KEY(obj.set("pwmEnable", pwmEnable));
    SERI_KEY(obj.set("daEnable", daEnable));
    SERI_KEY(setMap(obj, "daPowerMap", daPowerMap));
    SERI_KEY(obj.set("daDelay", daDelay));
    SERI_KEY(setEnum(obj, "daLeakType", daLeakType));
    SERI_KEY(obj.set("pwm2Enable", pwm2Enable));
    SERI_KEY(obj.set("da2Enable", da2Enable));
    SERI_KEY(setMap(obj, "da2PowerMap", da2PowerMap));
    SERI_KEY(setEnum(obj, "leakType", leakType));
    SERI_KEY(obj.set("moOnTime", moOnTime));
    SERI_KEY(obj.set("moOffTime", moOffTime));
    return 0;
}

bool LaserParamQCW::operator==(const LaserParamQCW& o) const {
    return pwmEnable == o.pwmEnable && daEnable == o.daEnable && daPowerMap == o.daPowerMap &&
           daDelay == o.daDelay && pwm2Enable == o.pwm2Enable && da2Enable == o.da2Enable &&
           da2PowerMap == o.da2PowerMap && daLeakType == o.daLeakType && leakType == o.leakType &&
           moOnTime == o.moOnTime && moOffTime == o.moOffTime;
}

// ---- Welding YAG ------------------------------------------------------------------

SdkError LaserParamWeldYAG::load(const SeriObject& obj) {
    SERI_KEY(obj.getStruct("laserEnable", laserEnable));
    SERI_KEY(obj.getContainer("vWaveSelGpo", vWaveSelGpo));
    return 0;
}

SdkError LaserParamWeldYAG::save(SeriObject& obj) const {
    SERI_KEY(obj.setStruct("laserEnable", laserEnable));
    SERI_KEY(obj.setContainer("vWaveSelGpo", vWaveSelGpo));
    return 0;
}

// ---- LaserParam -------------------------------------------------------------------

SdkError LaserParam::load(const SeriObject& obj) {
    SERI_KEY(getEnum(obj, "laserType", laserType));
    SERI_KEY(obj.getStruct("checkPar", checkPar));
    SERI_KEY(obj.getStruct("co2Par", co2Par));
    SERI_KEY(obj.getStruct("yagPar", yagPar));
    SERI_KEY(obj.getStruct("uvPar", uvPar));
    SERI_KEY(obj.getStruct("fiberPar", fiberPar));
    SERI_KEY(obj.getStruct("mopaPar", mopaPar));
    SERI_KEY(obj.getStruct("qcwPar", qcwPar));
    SERI_KEY(obj.getStruct("weldYagPar", weldYagPar));
    return 0;
}

SdkError LaserParam::save(SeriObject& obj) const {
    SERI_KEY(setEnum(obj, "laserType", laserType));
    SERI_KEY(obj.setStruct("checkPar", checkPar));
    SERI_KEY(obj.setStruct("co2Par", co2Par));
    SERI_KEY(obj.setStruct("yagPar", yagPar));
    SERI_KEY(obj.setStruct("uvPar", uvPar));
    SERI_KEY(obj.setStruct("fiberPar", fiberPar));
    SERI_KEY(obj.setStruct("mopaPar", mopaPar));
    SERI_KEY(obj.setStruct("qcwPar", qcwPar));
    SERI_KEY(obj.setStruct("weldYagPar", weldYagPar));
    return 0;
}

bool LaserParam::operator==(const LaserParam& o) const {
    return laserType == o.laserType && checkPar == o.checkPar && co2Par == o.co2Par && yagPar == o.yagPar &&
           uvPar == o.uvPar && fiberPar == o.fiberPar && mopaPar == o.mopaPar && qcwPar == o.qcwPar &&
           weldYagPar == o.weldYagPar;
}
