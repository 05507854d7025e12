// Serialised forms of the laser source configuration and its per-kind blocks.
#include "param/laserParam.h"

// ---- LaserCheckParam --------------------------------------------------------------

template <class Io>
SdkError LaserCheckParam::fields(Io& io) {
    // Io decides whether this list reads or writes; load and save both run through it, so the keys
    // cannot drift apart. The other blocks with a fields template work the same way.
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.array("pinState", pinState));
    return 0;
}

// Entry i of pinState is matched with bit i of laserState, counted from the lowest. A negative
// entry ignores its pin, 0 expects the bit clear and a positive value expects it set. With entries
// 1, -1, 0 the state 001 (binary) is normal, while 101 is not, because bit 2 is set. If no entry
// is 0 or above, any state is normal. bEnable is not consulted here.
bool LaserCheckParam::isNormal(uint8_t laserState) const {
    for (size_t i = 0; i < pinState.size(); ++i) {
        if (pinState[i] < 0) continue;
        const bool bit = ((laserState >> i) & 1u) != 0;
        // Compared as booleans, so any positive entry means the same as 1.
        if (bit != (pinState[i] != 0)) return false;
    }
    return true;
}

SdkError LaserCheckParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError LaserCheckParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// ---- CO2 --------------------------------------------------------------------------

template <class Io>
SdkError LaserParamCO2::fields(Io& io) {
    SERI_KEY(io.value("pwmEnable", pwmEnable));
    SERI_KEY(io.value("preionEnable", preionEnable));
    SERI_KEY(io.value("preionPw", preionPw));
    SERI_KEY(io.value("preionFreq", preionFreq));
    SERI_KEY(io.value("fpsEnable", fpsEnable));
    SERI_KEY(io.value("fpsStartPower", fpsStartPower));
    SERI_KEY(io.value("fpsPowerStep", fpsPowerStep));
    // powerMap and daPowerMap are separate tables under separate keys, and both are stored
    // whichever of pwmEnable and daEnable is on.
    SERI_KEY(io.array("powerMap", powerMap));
    SERI_KEY(io.value("daEnable", daEnable));
    SERI_KEY(io.array("daPowerMap", daPowerMap));
    // Enumerations go through enumValue, not value, in this and the following blocks.
    SERI_KEY(io.enumValue("leakType", leakType));
    SERI_KEY(io.value("moOnTime", moOnTime));
    SERI_KEY(io.value("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamCO2::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError LaserParamCO2::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Covers every field in the list above and must grow with it. Settings of a switched-off feature
// count as well: two blocks that differ only in preionPw are unequal even with preionEnable off in
// both.
bool LaserParamCO2::operator==(const LaserParamCO2& o) const {
    return pwmEnable == o.pwmEnable && preionEnable == o.preionEnable && preionPw == o.preionPw &&
           preionFreq == o.preionFreq && fpsEnable == o.fpsEnable && fpsStartPower == o.fpsStartPower &&
           fpsPowerStep == o.fpsPowerStep && powerMap == o.powerMap && daEnable == o.daEnable &&
           daPowerMap == o.daPowerMap && leakType == o.leakType && moOnTime == o.moOnTime &&
           moOffTime == o.moOffTime;
}

// ---- YAG --------------------------------------------------------------------------

template <class Io>
SdkError LaserParamYAG::fields(Io& io) {
    // Several keys here also occur in the CO2 and UV blocks. They do not clash, because LaserParam
    // stores each block as a record under its own key.
    SERI_KEY(io.value("pwmEnable", pwmEnable));
    SERI_KEY(io.value("pwmPulseInverse", pwmPulseInverse));
    SERI_KEY(io.value("fpsEnable", fpsEnable));
    SERI_KEY(io.value("fpsEndOpenPwm", fpsEndOpenPwm));
    SERI_KEY(io.value("fpsTime", fpsTime));
    SERI_KEY(io.value("daEnable", daEnable));
    SERI_KEY(io.array("daCurrentMap", daCurrentMap));
    SERI_KEY(io.enumValue("leakType", leakType));
    SERI_KEY(io.value("moOnTime", moOnTime));
    SERI_KEY(io.value("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamYAG::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError LaserParamYAG::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// An exact comparison of all stored fields, so a changed daCurrentMap entry counts even while
// daEnable is off.
bool LaserParamYAG::operator==(const LaserParamYAG& o) const {
    return pwmEnable == o.pwmEnable && pwmPulseInverse == o.pwmPulseInverse && fpsEnable == o.fpsEnable &&
           fpsEndOpenPwm == o.fpsEndOpenPwm && fpsTime == o.fpsTime && daEnable == o.daEnable &&
           daCurrentMap == o.daCurrentMap && leakType == o.leakType && moOnTime == o.moOnTime &&
           moOffTime == o.moOffTime;
}

// ---- UV ---------------------------------------------------------------------------

template <class Io>
SdkError LaserParamUV::fields(Io& io) {
    SERI_KEY(io.value("pwmEnable", pwmEnable));
    SERI_KEY(io.value("pwmPulseInverse", pwmPulseInverse));
    // This is the one key the UV block has beyond those of the YAG block; the two lists are
    // otherwise alike but are kept separately, so a change to one does not reach the other.
    SERI_KEY(io.value("powerEnable", powerEnable));
    SERI_KEY(io.value("fpsEnable", fpsEnable));
    SERI_KEY(io.value("fpsEndOpenPwm", fpsEndOpenPwm));
    SERI_KEY(io.value("fpsTime", fpsTime));
    SERI_KEY(io.value("daEnable", daEnable));
    SERI_KEY(io.array("daCurrentMap", daCurrentMap));
    SERI_KEY(io.enumValue("leakType", leakType));
    SERI_KEY(io.value("moOnTime", moOnTime));
    SERI_KEY(io.value("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamUV::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError LaserParamUV::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

bool LaserParamUV::operator==(const LaserParamUV& o) const {
    // powerEnable has to be compared here too, as it is stored like the rest.
    return pwmEnable == o.pwmEnable && pwmPulseInverse == o.pwmPulseInverse && powerEnable == o.powerEnable &&
           fpsEnable == o.fpsEnable && fpsEndOpenPwm == o.fpsEndOpenPwm && fpsTime == o.fpsTime &&
           daEnable == o.daEnable && daCurrentMap == o.daCurrentMap && leakType == o.leakType &&
           moOnTime == o.moOnTime && moOffTime == o.moOffTime;
}

// ---- Fibre and MOPA ---------------------------------------------------------------

namespace {

// Block is const when saving: the writer only reads the fields.
template <class Io, class Block>
SdkError fiberBlockFields(Io& io, Block& b) {
    // Fibre and MOPA share this list, so a key added here appears in both and needs a field of the
    // same name in both types.
    SERI_KEY(io.array("powerMap", b.powerMap));
    SERI_KEY(io.enumValue("leakType", b.leakType));
    SERI_KEY(io.value("moOnTime", b.moOnTime));
    SERI_KEY(io.value("moOffTime", b.moOffTime));
    return 0;
}

// Both arguments must have the same type, so a fibre block cannot be compared with a MOPA block by
// mistake, although their fields have the same names.
template <class Block>
bool sameFiberBlock(const Block& a, const Block& b) {
    return a.powerMap == b.powerMap && a.leakType == b.leakType && a.moOnTime == b.moOnTime &&
           a.moOffTime == b.moOffTime;
}

}  // namespace

SdkError LaserParamFiber::load(const SeriObject& obj) {
    // The reader is built by hand because the key list is a free function here, not a member
    // template as in the other blocks.
    SeriReader io(obj);
    return fiberBlockFields(io, *this);
}

SdkError LaserParamFiber::save(SeriObject& obj) const {
    // In this const method *this is const, so Block is deduced as a const type and the shared list
    // cannot change the fields.
    SeriWriter io(obj);
    return fiberBlockFields(io, *this);
}

bool LaserParamFiber::operator==(const LaserParamFiber& o) const { return sameFiberBlock(*this, o); }

SdkError LaserParamMopa::load(const SeriObject& obj) {
    SeriReader io(obj);
    // Reads the same keys as the fibre block, but LaserParam hands over the record under
    // "mopaPar", so the two keep separate values.
    return fiberBlockFields(io, *this);
}

SdkError LaserParamMopa::save(SeriObject& obj) const {
    SeriWriter io(obj);
    return fiberBlockFields(io, *this);
}

bool LaserParamMopa::operator==(const LaserParamMopa& o) const { return sameFiberBlock(*this, o); }

// ---- QCW --------------------------------------------------------------------------

template <class Io>
SdkError LaserParamQCW::fields(Io& io) {
    SERI_KEY(io.value("pwmEnable", pwmEnable));
    SERI_KEY(io.value("daEnable", daEnable));
    SERI_KEY(io.array("daPowerMap", daPowerMap));
    SERI_KEY(io.value("daDelay", daDelay));
    // daLeakType and leakType are two independent settings with their own keys; swapping them
    // would still compile if their types agree, but would exchange the stored values.
    SERI_KEY(io.enumValue("daLeakType", daLeakType));
    SERI_KEY(io.value("pwm2Enable", pwm2Enable));
    SERI_KEY(io.value("da2Enable", da2Enable));
    // The second channel has its own switch and table, so its values never fall back to daPowerMap
    // here.
    SERI_KEY(io.array("da2PowerMap", da2PowerMap));
    SERI_KEY(io.enumValue("leakType", leakType));
    SERI_KEY(io.value("moOnTime", moOnTime));
    SERI_KEY(io.value("moOffTime", moOffTime));
    return 0;
}

SdkError LaserParamQCW::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError LaserParamQCW::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Compares both channels in full, whichever of them are enabled. The order differs from the key
// list, but each stored field is present.
bool LaserParamQCW::operator==(const LaserParamQCW& o) const {
    return pwmEnable == o.pwmEnable && daEnable == o.daEnable && daPowerMap == o.daPowerMap &&
           daDelay == o.daDelay && pwm2Enable == o.pwm2Enable && da2Enable == o.da2Enable &&
           da2PowerMap == o.da2PowerMap && daLeakType == o.daLeakType && leakType == o.leakType &&
           moOnTime == o.moOnTime && moOffTime == o.moOffTime;
}

// ---- Welding YAG ------------------------------------------------------------------

template <class Io>
SdkError LaserParamWeldYAG::fields(Io& io) {
    // laserEnable is stored as a nested record, unlike the plain enable switches of the other
    // blocks, while vWaveSelGpo is stored as a container.
    SERI_KEY(io.record("laserEnable", laserEnable));
    SERI_KEY(io.container("vWaveSelGpo", vWaveSelGpo));
    return 0;
}

SdkError LaserParamWeldYAG::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError LaserParamWeldYAG::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// ---- LaserParam -------------------------------------------------------------------

template <class Io>
SdkError LaserParam::fields(Io& io) {
    // laserType does not select which blocks follow: all of them are read and written each time,
    // so the settings of the other kinds survive a change of type and a save.
    SERI_KEY(io.enumValue("laserType", laserType));
    SERI_KEY(io.record("checkPar", checkPar));
    SERI_KEY(io.record("co2Par", co2Par));
    SERI_KEY(io.record("yagPar", yagPar));
    SERI_KEY(io.record("uvPar", uvPar));
    SERI_KEY(io.record("fiberPar", fiberPar));
    SERI_KEY(io.record("mopaPar", mopaPar));
    SERI_KEY(io.record("qcwPar", qcwPar));
    SERI_KEY(io.record("weldYagPar", weldYagPar));
    return 0;
}

SdkError LaserParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError LaserParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Blocks of kinds not in use are compared as well. Two configurations with the same laserType are
// unequal if, for example, only an unused qcwPar differs.
bool LaserParam::operator==(const LaserParam& o) const {
    return laserType == o.laserType && checkPar == o.checkPar && co2Par == o.co2Par && yagPar == o.yagPar &&
           uvPar == o.uvPar && fiberPar == o.fiberPar && mopaPar == o.mopaPar && qcwPar == o.qcwPar &&
           weldYagPar == o.weldYagPar;
}
