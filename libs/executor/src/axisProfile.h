// The numbers both protocols derive from an extension-axis record for a pulse move: pulses per
// millimetre, the speed triple, the capped run speed, the ramp time and what the card is sent.
#pragma once

#include "param/axisParam.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

struct AxisProfile {
    static constexpr double kMaxRampSeconds = 0.255;  // longer ramps are sent as 255 ms
    static constexpr double kMax16 = 65535.0;

    double ppm = 0;  // pulses per millimetre
    double start = 0, run = 0, acc = 0;
    double runCapped = 0;  // min(maxRunSpeed, max(run, start))
    double t = 0;          // ramp time, s

    AxisProfile(const ExtAxisPar& a, bool homing) {
        const AxisSetting& s = a.setting;
        ppm = double(float(s.pitchPulse) / s.screwPitch);
        start = homing ? s.zeroStartSpeed : a.runData.startSpeed;
        run = homing ? s.zeroRunSpeed : a.runData.runSpeed;
        acc = homing ? s.zeroAcc : a.runData.accSpeed;
        runCapped = std::min(double(s.maxRunSpeed), std::max(run, start));
        t = (runCapped - start) / acc;
    }

    bool valid() const { return std::isfinite(ppm) && ppm > 0; }
    // A speed the card can be sent: finite and positive. Anything else would go out as 65,535
    // pulses/s, as 0 or as no ramp at all.
    static bool usableSpeed(double v) { return std::isfinite(v) && v > 0; }
    static bool speedsUsable(const ExtAxisPar& a, bool homing) { return axisSpeedsUsable(a.setting, a.runData, homing); }
    // A speed in pulses per second, held within 16 bits.
    static uint16_t speed16(double v) { return v > 0 ? uint16_t(std::min(v, kMax16)) : 0; }
    uint16_t startPulses() const { return speed16(start * ppm); }
    uint16_t runPulses() const { return speed16(runCapped * ppm); }
    // A run speed below the start speed gives a negative ramp: sent as none.
    static uint8_t rampByte(double t) {
        if (!(t > 0)) return 0;
        return t > kMaxRampSeconds ? 255 : uint8_t(t * 1000);
    }
    uint8_t rampByte() const { return rampByte(t); }
    // Pulses spent on the ramp, with the configured (uncapped) run speed.
    uint16_t rampDistance() const { return speed16(t * (start + run) * 0.5 * ppm); }
    // The pulses of a move by distance: a rotary axis turns by its gear ratio, and a negative
    // distance moves the other way by its size. False for a distance that is not finite.
    static bool distancePulses(const ExtAxisPar& a, double distance, bool& direction, double& pulses) {
        double d = distance;
        if (a.setting.bRotAxis && a.setting.gearRatio > 0) d *= a.setting.gearRatio;
        if (!std::isfinite(d)) return false;
        if (d < 0) direction = !direction;
        pulses = std::fabs(d);
        return true;
    }
    // Pulses of a home search: the run speed kept up for the search time.
    static int32_t searchPulses(const ExtAxisPar& a, double ppm) {
        const double v = double(float(float(a.setting.zeroTimeout) * a.setting.zeroRunSpeed)) * ppm;
        return std::isfinite(v) ? int32_t(std::clamp(v, -2147483648.0, 2147483647.0)) : 0;
    }
};
