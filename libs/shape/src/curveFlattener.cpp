// Curve flattening: analytic step counts for arcs, subdivision for Bezier segments and
// sampled curves, de Boor evaluation for NURBS.
#include "shape/curveFlattener.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper bound of points per curve piece, so that a huge radius or a tiny tolerance cannot
// exhaust memory.
constexpr int kMaxArcSteps = 65536;
constexpr int kMaxDepth = 18;

void append(PathF2d& out, PointF2d p) {
    if (!out.empty() && out.back() == p) return;
    out.push_back(p);
}

double chordDistance(PointF2d p, PointF2d a, PointF2d b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len = std::hypot(vx, vy);
    if (len < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs((p.x - a.x) * vy - (p.y - a.y) * vx) / len;
}

void cubicRec(PointF2d p0, PointF2d p1, PointF2d p2, PointF2d p3, double tol, int depth, PathF2d& out) {
    if (depth >= kMaxDepth || (chordDistance(p1, p0, p3) <= tol && chordDistance(p2, p0, p3) <= tol)) {
        append(out, p3);
        return;
    }
    auto mid = [](PointF2d a, PointF2d b) { return PointF2d((a.x + b.x) / 2, (a.y + b.y) / 2); };
    const PointF2d a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
    const PointF2d d = mid(a, b), e = mid(b, c), m = mid(d, e);
    cubicRec(p0, a, d, m, tol, depth + 1, out);
    cubicRec(m, e, c, p3, tol, depth + 1, out);
}

void paramRec(const std::function<PointF2d(double)>& f, double t0, PointF2d a, double t1, PointF2d b, double tol,
              int depth, PathF2d& out) {
    const double tm = (t0 + t1) / 2;
    const PointF2d m = f(tm);
    // Two probes guard against a symmetric bulge whose midpoint happens to lie on the chord.
    const PointF2d q = f((t0 + tm) / 2);
    if (depth >= kMaxDepth || (chordDistance(m, a, b) <= tol && chordDistance(q, a, b) <= tol)) {
        append(out, b);
        return;
    }
    paramRec(f, t0, a, tm, m, tol, depth + 1, out);
    paramRec(f, tm, m, t1, b, tol, depth + 1, out);
}

}  // namespace

void CurveFlattener::arc(double cx, double cy, double rx, double ry, double startDeg, double sweepDeg,
                         double tolerance, PathF2d& out) {
    const double r = std::max(std::fabs(rx), std::fabs(ry));
    const double sweep = std::clamp(sweepDeg, -360.0, 360.0) * M_PI / 180.0;
    const double start = startDeg * M_PI / 180.0;
    double step = M_PI / 2;
    if (r > tolerance) step = std::min(step, 2.0 * std::acos(1.0 - tolerance / r));
    int n = static_cast<int>(std::ceil(std::fabs(sweep) / step));
    n = std::clamp(n, 1, kMaxArcSteps);
    if (out.empty()) out.reserve(n + 1);  // a whole curve in one block (appending keeps growing as usual)
    append(out, PointF2d(cx + rx * std::cos(start), cy + ry * std::sin(start)));
    const size_t firstIndex = out.size() - 1;
    for (int i = 1; i <= n; ++i) {
        const double t = start + sweep * i / n;
        append(out, PointF2d(cx + rx * std::cos(t), cy + ry * std::sin(t)));
    }
    // A full loop ends exactly where it began, so the path reads as closed.
    if (std::fabs(sweepDeg) >= 360.0) out.back() = out[firstIndex];
}

void CurveFlattener::arcToCubics(double cx, double cy, double rx, double ry, double startDeg, double sweepDeg,
                                 double tolerance, std::vector<BezierSegment>& out) {
    // A cubic through the ends of a quarter turn, with tangent handles 4/3 tan(a/4) long,
    // strays kQuarterError * r from the circle; the error falls with the sixth power of
    // the angle, so pieces of at most a quarter turn are split until it is within tolerance.
    constexpr double kQuarterError = 2.7e-4;
    const double r = std::max(std::fabs(rx), std::fabs(ry));
    const double sweep = std::clamp(sweepDeg, -360.0, 360.0) * M_PI / 180.0;
    const double start = startDeg * M_PI / 180.0;
    double piece = M_PI / 2;
    if (r * kQuarterError > tolerance) piece *= std::pow(tolerance / (r * kQuarterError), 1.0 / 6.0);
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / piece)), 1, kMaxArcSteps);
    const double step = sweep / n;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double t) { return PointF2d(cx + rx * std::cos(t), cy + ry * std::sin(t)); };
    auto tangent = [&](double t) { return PointF2d(-rx * std::sin(t), ry * std::cos(t)); };
    const PointF2d first = at(start);
    PointF2d p0 = first;
    for (int i = 1; i <= n; ++i) {
        const double t0 = start + step * (i - 1), t1 = start + step * i;
        // A full loop ends exactly where it began, so the curve reads as closed.
        const PointF2d p3 = (i == n && std::fabs(sweepDeg) >= 360.0) ? first : at(t1);
        const PointF2d d0 = tangent(t0), d1 = tangent(t1);
        out.emplace_back(3, p0, PointF2d(p0.x + k * d0.x, p0.y + k * d0.y), PointF2d(p3.x - k * d1.x, p3.y - k * d1.y),
                         p3);
        p0 = p3;
    }
}

void CurveFlattener::cubic(PointF2d p0, PointF2d p1, PointF2d p2, PointF2d p3, double tolerance, PathF2d& out) {
    append(out, p0);
    cubicRec(p0, p1, p2, p3, tolerance, 0, out);
}

void CurveFlattener::bezier(const BezierSegment& seg, double tolerance, PathF2d& out) {
    const PointF2d* p = seg.data();
    switch (seg.degree) {
    case 0:
        append(out, p[0]);
        break;
    case 1:
        append(out, p[0]);
        append(out, p[1]);
        break;
    case 2: {
        // A quadratic is the cubic with control points two thirds towards the middle one.
        const PointF2d c1(p[0].x + 2.0 / 3 * (p[1].x - p[0].x), p[0].y + 2.0 / 3 * (p[1].y - p[0].y));
        const PointF2d c2(p[2].x + 2.0 / 3 * (p[1].x - p[2].x), p[2].y + 2.0 / 3 * (p[1].y - p[2].y));
        cubic(p[0], c1, c2, p[2], tolerance, out);
        break;
    }
    default:
        cubic(p[0], p[1], p[2], p[3], tolerance, out);
        break;
    }
}

void CurveFlattener::cardinal(const PathF2d& knots, double tension, bool closed, double tolerance, PathF2d& out) {
    const size_t n = knots.size();
    if (n == 0) return;
    if (n == 1) {
        append(out, knots[0]);
        return;
    }
    const double s = (1.0 - tension) / 2.0;
    auto at = [&](long i) -> PointF2d {
        if (closed) return knots[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % n)];
        return knots[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const PointF2d p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const PointF2d t1(s * (p2.x - p0.x), s * (p2.y - p0.y));
        const PointF2d t2(s * (p3.x - p1.x), s * (p3.y - p1.y));
        cubic(p1, PointF2d(p1.x + t1.x / 3, p1.y + t1.y / 3), PointF2d(p2.x - t2.x / 3, p2.y - t2.y / 3), p2,
              tolerance, out);
    }
}

void CurveFlattener::parametric(const std::function<PointF2d(double)>& f, double t0, double t1, int minSteps,
                                double tolerance, PathF2d& out) {
    minSteps = std::max(minSteps, 1);
    PointF2d a = f(t0);
    append(out, a);
    for (int i = 1; i <= minSteps; ++i) {
        const double ta = t0 + (t1 - t0) * (i - 1) / minSteps;
        const double tb = t0 + (t1 - t0) * i / minSteps;
        const PointF2d b = f(tb);
        paramRec(f, ta, a, tb, b, tolerance, 0, out);
        a = b;
    }
}

std::vector<double> CurveFlattener::nurbsKnots(const NURBSSegment& seg) {
    const size_t p = static_cast<size_t>(seg.degree);
    const size_t n = seg.controlPoints.size();
    if (p == 0 || n < p + 1) return {};
    for (const auto& c : seg.controlPoints) {
        if (!(c.weight > 0)) return {};
    }
    if (seg.knots.empty()) {
        // Clamped and uniform: the curve starts and ends on the end control points.
        std::vector<double> knots(n + p + 1);
        for (size_t i = 0; i < knots.size(); ++i) {
            if (i <= p) knots[i] = 0;
            else if (i >= n) knots[i] = 1;
            else knots[i] = static_cast<double>(i - p) / static_cast<double>(n - p);
        }
        return knots;
    }
    if (seg.knots.size() != n + p + 1) return {};
    for (size_t i = 1; i < seg.knots.size(); ++i) {
        if (!(seg.knots[i] >= seg.knots[i - 1])) return {};
    }
    if (!(seg.knots[n] > seg.knots[p])) return {};
    return seg.knots;
}

PointF2d CurveFlattener::nurbsPoint(const NURBSSegment& seg, const std::vector<double>& u, double t) {
    const size_t p = static_cast<size_t>(seg.degree);
    const size_t n = seg.controlPoints.size();
    // The span k with u[k] <= t < u[k + 1], kept inside [p, n - 1] so the end is reached.
    size_t k = p;
    while (k + 1 < n && u[k + 1] <= t) ++k;
    struct H {
        double x, y, w;
    };
    std::vector<H> d(p + 1);
    for (size_t j = 0; j <= p; ++j) {
        const auto& c = seg.controlPoints[k - p + j];
        d[j] = {c.x * c.weight, c.y * c.weight, c.weight};
    }
    for (size_t r = 1; r <= p; ++r) {
        for (size_t j = p; j >= r; --j) {
            const size_t i = k - p + j;
            const double den = u[i + p - r + 1] - u[i];
            const double a = den > 0 ? (t - u[i]) / den : 0.0;
            d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y,
                    (1 - a) * d[j - 1].w + a * d[j].w};
        }
    }
    return PointF2d(d[p].x / d[p].w, d[p].y / d[p].w);
}

SdkError CurveFlattener::nurbs(const NURBSSegment& seg, double tolerance, PathF2d& out) {
    const std::vector<double> u = nurbsKnots(seg);
    if (u.empty()) return err::kIllegalParam;
    const size_t p = static_cast<size_t>(seg.degree);
    const size_t n = seg.controlPoints.size();
    auto f = [&](double t) { return nurbsPoint(seg, u, t); };
    // Each non-empty knot span is flattened on its own, so kinks at knots stay exact.
    bool first = true;
    for (size_t k = p; k < n; ++k) {
        if (!(u[k + 1] > u[k])) continue;
        if (first) append(out, f(u[k]));
        first = false;
        PathF2d span;
        parametric(f, u[k], u[k + 1], static_cast<int>(2 * p + 2), tolerance, span);
        for (const auto& pt : span) append(out, pt);
    }
    return 0;
}
