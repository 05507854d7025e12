// Laser power (percent) for each of the 256 grey levels of a picture dot; the markers index
// it with 255 minus the grey level, so index 0 is white and 255 black.
#pragma once

#include "param/seriObject.h"

#include <array>
#include <cstdint>

struct PointPowerMap {
    std::array<float, 256> power;

    // A straight ramp: 0 % for index 0 up to 100 % for index 255.
    PointPowerMap() {
        for (size_t i = 0; i < power.size(); ++i) power[i] = float(100.0 * double(i) / 255.0);
    }
    float& operator[](size_t i) { return power[i & 0xff]; }
    float operator[](size_t i) const { return power[i & 0xff]; }
    bool operator==(const PointPowerMap& o) const { return power == o.power; }

    // Stored as an array of 256 numbers; the map is kept when the array is not complete.
    SdkError load(const SeriObject& obj) {
        float values[256];
        const SdkError e = obj.getArray("power", values);
        if (e) return e;
        for (size_t i = 0; i < 256; ++i) power[i] = values[i];
        return 0;
    }
    SdkError save(SeriObject& obj) const { return obj.setArray("power", power.data(), power.size()); }
};
