// Wobble path generation: turns a marking path into the path of a laser spot that runs
// small loops (circle, ellipse, figure eight) or a sine wave along it.
#pragma once

#include "param/shapePath.h"
#include "param/wobbleParam.h"
#include "utils/sdkError.h"

#include <cstdint>
#include <vector>

class WobblePathProc {
public:
    // Upper bound of the points one call may add: beyond it a call fails with
    // err::kNoMemory instead of allocating without bound.
    static constexpr uint64_t kMaxPoints = uint64_t(1) << 24;

    WobblePathProc() = default;

    void setWobblePar(WobbleParam par) { m_par = par; }

    // Appends the wobble path of in to out (every point with gray 0). Returns 0 also when
    // nothing is made (wobble off, space below 0.001, empty input); err::kIllegalParam for
    // a non-finite coordinate or setting, err::kNoMemory when the path would need more than
    // kMaxPoints points. out is unchanged on failure.
    SdkError doWobble(const std::vector<MPointF2d>& in, std::vector<MPointF2d>& out) const;
    SdkError doWobble(const std::vector<PointF2d>& in, std::vector<PointF2d>& out) const;

    static double calcDistance(PointF2d p, PointF2d q);
    static double calcArc(PointF2d p, PointF2d q);
    // p turned about centre by angle radians, counter-clockwise for positive angles.
    static PointF2d pointfRotateByArc(PointF2d p, PointF2d centre, double angle);

    // Per-segment generators: append the figure for the segment start-end and carry the
    // phase (radians) on to the next segment. They fail, leaving out and phase unchanged,
    // with err::kIllegalParam for a space or a diameter they divide by that is not positive
    // and finite, and with err::kNoMemory beyond kMaxPoints points.
    SdkError getPointsOnCircle(PointF2d start, PointF2d end, std::vector<PointF2d>& out, double& phase) const;
    SdkError getPointsOnEllipse(PointF2d start, PointF2d end, std::vector<PointF2d>& out, double& phase) const;
    SdkError getPointsOnSin(PointF2d start, PointF2d end, std::vector<PointF2d>& out, double& phase) const;
    SdkError getPointsOnEight(PointF2d start, PointF2d end, std::vector<PointF2d>& out, double& phase,
                              bool across) const;

    // Sine wave along a whole path, a whole number of half waves per segment.
    SdkError genSin(const std::vector<PointF2d>& in, std::vector<PointF2d>& out) const;
    SdkError genSin(const std::vector<MPointF2d>& in, std::vector<MPointF2d>& out) const;
    // Figure eights drawn along the path's length and bent onto its segments; out is
    // replaced (empty for fewer than two points or a path without length).
    SdkError gen8(std::vector<MPointF2d> in, std::vector<PointF2d>& out, bool across) const;
    SdkError gen8(std::vector<PointF2d> in, std::vector<PointF2d>& out, bool across) const;

private:
    template <class P>
    SdkError wobble(const std::vector<P>& in, std::vector<P>& out) const;
    template <class P>
    SdkError eight(const std::vector<P>& in, std::vector<PointF2d>& out, bool across) const;

    WobbleParam m_par;
};

// The two point formulas of the figure eight: a is the space, b and c the sizes across
// and along divided by the space, deg the running angle in degrees. Both return true.
double getOffset(double a, double b);
bool calcLemniscatePoint(double a, double b, double c, double deg, double& x, double& y);
bool calcLemniscatePoint2(double a, double b, double c, double deg, double& x, double& y);
