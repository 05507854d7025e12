// The smoothing level: one value for the whole process, read by importers on any thread.
#include "shape/canvas2d.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<uint8_t> g_smoothLevel{Canvas2d::kDefaultSmoothLevel};

constexpr int kPointsAtLevel0 = 32;

}  // namespace

uint8_t Canvas2d::getSmoothLevel() { return g_smoothLevel.load(); }

void Canvas2d::setSmoothLevel(uint8_t level) { g_smoothLevel = std::min(level, kMaxSmoothLevel); }

int Canvas2d::getPointPerCircleFromSmoothLevel(uint8_t level) {
    return kPointsAtLevel0 << std::min(level, kMaxSmoothLevel);
}
