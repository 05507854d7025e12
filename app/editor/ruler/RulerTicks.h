// Tick placement of the rulers and the fixed grid, apart from any widget: the main interval is
// the first of a fixed list whose labels do not collide at the current pixel density, split into
// 5, 2 or 1 parts so that sub ticks stay at least 5 pixels apart.
#pragma once

#include "Ticker.h"

#include <array>

namespace ruler {

// 0.1 to 100000 mm; 25 rather than 20 after 10, then 1, 2.5, 5 per decade.
extern const std::array<double, 19> kIntervals;

// Ticks over the visible range start..end drawn along lengthPx pixels with labels of the given
// font height. A degenerate range, or one too dense for the largest interval, gives none.
Ticker adaptiveTicks(double start, double end, int lengthPx, int fontHeight);

// Grid lines every interval millimetres (main ticks without labels). The x axis reaches one
// interval past its far edge; the y axis stops at the last multiple at or below its end.
Ticker fixedGridX(double start, double end, double interval);
Ticker fixedGridY(double start, double end, double interval);

// Pixel along a bar of length lengthPx for a scene coordinate; vertical bars count from the
// bottom, since the canvas's y axis points up.
int barPixel(double value, double start, double end, int lengthPx, bool vertical);

// The label of a main tick: one decimal, never "-0.0".
QString tickLabel(double value);

}  // namespace ruler
