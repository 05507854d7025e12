// Storage of pens and their sub-records.
#include "param/penParam.h"

#include "utils/stringUtils.h"

#include <cstring>
#include <string>

SdkError PulsePointParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.get("pulsePerPoint", pulsePerPoint));
    return 0;
}

SdkError PulsePointParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.set("pulsePerPoint", pulsePerPoint));
    return 0;
}

SdkError StepMarkParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.get("stepDelay", stepDelay));
    SERI_KEY(obj.get("stepLen", stepLen));
    return 0;
}

SdkError StepMarkParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.set("stepDelay", stepDelay));
    SERI_KEY(obj.set("stepLen", stepLen));
    return 0;
}

SdkError OptimizeFocusParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.get("startLen", startLen));
    SERI_KEY(obj.get("endLen", endLen));
    SERI_KEY(obj.get("interrupAngle", interrupAngle));
    return 0;
}

SdkError OptimizeFocusParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.set("startLen", startLen));
    SERI_KEY(obj.set("endLen", endLen));
    SERI_KEY(obj.set("interrupAngle", interrupAngle));
    return 0;
}

void PenParam::setName(const std::string& text) {
    utils::strncpy(penName, text.c_str(), kNameSize);
}

SdkError PenParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("penId", penId));
    {
        std::string name;
        SdkError e = obj.get("penName", name);
        if (e == 0) setName(name);
        SERI_KEY(e);
    }
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.get("markCount", markCount));
    SERI_KEY(obj.get("runSpeed", runSpeed));
    SERI_KEY(obj.get("laserPower", laserPower));
    SERI_KEY(obj.get("effectWaitTime", effectWaitTime));
    SERI_KEY(obj.get("current", current));
    SERI_KEY(obj.get("laserFreq", laserFreq));
    SERI_KEY(obj.get("pulseWidth", pulseWidth));
    SERI_KEY(obj.get("mopaPulse", mopaPulse));
    SERI_KEY(obj.get("openDelay", openDelay));
    SERI_KEY(obj.get("shutDelay", shutDelay));
    SERI_KEY(obj.get("endDelay", endDelay));
    SERI_KEY(obj.get("cornerDelay", cornerDelay));
    SERI_KEY(obj.get("bChangeCornerDelay", bChangeCornerDelay));
    SERI_KEY(obj.get("pointTime", pointTime));
    SERI_KEY(obj.get("openBehind", openBehind));
    SERI_KEY(obj.get("jumpSpeed", jumpSpeed));
    SERI_KEY(obj.get("jumpMinDelay", jumpMinDelay));
    SERI_KEY(obj.get("jumpMaxDelay", jumpMaxDelay));
    SERI_KEY(obj.get("jumpMaxDist", jumpMaxDist));
    SERI_KEY(obj.getStruct("pulsePoint", pulsePoint));
    SERI_KEY(obj.getStruct("stepMark", stepMark));
    SERI_KEY(obj.getStruct("wobble", wobble));
    SERI_KEY(obj.getStruct("optFocus", optFocus));
    SERI_KEY(obj.getStruct("extParam", extParam));
    return 0;
}

SdkError PenParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("penId", penId));
    // The field is always terminated, but bound the scan anyway.
    SERI_KEY(obj.set("penName", std::string(penName, strnlen(penName, kNameSize))));
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.set("markCount", markCount));
    SERI_KEY(obj.set("runSpeed", runSpeed));
    SERI_KEY(obj.set("laserPower", laserPower));
    SERI_KEY(obj.set("effectWaitTime", effectWaitTime));
    SERI_KEY(obj.set("current", current));
    SERI_KEY(obj.set("laserFreq", laserFreq));
    SERI_KEY(obj.set("pulseWidth", pulseWidth));
    SERI_KEY(obj.set("mopaPulse", mopaPulse));
    SERI_KEY(obj.set("openDelay", openDelay));
    SERI_KEY(obj.set("shutDelay", shutDelay));
    SERI_KEY(obj.set("endDelay", endDelay));
    SERI_KEY(obj.set("cornerDelay", cornerDelay));
    SERI_KEY(obj.set("bChangeCornerDelay", bChangeCornerDelay));
    SERI_KEY(obj.set("pointTime", pointTime));
    SERI_KEY(obj.set("openBehind", openBehind));
    SERI_KEY(obj.set("jumpSpeed", jumpSpeed));
    SERI_KEY(obj.set("jumpMinDelay", jumpMinDelay));
    SERI_KEY(obj.set("jumpMaxDelay", jumpMaxDelay));
    SERI_KEY(obj.set("jumpMaxDist", jumpMaxDist));
    SERI_KEY(obj.setStruct("pulsePoint", pulsePoint));
    SERI_KEY(obj.setStruct("stepMark", stepMark));
    SERI_KEY(obj.setStruct("wobble", wobble));
    SERI_KEY(obj.setStruct("optFocus", optFocus));
    SERI_KEY(obj.setStruct("extParam", extParam));
    return 0;
}

PenArray::PenArray(size_t count) : ParamArray<PenParam>(count) {
    for (size_t i = 0; i < count; ++i) (*this)[i].penId = static_cast<int32_t>(i);
}
