// Cut lines and division steps of rotary split marking. The range is (left, top, width,
// height) in document coordinates with y up; direction 0 divides along X (vertical lines at x
// positions), 1 along Y (horizontal lines at y positions). Arithmetic in single precision.
#pragma once

#include <QRectF>

#include <vector>

namespace axismark {

// Most lines one range gets; a step that would give more is refused like a step of zero.
constexpr int kMaxCutLines = 100000;

// Lines every `step` from the range's start edge, never on an edge. A step of zero or less (or
// one so small that the range would get more than kMaxCutLines lines) gives no lines and false.
bool cutLinePositions(int direction, float step, const QRectF& range, std::vector<float>& out);

// Segment widths in marking order (X from the left, Y from the top) for the cuts strictly
// inside the range; equal cuts count once; no cut inside gives no steps.
void divisionSteps(int direction, std::vector<float> cuts, const QRectF& range, std::vector<float>& steps);

}  // namespace axismark
