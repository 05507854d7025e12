// Pens: one set of laser process parameters with its dot, step, wobble and focus settings,
// the extension record of the layer that owns the pen, and the pen list.
#pragma once

#include "param/extParam.h"
#include "param/seriObject.h"
#include "param/wobbleParam.h"

#include <cstddef>
#include <cstdint>

// Dot marking of vectors.
struct PulsePointParam {
    bool bEnable = false;
    uint32_t pulsePerPoint = 10;  // laser pulses per dot

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Step marking.
struct StepMarkParam {
    bool bEnable = false;
    uint32_t stepDelay = 100;
    float stepLen = 0.02f;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Focus optimisation at the ends of a path.
struct OptimizeFocusParam {
    bool bEnable = false;
    float startLen = 0.5f;
    float endLen = 0.5f;
    float interrupAngle = 0.0f;  // break angle

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// One pen. A value: copying clones the extension record.
struct PenParam {
    static constexpr size_t kNameSize = 32;  // fixed field; at most 31 bytes of text

    int32_t penId = 0;
    char penName[kNameSize] = "Default";
    bool bEnable = true;
    int32_t markCount = 1;
    float runSpeed = 2000.0f;      // mm/s
    int32_t laserPower = 60;       // percent
    int32_t effectWaitTime = 20;
    float current = 1.0f;          // A
    float laserFreq = 30.0f;       // kHz
    float pulseWidth = 25.0f;
    int32_t mopaPulse = 10;
    int32_t openDelay = 0;         // microseconds
    int32_t shutDelay = 100;
    int32_t endDelay = 50;
    int32_t cornerDelay = 80;
    bool bChangeCornerDelay = true;
    int32_t pointTime = 100;
    int32_t openBehind = 0;
    float jumpSpeed = 4000.0f;
    int32_t jumpMinDelay = 100;
    int32_t jumpMaxDelay = 500;
    float jumpMaxDist = 20.0f;     // distance at which the maximum jump delay is reached
    PulsePointParam pulsePoint;
    StepMarkParam stepMark;
    WobbleParam wobble;
    OptimizeFocusParam optFocus;
    ExtParamProxy extParam;

    // Copies text into penName, cut to 31 bytes and always terminated.
    void setName(const std::string& text);

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// The pen list, stored as {"params": [...]}. A list is reloaded into its existing pens, so
// the extension record each pen holds survives a reload.
class PenArray : public ParamArray<PenParam> {
public:
    using ParamArray<PenParam>::ParamArray;
    PenArray() = default;
    // count default pens, each numbered by its position.
    explicit PenArray(size_t count);
};
