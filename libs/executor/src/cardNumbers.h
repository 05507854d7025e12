// Rounding and range checks of values on their way into the card's fixed-width fields, shared
// by both protocol generations.
#pragma once

#include <cmath>
#include <cstdint>

namespace cardnum {

// Rounds half away from zero, as the card's tools do.
inline double roundAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

inline bool fitsI32(double v) { return std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0; }
inline bool fitsU32(double v) { return std::isfinite(v) && v >= 0 && v <= 4294967295.0; }
inline bool fitsU16(double v) { return std::isfinite(v) && v >= 0 && v <= 65535; }

// Axis positions: the raw count the card reports at the origin, and a raw count as a signed
// position whose sign follows the axis's direction of turn.
constexpr uint32_t kAxisOrigin = 0x40000000;
inline int32_t axisPosition(uint32_t raw, bool reversed) {
    const int64_t diff = int64_t(raw) - kAxisOrigin;
    return int32_t(reversed ? diff : -diff);
}

}  // namespace cardnum
