// Keeps the current document's curves in step with the drawing smoothing level: made before
// the parameter set changes, it notes the level; at its end, when the level has changed, every
// shape of the current document with a marking path is marked so that its next path
// generation follows the new level.
#pragma once

#include "utils/nonCopyable.h"

#include <cstdint>

class SmoothLevelGuard : utils::NonCopyable {
public:
    // owner is the object that made the guard; without one the guard refreshes nothing.
    explicit SmoothLevelGuard(const void* owner);
    ~SmoothLevelGuard();

    const void* const owner;
    const uint8_t savedLevel;
};
