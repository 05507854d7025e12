// The timing rules of the markers. Times are computed in double and limited before they become
// integers: a long jump at a crawl would not fit an int.
#include "mark/marker/motionTiming.h"

#include "utils/geometryImpl.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace motiontiming {

namespace {

double distance(const PointF2d& a, const PointF2d& b) { return utils::_impl::distance(b.x - a.x, b.y - a.y); }

// A speed of 0 or less, infinite or without a value gives no time: such a move crawls.
double usableSpeed(double speed) { return speed > 0 && std::isfinite(speed) ? speed : kCrawlSpeed; }

// Truncated toward zero and held within [INT_MIN, limit]; NaN (a point without a place) takes
// the limit.
int limitedTime(double us, int limit) {
    if (!(us < double(limit))) return limit;
    if (us <= double(INT_MIN)) return INT_MIN;
    return int(us);
}

}  // namespace

int segmentTime(const PenParam& pen, double speed, const PointF2d& from, const PointF2d& to) {
    const double us = pen.stepMark.bEnable ? double(pen.stepMark.stepDelay)
                                           : distance(from, to) * 1000000.0 / usableSpeed(speed);
    const int t = limitedTime(us, kCommandTimeLimit);
    return t < 2 ? 1 : t;
}

void jumpTime(const PenParam& pen, double speed, const PointF2d& from, const PointF2d& to, bool limit, int& duration,
              int& delay) {
    const double d = distance(from, to);
    const int t = limitedTime(d * 1000000.0 / usableSpeed(speed), limit ? kCommandTimeLimit : INT_MAX);
    duration = t < 2 ? 1 : t;
    double ramp = 0;
    if (d > double(pen.jumpMaxDist)) ramp = pen.jumpMaxDelay;
    else if (pen.jumpMaxDist == 0.0f) ramp = pen.jumpMinDelay;  // a jump of length 0 with no ramp at all
    else ramp = pen.jumpMinDelay + d * (double(pen.jumpMaxDelay) - pen.jumpMinDelay) / double(pen.jumpMaxDist);
    delay = limitedTime(ramp, limit ? kCommandTimeLimit : INT_MAX);
}

// Held at what a command holds: a neighbour without a place (NaN) gives no angle, and the delay
// is added to the segment's duration.
int cornerDelay(const PenParam& pen, const PointF2d& a, const PointF2d& b, const PointF2d& c) {
    if (!pen.bChangeCornerDelay) return std::min(pen.cornerDelay, kCommandTimeLimit);
    const double theta = utils::_impl::radianOf3Point(a.x, a.y, b.x, b.y, c.x, c.y);
    return limitedTime((1.0 - std::cos(utils::_impl::kPi - theta)) * pen.cornerDelay + 0.5, kCommandTimeLimit);
}

}  // namespace motiontiming
