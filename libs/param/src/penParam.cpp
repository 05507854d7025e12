// Storage of pens and their sub-records.
#include "param/penParam.h"

#include "utils/stringUtils.h"

#include <cstring>
#include <string>

// Moves pens and their nested settings to and from keyed objects, and numbers the pens of a new
// array. As in the control records, a fields template lists the keys once for both directions. The
// pen's own list takes in the nested records and passes its fixed-size name through a pair of
// conversion functions, because that member is a character array and not a string.
template <class Io>
SdkError PulsePointParam::fields(Io& io) {
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("pulsePerPoint", pulsePerPoint));
    return 0;
}

SdkError PulsePointParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError PulsePointParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError StepMarkParam::fields(Io& io) {
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("stepDelay", stepDelay));
    SERI_KEY(io.value("stepLen", stepLen));
    return 0;
}

SdkError StepMarkParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError StepMarkParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError OptimizeFocusParam::fields(Io& io) {
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("startLen", startLen));
    SERI_KEY(io.value("endLen", endLen));
    SERI_KEY(io.value("interrupAngle", interrupAngle));
    return 0;
}

SdkError OptimizeFocusParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError OptimizeFocusParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// The bound passed on is the size of the whole array, so a longer text cannot run past penName;
// readName uses the same bound, which keeps names set in code and names loaded from a record under
// one limit.
void PenParam::setName(const std::string& text) {
    utils::strncpy(penName, text.c_str(), kNameSize);
}

namespace {

using PenName = char[PenParam::kNameSize];

// Reads into a string first, so a failed read leaves the name as it was. The parameter is a
// reference to an array of exactly kNameSize characters, so a shorter buffer does not compile.
SdkError readName(const SeriObject& obj, const char* key, PenName& name) {
    std::string text;
    SdkError e = obj.get(key, text);
    if (e == 0) utils::strncpy(name, text.c_str(), PenParam::kNameSize);
    return e;
}

SdkError writeName(SeriObject& obj, const char* key, const PenName& name) {
    // The field is always terminated, but bound the scan anyway.
    return obj.set(key, std::string(name, strnlen(name, PenParam::kNameSize)));
}

}  // namespace

template <class Io>
SdkError PenParam::fields(Io& io) {
    SERI_KEY(io.value("penId", penId));
    // io.custom takes both functions, one for each direction; their parameter types must keep
    // matching the type of penName.
    SERI_KEY(io.custom("penName", penName, readName, writeName));
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("markCount", markCount));
    SERI_KEY(io.value("runSpeed", runSpeed));
    SERI_KEY(io.value("laserPower", laserPower));
    SERI_KEY(io.value("effectWaitTime", effectWaitTime));
    SERI_KEY(io.value("current", current));
    SERI_KEY(io.value("laserFreq", laserFreq));
    SERI_KEY(io.value("pulseWidth", pulseWidth));
    SERI_KEY(io.value("mopaPulse", mopaPulse));
    SERI_KEY(io.value("openDelay", openDelay));
    SERI_KEY(io.value("shutDelay", shutDelay));
    SERI_KEY(io.value("endDelay", endDelay));
    SERI_KEY(io.value("cornerDelay", cornerDelay));
    SERI_KEY(io.value("bChangeCornerDelay", bChangeCornerDelay));
    SERI_KEY(io.value("pointTime", pointTime));
    SERI_KEY(io.value("openBehind", openBehind));
    SERI_KEY(io.value("jumpSpeed", jumpSpeed));
    SERI_KEY(io.value("jumpMinDelay", jumpMinDelay));
    SERI_KEY(io.value("jumpMaxDelay", jumpMaxDelay));
    SERI_KEY(io.value("jumpMaxDist", jumpMaxDist));
    // The nested records sit under keys of their own, so "bEnable" inside "pulsePoint" or
    // "stepMark" does not clash with the pen's "bEnable" above.
    SERI_KEY(io.record("pulsePoint", pulsePoint));
    SERI_KEY(io.record("stepMark", stepMark));
    SERI_KEY(io.record("wobble", wobble));
    SERI_KEY(io.record("optFocus", optFocus));
    SERI_KEY(io.record("extParam", extParam));
    return 0;
}

SdkError PenParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError PenParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Gives each pen its index as id, so an array of 3 holds ids 0, 1 and 2. Loading a pen later takes
// the id from the record, which need not equal the position.
PenArray::PenArray(size_t count) : ParamArray<PenParam>(count) {
    for (size_t i = 0; i < count; ++i) (*this)[i].penId = static_cast<int32_t>(i);
}
