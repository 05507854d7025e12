// The ports a card drives or reads by level: 0..31. Others (the pulse-only ports above) can be
// neither waited for nor filtered.
#pragma once

#include "param/boardParam.h"

#include <cstdint>

namespace markio {

constexpr int32_t kLastLevelPort = 31;

// An enabled input with a level port: one the card can wait for or filter.
inline bool isLevelInput(const GpiPar& gpi) { return gpi.bEnable && gpi.index >= 0 && gpi.index <= kLastLevelPort; }

}  // namespace markio
