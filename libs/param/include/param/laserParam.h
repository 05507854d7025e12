// Laser source configuration of a controller board: the laser kind, the alarm inputs to
// check, and one block of drive settings per laser kind (all kept, one applies).
#pragma once

#include "param/boardParam.h"
#include "param/seriObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Laser kind; selects the block of LaserParam that applies. Value 5 is a further kind
// whose power is sent as an SPI setting and has no block of its own.
enum LaserType : int32_t {
    kLaserCO2 = 0,
    kLaserYAG = 1,
    kLaserFiber = 2,
    kLaserMopa = 3,
    kLaserUV = 4,
    kLaserQCW = 6,
};

// Light-leakage handling.
enum LeakType : int32_t {
    kNoneLeak = 0,
    kLaserLeak = 1,
    kOnceLeak = 2,
};

// A power (or current) map: entry i is the output for a set power of 10*i percent; the
// command generation interpolates between neighbours.
constexpr size_t kPowerMapPoints = 11;
using PowerMap = std::array<float, kPowerMapPoints>;
constexpr PowerMap kIdentityPowerMap{0.f, 10.f, 20.f, 30.f, 40.f, 50.f, 60.f, 70.f, 80.f, 90.f, 100.f};

constexpr size_t kLaserAlarmPins = 6;

// Expected states of the laser's alarm inputs.
struct LaserCheckParam {
    bool bEnable = false;
    // Per input: negative ignores it, 0 expects its state bit clear, other values set.
    std::array<int8_t, kLaserAlarmPins> pinState{-1, -1, -1, -1, -1, -1};

    // Whether every tested input of the laser-state bits (bit i for input i) is at its
    // expected state.
    bool isNormal(uint8_t laserState) const;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const LaserCheckParam& o) const { return bEnable == o.bEnable && pinState == o.pinState; }
    bool operator!=(const LaserCheckParam& o) const { return !(*this == o); }
};

struct LaserParamCO2 {
    bool pwmEnable = true;
    bool preionEnable = false;  // tickle pulses
    int32_t preionPw = 1;
    float preionFreq = 5.0f;
    bool fpsEnable = false;  // first-pulse suppression
    float fpsStartPower = 1.0f;
    float fpsPowerStep = 1.0f;
    PowerMap powerMap = kIdentityPowerMap;
    bool daEnable = false;
    PowerMap daPowerMap = kIdentityPowerMap;
    LeakType leakType = kNoneLeak;
    int32_t moOnTime = 0;
    int32_t moOffTime = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const LaserParamCO2& o) const;
    bool operator!=(const LaserParamCO2& o) const { return !(*this == o); }
};

struct LaserParamYAG {
    bool pwmEnable = false;
    bool pwmPulseInverse = false;
    bool fpsEnable = false;
    bool fpsEndOpenPwm = false;
    int32_t fpsTime = 10;
    bool daEnable = false;
    PowerMap daCurrentMap = kIdentityPowerMap;
    LeakType leakType = kNoneLeak;
    int32_t moOnTime = 8000;
    int32_t moOffTime = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const LaserParamYAG& o) const;
    bool operator!=(const LaserParamYAG& o) const { return !(*this == o); }
};

struct LaserParamUV {
    bool pwmEnable = true;
    bool pwmPulseInverse = false;
    bool powerEnable = false;
    bool fpsEnable = false;
    bool fpsEndOpenPwm = false;
    int32_t fpsTime = 10;
    bool daEnable = false;
    PowerMap daCurrentMap = kIdentityPowerMap;
    LeakType leakType = kNoneLeak;
    int32_t moOnTime = 0;
    int32_t moOffTime = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const LaserParamUV& o) const;
    bool operator!=(const LaserParamUV& o) const { return !(*this == o); }
};

// Fibre and MOPA fibre share their members but stay distinct types.
struct LaserParamFiber {
    PowerMap powerMap = kIdentityPowerMap;
    LeakType leakType = kNoneLeak;
    int32_t moOnTime = 8000;
    int32_t moOffTime = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    bool operator==(const LaserParamFiber& o) const;
    bool operator!=(const LaserParamFiber& o) const { return !(*this == o); }
};

struct LaserParamMopa {
    PowerMap powerMap = kIdentityPowerMap;
    LeakType leakType = kNoneLeak;
    int32_t moOnTime = 8000;
    int32_t moOffTime = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    bool operator==(const LaserParamMopa& o) const;
    bool operator!=(const LaserParamMopa& o) const { return !(*this == o); }
};

// The file keeps daLeakType right after daDelay, ahead of the second output.
struct LaserParamQCW {
    bool pwmEnable = false;
    bool daEnable = false;
    PowerMap daPowerMap = kIdentityPowerMap;
    float daDelay = 100.0f;
    bool pwm2Enable = false;
    bool da2Enable = false;
    PowerMap da2PowerMap = kIdentityPowerMap;
    LeakType daLeakType = kNoneLeak;
    LeakType leakType = kNoneLeak;
    int32_t moOnTime = 0;
    int32_t moOffTime = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const LaserParamQCW& o) const;
    bool operator!=(const LaserParamQCW& o) const { return !(*this == o); }
};

struct LaserParamWeldYAG {
    GpoPar laserEnable;                // output that enables the laser
    std::vector<GpoPar> vWaveSelGpo;  // outputs that select the waveform

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const LaserParamWeldYAG& o) const {
        return laserEnable == o.laserEnable && vWaveSelGpo == o.vWaveSelGpo;
    }
    bool operator!=(const LaserParamWeldYAG& o) const { return !(*this == o); }
};

struct LaserParam {
    LaserType laserType = kLaserFiber;
    LaserCheckParam checkPar;
    LaserParamCO2 co2Par;
    LaserParamYAG yagPar;
    LaserParamUV uvPar;
    LaserParamFiber fiberPar;
    LaserParamMopa mopaPar;
    LaserParamQCW qcwPar;
    LaserParamWeldYAG weldYagPar;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const LaserParam& o) const;
    bool operator!=(const LaserParam& o) const { return !(*this == o); }
};
