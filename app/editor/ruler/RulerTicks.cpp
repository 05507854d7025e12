// Ruler tick and fixed-grid placement.
#include "RulerTicks.h"

#include <QtGlobal>

#include <cmath>
#include <cstdio>

namespace ruler {

// Must stay ascending: adaptiveTicks takes the first entry that leaves enough room for labels.
const std::array<double, 19> kIntervals = {0.1,  0.2,  0.5,  1,     2,     5,     10,    25,    50,    100,
                                           250,  500,  1000, 2500,  5000,  10000, 25000, 50000, 100000};

namespace {
// Below this the range has no extent to put ticks on.
constexpr double kDegenerateRange = 2e-6;
// A position this close to a multiple of the interval is a main tick.
constexpr double kOnInterval = 1e-6;
// Sub ticks closer than this (pixels) are merged into fewer parts.
constexpr double kMinSubTickPixels = 5;
}  // namespace

QString tickLabel(double value)
{
    // Accumulated steps leave tiny negatives at the origin.
    if (std::fabs(value) < 5e-7)
        value = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", value);
    return QString::fromLatin1(text);
}

// Picks the smallest interval whose pixel width exceeds the label space, then divides it. For 0 to
// 200 on 800 pixels with font height 12, a unit is 4 pixels and the space is 12 * 3 * 2 + 2 = 74;
// interval 10 gives 40, 25 gives 100, so main ticks are 25 apart and sub ticks 5.
Ticker adaptiveTicks(double start, double end, int lengthPx, int fontHeight)
{
    Ticker t;
    const double d = end - start;
    if (std::fabs(d) <= kDegenerateRange)
        return t;
    const double ppu = lengthPx / d;
    char digits[32];
    // The digit count of the range's extent stands in for the label length.
    const int n = std::snprintf(digits, sizeof digits, "%d", int(std::ceil(d)));
    const double labelSpace = fontHeight * n * 2 + 2;

    double l = 0;
    for (double candidate : kIntervals) {
        if (std::fabs(ppu) * candidate > labelSpace) {
            l = candidate;
            break;
        }
    }
    // Even the largest interval is too narrow for a label, so the bar stays without ticks.
    if (l == 0)
        return t;

    int parts = 5;
    if (std::fabs(ppu * l / 5) < kMinSubTickPixels) {
        parts = 2;
        if (std::fabs(ppu * l / 2) < kMinSubTickPixels)
            parts = 1;
    }
    const double w = l / parts;
    // Both bounds are multiples of the sub step. An ascending range is widened outwards, so ticks
    // also cover its edges; a descending one is swapped, so the loop still counts upwards.
    const double lower = (start < end ? std::floor(start / w) : std::ceil(end / w)) * w;
    const double upper = (start < end ? std::ceil(end / w) : std::floor(start / w)) * w;
    for (double v = lower; v <= upper; v += w) {
        // Accumulated error can leave v just above or just below a multiple, giving a remainder
        // near 0 or near l; both count as main ticks.
        const double r = std::fabs(std::fmod(v, l));
        if (r <= kOnInterval || std::fabs(r - l) <= kOnInterval)
            t.mainTicks.push_back({v, tickLabel(v)});
        else
            t.subTicks.push_back(v);
    }
    return t;
}

namespace {
Ticker gridLines(double from, double to, double interval)
{
    Ticker t;
    // A zero or negative step would never carry the loop past its end; the negated test also
    // catches NaN.
    if (!(interval > 0))
        return t;
    for (double v = from; v <= to; v += interval)
        t.mainTicks.push_back({v, QString()});
    return t;
}
}  // namespace

// Rounds outwards to whole intervals: -3 to 47 with interval 10 gives lines from -10 to 50.
Ticker fixedGridX(double start, double end, double interval)
{
    const double from = (start < end ? std::floor(start / interval) : std::ceil(end / interval)) * interval;
    const double to = (start < end ? std::ceil(end / interval) : std::floor(start / interval)) * interval;
    return gridLines(from, to, interval);
}

// Unlike the x version, the upper limit is the range's end itself: -3 to 47 with interval 10 stops
// at 40.
Ticker fixedGridY(double start, double end, double interval)
{
    const double from = (start < end ? std::floor(start / interval) : std::ceil(start / interval)) * interval;
    return gridLines(from, end, interval);
}

// Linear mapping, mirrored for vertical bars because pixels grow downwards. With 0 to 200 on 800
// pixels, 50 maps to 200 horizontally and 600 vertically. An empty range maps to the start of the
// bar, which is the bottom on a vertical one.
int barPixel(double value, double start, double end, int lengthPx, bool vertical)
{
    const double span = end - start;
    if (span == 0)
        return vertical ? lengthPx : 0;
    const int p = qRound(lengthPx * (value - start) / span);
    return vertical ? lengthPx - p : p;
}

}  // namespace ruler
