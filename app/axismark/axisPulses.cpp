/*
 * Converts distances and angles of an axis move into signed pulse counts. The two move functions
 * compute a float count, pass it through truncatedPulses() and apply the reverse sign last; an
 * empty result means a zero divisor or a count refused as too large. jogPulses() converts directly
 * and returns a plain int.
 */
#include "axisPulses.h"

#include <cmath>

namespace axismark {

namespace {

// Truncation of a single-precision count; counts beyond the integer range have no value.
std::optional<int> truncatedPulses(float count)
{
    // Converting a float outside the int range is undefined in C++, so such counts stop here, as
    // do NaN and infinity. The limit is the largest float below 2^31 and holds for both signs, so
    // the callers can negate the result without overflow.
    if (!std::isfinite(count) || std::fabs(count) >= 2147483520.0f)
        return std::nullopt;
    return static_cast<int>(count);
}

}  // namespace

int jogPulses(int pulsesPerRev, float degrees, bool left)
{
    const float product = static_cast<float>(pulsesPerRev) * degrees;
    // 10000 pulses and 10 degrees to the left: 100000 / -360 = -277.8, cut to -277.
    return static_cast<int>(left ? product / -360.0f : product / 360.0f);
}

std::optional<int> testMovePulses(int unit, int distance, int pulsesPerRev, float screwPitch, float gearRatio,
                                  bool reverse)
{
    const float d = static_cast<float>(distance);
    const float pulses = static_cast<float>(pulsesPerRev);
    float count = 0.0f;
    if (unit == 1) {
        count = d;
    } else if (unit == 0) {
        if (screwPitch == 0.0f)
            return std::nullopt;
        count = d * pulses / screwPitch * gearRatio;
    } else {
        // 45 degrees at 12800 pulses and a ratio of 3: 45 * 12800 / 360 * 3 = 4800.
        count = d * pulses / 360.0f * gearRatio;
    }
    std::optional<int> result = truncatedPulses(count);
    if (result && reverse)
        *result = -*result;
    return result;
}

std::optional<int> manualJogPulses(float distance, int pulsesPerRev, float screwPitch, bool circumference,
                                   float diameter, bool reverse)
{
    float count = 0.0f;
    if (circumference) {
        if (pulsesPerRev == 0 || diameter == 0.0f)
            return std::nullopt;
        // Diameter 20 and 10000 pulses give about 0.0062832 mm per pulse, so a distance of 10 mm
        // makes 1591.5, cut to 1591.
        const float perPulse = static_cast<float>(diameter * 3.141592653589793 / pulsesPerRev);
        count = distance / perPulse;
    } else {
        if (screwPitch == 0.0f)
            return std::nullopt;
        count = distance * static_cast<float>(pulsesPerRev) / screwPitch;
    }
    std::optional<int> result = truncatedPulses(count);
    if (result && reverse)
        *result = -*result;
    return result;
}

}  // namespace axismark
