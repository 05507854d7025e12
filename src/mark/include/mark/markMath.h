// Checked conversion of computed motion figures (pulses, durations) into the integers that
// commands carry: a setting of 0 in a divisor gives infinity, which no integer holds, and
// converting it would be undefined.
#pragma once

#include <cmath>
#include <cstdint>

// The value truncated toward zero when it is finite and fits; false otherwise (out untouched).
inline bool truncateToInt32(double value, int32_t& out) {
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0) return false;
    out = int32_t(value);
    return true;
}
