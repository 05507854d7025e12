// Extension-axis settings: the fixed configuration and motion profile of a motor axis
// that the board drives besides the galvo, and the list of a board's axes.
#pragma once

#include "param/seriObject.h"

#include <cstdint>

// Fixed configuration of one axis.
struct AxisSetting {
    int32_t axisId = 0;
    bool axisEnable = true;
    bool bRevRot = false;   // reverse the direction of rotation
    bool bRotAxis = false;  // rotary axis; linear otherwise
    int32_t pitchPulse = 10000;  // pulses per revolution of the drive
    float screwPitch = 10.0f;    // travel per revolution
    float maxRunSpeed = 320.0f;
    float maxStartSpeed = 100.0f;
    float maxAccSpeed = 255.0f;
    bool zeroEnable = false;  // home search on
    bool zeroRevert = false;
    int32_t zeroSignal = 0;
    float zeroStartSpeed = 2.0f;
    float zeroRunSpeed = 100.0f;
    float zeroAcc = 100.0f;
    float zeroOffset = 0.0f;
    float zeroPreciseRunSpeed = 10.0f;
    int32_t zeroOrder = 0;
    int32_t zeroTimeout = 100;
    bool limitEnable = false;
    float limitLeftPosition = -9999.0f;
    float limitRightPosition = 9999.0f;
    int32_t signalValidType = 0;
    int32_t leftLimitValidType = 0;
    int32_t rightLimitValidType = 0;
    float gearRatio = 1.0f;
    float gapCompensate = 0.0f;  // backlash

    AxisSetting() = default;
    AxisSetting(const AxisSetting&) = default;
    AxisSetting& operator=(const AxisSetting&) = default;
    AxisSetting(AxisSetting&&) = default;
    AxisSetting& operator=(AxisSetting&&) = default;

    virtual SdkError load(const SeriObject& obj);
    virtual SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    // Declared after load and save so that they keep the first two slots.
    virtual ~AxisSetting() = default;

    bool operator==(const AxisSetting& o) const;
    bool operator!=(const AxisSetting& o) const { return !(*this == o); }
};

// Motion profile of a move.
struct AxisRunData {
    float startSpeed = 2.0f;
    float runSpeed = 10.0f;
    float accSpeed = 10.0f;
    bool bPreciseZero = true;  // homing ends with the precise approach

    AxisRunData() = default;
    AxisRunData(const AxisRunData&) = default;
    AxisRunData& operator=(const AxisRunData&) = default;
    AxisRunData(AxisRunData&&) = default;
    AxisRunData& operator=(AxisRunData&&) = default;

    virtual SdkError load(const SeriObject& obj);
    virtual SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    virtual ~AxisRunData() = default;

    bool operator==(const AxisRunData& o) const;
    bool operator!=(const AxisRunData& o) const { return !(*this == o); }
};

// One extension axis.
struct ExtAxisPar {
    AxisSetting setting;
    AxisRunData runData;
    int32_t mvMode = 0;  // 1 homes the axis, other values move it by a pulse count; not stored

    ExtAxisPar() = default;
    ExtAxisPar(const ExtAxisPar&) = default;
    ExtAxisPar& operator=(const ExtAxisPar&) = default;
    ExtAxisPar(ExtAxisPar&&) = default;
    ExtAxisPar& operator=(ExtAxisPar&&) = default;

    virtual SdkError load(const SeriObject& obj);
    virtual SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    virtual ~ExtAxisPar() = default;

    bool operator==(const ExtAxisPar& o) const {
        return setting == o.setting && runData == o.runData && mvMode == o.mvMode;
    }
    bool operator!=(const ExtAxisPar& o) const { return !(*this == o); }
};

// Whether a move of the axis (homing: its search, with the precise pass when that is on) has
// speeds a card can be sent, each finite and positive; anything else would reach the card as
// 65,535 pulses/s, as 0 or as no ramp at all.
bool axisSpeedsUsable(const AxisSetting& setting, const AxisRunData& run, bool homing);

// The axes of a board, stored as {"params": [...]}; loading never shrinks the list.
class ExtAxisParArray : public ParamArray<ExtAxisPar> {
public:
    using ParamArray<ExtAxisPar>::ParamArray;
};
