// Cubic interpolation through fit points with both end derivatives given: n + 1 points and
// two derivatives fix n + 3 control points. The first two and the last two follow from the
// ends and their derivatives; the inner ones solve a tridiagonal system (one row per inner
// fit point, the three cubic basis functions that are not zero at its parameter).
#include "dxfload/dxfSplineFit.h"

#include <cmath>

namespace {

struct V {
    double x = 0, y = 0;
    V operator+(V o) const { return {x + o.x, y + o.y}; }
    V operator-(V o) const { return {x - o.x, y - o.y}; }
    V operator*(double s) const { return {x * s, y * s}; }
    double length() const { return std::hypot(x, y); }
    double cross(V o) const { return x * o.y - y * o.x; }
};

V toV(const PointF2d& p) { return {p.x, p.y}; }

// The cubic B-spline basis functions at u that are not zero: N[i - 3 .. i] of span i.
void basis(const std::vector<double>& knots, size_t span, double u, double out[4]) {
    double left[4], right[4];
    out[0] = 1;
    for (size_t j = 1; j <= 3; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0;
        for (size_t r = 0; r < j; ++r) {
            const double temp = out[r] / (right[r + 1] + left[j - r]);
            out[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        out[j] = saved;
    }
}

// Tangent directions at both ends from five points (Akima's weights, as Piegl and Tiller give
// them): the differences q, extended by two on each side, weighted by how straight each
// neighbourhood is. Equal weights where both sides are straight.
void estimateEndTangents(const std::vector<V>& p, V& start, V& end) {
    const size_t n = p.size();
    if (n < 3) {
        start = end = p.back() - p.front();
        return;
    }
    // q[k + 1] = p[k + 1] - p[k] for k = 0 .. n - 2, with two extra on each side.
    std::vector<V> q(n + 3);
    for (size_t k = 0; k + 1 < n; ++k) q[k + 2] = p[k + 1] - p[k];
    q[1] = q[2] * 2 - q[3];
    q[0] = q[1] * 2 - q[2];
    q[n + 1] = q[n] * 2 - q[n - 1];
    q[n + 2] = q[n + 1] * 2 - q[n];
    const auto tangent = [&](size_t k) {  // at point k: q index k + 1 is the difference before it
        const double v1 = std::fabs(q[k].cross(q[k + 1]));
        const double v2 = std::fabs(q[k + 2].cross(q[k + 3]));
        const double alpha = v1 + v2 > 0 ? v1 / (v1 + v2) : 0.5;
        return q[k + 1] * (1 - alpha) + q[k + 2] * alpha;
    };
    start = tangent(0);
    end = tangent(n - 1);
}

}  // namespace

bool interpolateFitPoints(const std::vector<PointF2d>& fit, const PointF2d* startTangent, const PointF2d* endTangent,
                          NURBSSegment& out) {
    std::vector<V> p;
    p.reserve(fit.size());
    for (const PointF2d& f : fit) {
        if (!std::isfinite(f.x) || !std::isfinite(f.y)) return false;
        // A point given twice would make two parameters equal.
        if (p.empty() || (toV(f) - p.back()).length() > 0) p.push_back(toV(f));
    }
    if (p.size() < 2) return false;
    const size_t n = p.size() - 1;

    // Chord-length parameters in [0, 1].
    std::vector<double> t(n + 1, 0.0);
    double total = 0;
    for (size_t k = 1; k <= n; ++k) t[k] = total += (p[k] - p[k - 1]).length();
    if (!(total > 0) || !std::isfinite(total)) return false;
    for (size_t k = 1; k < n; ++k) t[k] /= total;
    t[n] = 1;

    // Directions, given or estimated, as derivatives of the length of the chords.
    V d0, dn;
    estimateEndTangents(p, d0, dn);
    if (startTangent != nullptr && toV(*startTangent).length() > 0 && std::isfinite(toV(*startTangent).length()))
        d0 = toV(*startTangent);
    if (endTangent != nullptr && toV(*endTangent).length() > 0 && std::isfinite(toV(*endTangent).length()))
        dn = toV(*endTangent);
    if (!(d0.length() > 0) || !(dn.length() > 0)) d0 = dn = p[n] - p[0];
    d0 = d0 * (total / d0.length());
    dn = dn * (total / dn.length());

    // Knots: 0 four times, the inner parameters, 1 four times.
    std::vector<double> knots(4, 0.0);
    for (size_t k = 1; k < n; ++k) knots.push_back(t[k]);
    knots.insert(knots.end(), 4, 1.0);

    // Control points c[0 .. n + 2].
    std::vector<V> c(n + 3);
    c[0] = p[0];
    c[1] = p[0] + d0 * (knots[4] / 3);
    c[n + 2] = p[n];
    c[n + 1] = p[n] - dn * ((1 - knots[n + 2]) / 3);
    if (n >= 2) {
        // Row k (inner point k = 1 .. n - 1) lies in span k + 3: c[k], c[k + 1], c[k + 2].
        // Unknowns c[2] .. c[n]; c[1] and c[n + 1] move to the right-hand side.
        const size_t m = n - 1;
        std::vector<double> a(m), b(m), cc(m);
        std::vector<V> r(m);
        for (size_t k = 1; k <= m; ++k) {
            double N[4];
            basis(knots, k + 3, t[k], N);
            // N[0], N[1], N[2] belong to c[k], c[k + 1], c[k + 2]; N[3] is 0 at its own knot.
            const size_t row = k - 1;
            a[row] = N[0];
            b[row] = N[1];
            cc[row] = N[2];
            r[row] = p[k];
            if (k == 1) r[row] = r[row] - c[1] * N[0], a[row] = 0;
            if (k == m) r[row] = r[row] - c[n + 1] * N[2], cc[row] = 0;
        }
        // Thomas' algorithm: the collocation matrix of B-splines needs no pivoting.
        for (size_t i = 1; i < m; ++i) {
            const double w = a[i] / b[i - 1];
            b[i] -= w * cc[i - 1];
            r[i] = r[i] - r[i - 1] * w;
        }
        std::vector<V> x(m);
        x[m - 1] = r[m - 1] * (1 / b[m - 1]);
        for (size_t i = m - 1; i-- > 0;) x[i] = (r[i] - x[i + 1] * cc[i]) * (1 / b[i]);
        for (size_t i = 0; i < m; ++i) c[i + 2] = x[i];
    }
    for (const V& v : c) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    }
    NURBSSegment curve;
    curve.degree = 3;
    for (const V& v : c) curve.controlPoints.push_back({v.x, v.y, 1.0});
    curve.knots = std::move(knots);
    out = std::move(curve);
    return true;
}
