// Controller time of what a marker sends: how long a marked segment or a jump takes at a speed,
// the delay after a jump and the delay at a corner of a polyline. Durations and delays are µs of
// controller time; one command carries at most kCommandTimeLimit of each.
#pragma once

#include "param/penParam.h"
#include "param/shapePath.h"

namespace motiontiming {

constexpr int kCommandTimeLimit = 65535;
// A speed of 0 or less stands for this one (mm/s): a crawl, not a division by zero.
constexpr double kCrawlSpeed = 0.01;

// A marked segment at the speed (mm/s): the pen's step delay when it marks in steps, else the
// length over the speed; within 1..kCommandTimeLimit.
int segmentTime(const PenParam& pen, double speed, const PointF2d& from, const PointF2d& to);

// A jump at the speed: its duration (at least 1; at most kCommandTimeLimit when limited) and
// the delay after it, which ramps from the pen's jumpMinDelay at length 0 to jumpMaxDelay at
// jumpMaxDist and stays there beyond (at most kCommandTimeLimit when limited).
void jumpTime(const PenParam& pen, double speed, const PointF2d& from, const PointF2d& to, bool limit, int& duration,
              int& delay);

// The delay after the segment a-b when the polyline goes on to c: the pen's corner delay, or,
// when the pen scales it by the angle, 0 for a straight pass, the corner delay for a right
// angle and twice that for a reversal.
int cornerDelay(const PenParam& pen, const PointF2d& a, const PointF2d& b, const PointF2d& c);

}  // namespace motiontiming
