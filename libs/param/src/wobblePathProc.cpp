// Wobble path generation: the resampled walk along a path (doWobble) and the older
// per-segment generators.
#include "param/wobblePathProc.h"

#include "utils/geometryImpl.h"

#include <algorithm>
#include <cmath>
#include <new>

using utils::_impl::kDegToRad;
using utils::_impl::kPi;
using utils::_impl::kRadToDeg;

namespace {

constexpr double kTwoPi = 2 * kPi;
constexpr double kNear = 0.0001;
constexpr int kSamplesPerLoop = 48;  // the walk's step is the space / 48
// 1.4 as the figure eight has always used it, in single precision.
constexpr double kEightStretch = static_cast<double>(1.4f);

bool isFinite(double v) { return std::isfinite(v); }
bool positive(double v) { return std::isfinite(v) && v > 0; }

// Brings an angle above 2 pi back into (0, 2 pi] as repeated subtraction of 2 pi would,
// without looping once per turn.
double reduceAbove2Pi(double a) {
    if (!(a > kTwoPi)) return a;
    const double r = std::fmod(a, kTwoPi);
    return r == 0 ? kTwoPi : r;
}

// Cosine of an angle in degrees, exactly 0 at odd multiples of 90 so that the figure
// eight's lemniscate closes on the path point rather than a few nanometres beside it.
double cosDeg(double deg) {
    const double r = std::fmod(std::fabs(deg), 360.0);
    if (r == 90 || r == 270) return 0;
    return std::cos(deg * kDegToRad);
}

template <class P>
P makePoint(double x, double y) {
    return P(x, y);
}

// The figure offset at one phase of a loop, split into the part along the direction of
// travel (along) and the part along its left normal (across).
struct FigureOffset {
    double along;
    double across;
};

// Offsets of the 48 samples of one loop. Sample k of a walk is at t = k * space / 48, so
// its phase depends on k modulo 48 only.
void figureTable(const WobbleParam& par, FigureOffset (&table)[kSamplesPerLoop]) {
    const double rx = static_cast<double>(par.wobbleDiaX / 2.0f);
    const double ry = static_cast<double>(par.wobbleDiaY / 2.0f);
    const double diaX = par.wobbleDiaX, diaY = par.wobbleDiaY;
    for (int k = 0; k < kSamplesPerLoop; ++k) {
        const double phi = kTwoPi * k / kSamplesPerLoop;
        const double u = 180.0 * k / kSamplesPerLoop;  // fmod(180 t / s, 180) over one half loop
        const double uu = std::fmod(u, 180.0);
        FigureOffset& f = table[k];
        switch (par.wobbleType) {
        case 0:
            f = {-rx * std::sin(phi), rx * std::cos(phi)};
            break;
        case 1:
            f = {0.0, ry * std::sin(phi)};
            break;
        case 2:
            f = {-rx * std::sin(phi), ry * std::cos(phi)};
            break;
        default: {
            const bool across = par.wobbleType == 3;
            const double qDeg = across ? (uu < 90 ? 45 - uu : uu + 45) : (uu < 90 ? uu - 45 : 315 - uu);
            const double q = qDeg * kDegToRad;
            const double c2 = cosDeg(2 * qDeg);
            const double rho = c2 >= 0 ? std::sqrt(c2) : 0.0;
            if (across) f = {-rho * std::sin(q) * diaX, rho * std::cos(q) * diaY};
            else f = {rho * std::cos(q) * diaX, rho * std::sin(q) * diaY};
            break;
        }
        }
    }
}

// Walks a guide path by arc length: position and direction (degrees) at distance t, the
// direction turning linearly between the vertex directions.
class GuideWalker {
public:
    GuideWalker(const std::vector<PointF2d>& g, const std::vector<double>& c) : m_g(g), m_c(c) {
        const size_t n = g.size();
        const bool closed = std::fabs(g[0].x - g[n - 1].x) < kNear && std::fabs(g[0].y - g[n - 1].y) < kNear;
        m_dir.resize(n);
        for (size_t k = 0; k < n; ++k) {
            size_t from, to;
            if (k == 0) {
                from = closed ? n - 2 : 0;
                to = 1;
            } else if (k == n - 1) {
                from = n - 2;
                to = closed ? 1 : n - 1;
            } else {
                from = k - 1;
                to = k + 1;
            }
            m_dir[k] = direction(g[from], g[to]);
        }
    }

    // t never decreases from one call to the next, so the scan resumes where the last
    // one stopped: no vertex before the first with c > t - 1e-4 can qualify.
    void at(double t, PointF2d& pos, double& angle) {
        const size_t n = m_g.size();
        if (n == 2) {
            const double w = t / m_c[1];
            pos = PointF2d(m_g[0].x + w * (m_g[1].x - m_g[0].x), m_g[0].y + w * (m_g[1].y - m_g[0].y));
            angle = m_dir[0];  // both ends of an open segment carry its direction
            return;
        }
        while (m_hint < n && !(m_c[m_hint] > t - kNear)) ++m_hint;
        for (size_t k = m_hint; k < n; ++k) {
            if (std::fabs(m_c[k] - t) < kNear) {
                pos = m_g[k];
                angle = m_dir[k];
                return;
            }
            if (t < m_c[k] - kNear) {
                const double w = (t - m_c[k - 1]) / (m_c[k] - m_c[k - 1]);
                const PointF2d& p0 = m_g[k - 1];
                const PointF2d& p1 = m_g[k];
                pos = PointF2d(p0.x + w * (p1.x - p0.x), p0.y + w * (p1.y - p0.y));
                double h = m_dir[k] - m_dir[k - 1];
                if (h < -180) h += 360;
                else if (h > 180) h -= 360;
                angle = m_dir[k - 1] + w * h;
                return;
            }
        }
    }

private:
    static double direction(const PointF2d& p, const PointF2d& q) {
        return utils::_impl::radianOfVector(q.x - p.x, q.y - p.y) * kRadToDeg;
    }

    const std::vector<PointF2d>& m_g;
    const std::vector<double>& m_c;
    std::vector<double> m_dir;
    size_t m_hint = 0;
};

}  // namespace

template <class P>
SdkError WobblePathProc::wobble(const std::vector<P>& in, std::vector<P>& out) const {
    const double s = m_par.wobbleSpace;
    if (!m_par.bEnable || in.empty()) return err::kOk;
    if (!isFinite(s) || !isFinite(m_par.wobbleDiaX) || !isFinite(m_par.wobbleDiaY)) return err::kIllegalParam;
    if (s < 0.001) return err::kOk;
    for (const P& p : in) {
        if (!isFinite(p.x) || !isFinite(p.y)) return err::kIllegalParam;
    }

    try {
        // Guide path: next to each end of a long segment one extra vertex a space away, so
        // that the direction turns only within one pitch of a corner.
        std::vector<PointF2d> g;
        g.reserve(in.size() * 3);
        for (size_t i = 0; i + 1 < in.size(); ++i) {
            const PointF2d a(in[i].x, in[i].y), b(in[i + 1].x, in[i + 1].y);
            const double d = utils::_impl::distance(b.x - a.x, b.y - a.y);
            g.push_back(a);
            if (d > 1.5 * s) {
                const double f = s / d;
                g.emplace_back(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
                if (f < 0.4) g.emplace_back(b.x - f * (b.x - a.x), b.y - f * (b.y - a.y));
            }
        }
        g.emplace_back(in.back().x, in.back().y);

        std::vector<double> c(g.size(), 0.0);
        for (size_t k = 1; k < g.size(); ++k) c[k] = c[k - 1] + utils::_impl::distanceSmooth(g[k - 1].x, g[k - 1].y, g[k].x, g[k].y);
        const double len = c.back();

        // A path without length has no direction to draw a figure along: its one point
        // stands for it.
        if (len <= 0) {
            out.push_back(makePoint<P>(g[0].x, g[0].y));
            return err::kOk;
        }

        const double step = s / kSamplesPerLoop;
        const double samples = std::floor((len + kNear) / step) + 1;
        if (!(samples <= static_cast<double>(kMaxPoints))) return err::kNoMemory;
        out.reserve(out.size() + static_cast<size_t>(samples) + 1);

        FigureOffset table[kSamplesPerLoop];
        figureTable(m_par, table);

        GuideWalker walker(g, c);
        PointF2d pos(0, 0);
        double angle = 0;
        double cachedAngle = 0, cosA = 1, sinA = 0;
        size_t phase = 0;
        for (double t = 0; t <= len + kNear; t += step) {
            // A last sample a little beyond the end is placed at the end, not wrapped to
            // the start.
            walker.at(std::min(t, len), pos, angle);
            if (angle != cachedAngle) {
                cachedAngle = angle;
                cosA = std::cos(angle * kDegToRad);
                sinA = std::sin(angle * kDegToRad);
            }
            const FigureOffset& f = table[phase];
            // along the travel direction T = (cos, sin), across along N = (-sin, cos)
            out.push_back(makePoint<P>(pos.x + f.along * cosA - f.across * sinA, pos.y + f.along * sinA + f.across * cosA));
            if (++phase == kSamplesPerLoop) phase = 0;
        }
    } catch (const std::bad_alloc&) {
        return err::kNoMemory;
    }
    return err::kOk;
}

SdkError WobblePathProc::doWobble(const std::vector<MPointF2d>& in, std::vector<MPointF2d>& out) const {
    return wobble(in, out);
}

SdkError WobblePathProc::doWobble(const std::vector<PointF2d>& in, std::vector<PointF2d>& out) const {
    return wobble(in, out);
}

double WobblePathProc::calcDistance(PointF2d p, PointF2d q) { return utils::_impl::distance(q.x - p.x, q.y - p.y); }

double WobblePathProc::calcArc(PointF2d p, PointF2d q) { return std::atan2(q.y - p.y, q.x - p.x); }

PointF2d WobblePathProc::pointfRotateByArc(PointF2d p, PointF2d centre, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double x = p.x - centre.x, y = p.y - centre.y;
    return PointF2d(centre.x + x * c - y * s, centre.y + x * s + y * c);
}

namespace {

// Places the local point (X along the segment, Y to its left) of a segment.
struct SegmentFrame {
    PointF2d start;
    double c, s;
    PointF2d place(double x, double y) const { return PointF2d(start.x + x * c - y * s, start.y + x * s + y * c); }
};

SegmentFrame frameOf(PointF2d start, PointF2d end) {
    const double th = std::atan2(end.y - start.y, end.x - start.x);
    return SegmentFrame{start, std::cos(th), std::sin(th)};
}

}  // namespace

SdkError WobblePathProc::getPointsOnCircle(PointF2d start, PointF2d end, std::vector<PointF2d>& out,
                                           double& phase) const {
    const double s = m_par.wobbleSpace, dia = m_par.wobbleDiaX;
    if (!positive(s) || !positive(dia)) return err::kIllegalParam;
    const double d = calcDistance(start, end);
    const double count = (kTwoPi * dia) * (d / s) / (dia / 5);
    if (!(count <= static_cast<double>(kMaxPoints))) return err::kNoMemory;
    const uint64_t n = static_cast<uint64_t>(count);
    const SegmentFrame fr = frameOf(start, end);
    if (n == 0) {
        out.push_back(start);
    } else {
        out.reserve(out.size() + n);
        const double perPoint = (dia / 5) / dia;
        const double advance = s / (kTwoPi * dia / (dia / 5));  // the centre moves s per turn
        for (uint64_t i = 0; i < n; ++i) {
            const double a = perPoint * i + phase;
            out.push_back(fr.place(dia * std::cos(a) + i * advance, dia * std::sin(a)));
        }
    }
    phase += (d / s - std::trunc(d / s)) * kTwoPi;
    return err::kOk;
}

SdkError WobblePathProc::getPointsOnEllipse(PointF2d start, PointF2d end, std::vector<PointF2d>& out,
                                            double& phase) const {
    const double s = m_par.wobbleSpace, diaX = m_par.wobbleDiaX, diaY = m_par.wobbleDiaY;
    if (!positive(s) || !positive(diaY) || !isFinite(diaX)) return err::kIllegalParam;
    const double d = calcDistance(start, end);
    const double count = (kTwoPi * diaY) * (d / s) / (diaY / 5);
    if (!(count <= static_cast<double>(kMaxPoints))) return err::kNoMemory;
    const uint64_t n = static_cast<uint64_t>(count);
    const SegmentFrame fr = frameOf(start, end);
    if (n == 0) {
        out.push_back(start);
    } else {
        out.reserve(out.size() + n);
        const double perPoint = (diaY / 5) / diaY;
        const double advance = s / (kTwoPi * diaY / (diaY / 5));
        for (uint64_t i = 0; i < n; ++i) {
            const double a = perPoint * i + phase;
            out.push_back(fr.place(diaY * std::cos(a) + i * advance, diaX * std::sin(a)));
        }
    }
    const double x = phase / kTwoPi + d / s;
    phase = (x - std::trunc(x)) * kTwoPi;
    return err::kOk;
}

SdkError WobblePathProc::getPointsOnSin(PointF2d start, PointF2d end, std::vector<PointF2d>& out,
                                        double& phase) const {
    const double s = m_par.wobbleSpace, dia = m_par.wobbleDiaX;
    if (!positive(s) || !isFinite(dia)) return err::kIllegalParam;
    const double step = static_cast<double>(0.01f);
    const double e = calcDistance(start, end) + 0.0001;
    if (!(e > step)) {
        if (!out.empty()) phase = 0;
        return isFinite(e) ? err::kOk : err::kIllegalParam;
    }
    if (!(e / step <= static_cast<double>(kMaxPoints))) return err::kNoMemory;
    const SegmentFrame fr = frameOf(start, end);
    double angle = phase;
    for (double m = step; m < e; m += step) {
        angle = m * kTwoPi / s + phase;
        out.push_back(fr.place(m, dia * std::sin(angle)));
    }
    phase = reduceAbove2Pi(angle);
    return err::kOk;
}

SdkError WobblePathProc::getPointsOnEight(PointF2d start, PointF2d end, std::vector<PointF2d>& out, double& phase,
                                          bool across) const {
    const double s = m_par.wobbleSpace, diaX = m_par.wobbleDiaX, diaY = m_par.wobbleDiaY;
    if (!positive(s) || !isFinite(diaX) || !isFinite(diaY) || !isFinite(phase)) return err::kIllegalParam;
    const double d = calcDistance(start, end);
    const double steps = std::floor(d / s * 360 / 6 + 0.5);  // whole 6-degree steps
    if (!(steps + 1 <= static_cast<double>(kMaxPoints))) return err::kNoMemory;
    const uint64_t n = static_cast<uint64_t>(steps);
    const double total = 6 * steps;

    double o = phase * kRadToDeg;
    if (o >= 360) o = std::fmod(o, 360.0);
    double sum = 0;
    const SegmentFrame fr = frameOf(start, end);
    out.reserve(out.size() + n + 1);
    for (uint64_t v = 0; v <= n; ++v) {
        double w = o;
        if (o >= 360) {
            w = o - 360;
            sum += s;
        }
        double x, y;
        if (across) {
            calcLemniscatePoint(s, diaY / s, diaX / s, w, x, y);
        } else {
            calcLemniscatePoint2(s, diaY / s, diaX / s, w, x, y);
        }
        out.push_back(fr.place(x + sum, y));
        o = w + 6;
    }
    phase += total * kPi / 180;
    return err::kOk;
}

SdkError WobblePathProc::genSin(const std::vector<PointF2d>& in, std::vector<PointF2d>& out) const {
    const double s = m_par.wobbleSpace, dia = m_par.wobbleDiaX;
    if (in.size() < 2) return err::kOk;
    if (!positive(s) || !isFinite(dia)) return err::kIllegalParam;
    double total = 0;
    for (size_t i = 0; i + 1 < in.size(); ++i) {
        const double d = calcDistance(in[i], in[i + 1]);
        if (!isFinite(d)) return err::kIllegalParam;
        total += 50 * (d / s + 0.25) + 2 + 0.0075 / s;  // an upper bound of the samples per segment
    }
    if (!(total <= static_cast<double>(kMaxPoints))) return err::kNoMemory;

    std::vector<PointF2d> made;
    made.reserve(static_cast<size_t>(total));
    double phase = 0;
    for (size_t i = 0; i + 1 < in.size(); ++i) {
        const PointF2d a = in[i];
        const double d = calcDistance(a, in[i + 1]);
        const SegmentFrame fr = frameOf(a, in[i + 1]);
        // A whole number of half waves per segment: the wave crosses the path at every vertex.
        double h = s;
        const double k = d / (0.5 * s);
        if (k > 1) h = 2 * d / std::trunc(k + 0.5);
        const double step = h / 50;
        double angle = phase;
        bool any = false;
        for (double o = i == 0 ? 0 : step; o < d + 0.0001; o += step) {
            angle = o * kTwoPi / h + phase;
            made.push_back(fr.place(o, dia * std::sin(angle)));
            any = true;
        }
        if (any) phase = reduceAbove2Pi(angle);
    }
    out.insert(out.end(), made.begin(), made.end());
    return err::kOk;
}

SdkError WobblePathProc::genSin(const std::vector<MPointF2d>& in, std::vector<MPointF2d>& out) const {
    std::vector<PointF2d> pts, made;
    pts.reserve(in.size());
    for (const auto& p : in) pts.emplace_back(p.x, p.y);
    const SdkError e = genSin(pts, made);
    if (e != err::kOk) return e;
    out.reserve(out.size() + made.size());
    for (const auto& p : made) out.emplace_back(p.x, p.y, 0);
    return err::kOk;
}

template <class P>
SdkError WobblePathProc::eight(const std::vector<P>& in, std::vector<PointF2d>& out, bool across) const {
    struct tagPara {
        double x, y;
        double lenBefore;
        double len;
        double dir;
    };
    std::vector<tagPara> segs;
    double total = 0;
    for (size_t i = 0; i + 1 < in.size(); ++i) {
        const PointF2d a(in[i].x, in[i].y), b(in[i + 1].x, in[i + 1].y);
        const double len = calcDistance(a, b);
        segs.push_back(tagPara{a.x, a.y, total, len, calcArc(a, b)});
        total += len;
    }
    if (!isFinite(total)) return err::kIllegalParam;
    if (segs.empty() || total <= 0) {
        out.clear();
        return err::kOk;
    }

    const PointF2d origin(in[0].x, in[0].y);
    std::vector<PointF2d> made;
    double phase = across ? kPi / 2 : 0;
    const SdkError e = getPointsOnEight(origin, PointF2d(origin.x + total, origin.y), made, phase, across);
    if (e != err::kOk) return e;

    // Hand the points out to the segments in proportion to their lengths and turn each
    // share onto its segment. Rounding never hands out more points than were made.
    const double m = static_cast<double>(made.size());
    size_t next = 0;
    double r = 0;
    for (const tagPara& seg : segs) {
        r += seg.len;
        const double g = std::floor(r * m / total);
        const size_t take = std::min(static_cast<size_t>(std::max(g, 0.0)), made.size() - next);
        const PointF2d base(origin.x + seg.lenBefore, origin.y);
        for (size_t j = 0; j < take; ++j, ++next) {
            const PointF2d p = made[next];
            const PointF2d local(p.x - base.x, p.y - base.y);
            const PointF2d turned = pointfRotateByArc(local, PointF2d(0, 0), seg.dir);
            made[next] = PointF2d(seg.x + turned.x, seg.y + turned.y);
        }
        r -= g * total / m;
    }
    made.resize(next);
    out = std::move(made);
    return err::kOk;
}

SdkError WobblePathProc::gen8(std::vector<MPointF2d> in, std::vector<PointF2d>& out, bool across) const {
    return eight(in, out, across);
}

SdkError WobblePathProc::gen8(std::vector<PointF2d> in, std::vector<PointF2d>& out, bool across) const {
    return eight(in, out, across);
}

double getOffset(double a, double b) { return a / 180 * (b - 180); }

bool calcLemniscatePoint(double a, double b, double c, double deg, double& x, double& y) {
    const double r = deg * kDegToRad;
    const double cs = std::cos(r), sn = std::sin(r);
    const double den = cs * cs + 1;
    x = (deg - 180) * (0.5 * a / 180) + 0.5 * a + kEightStretch * c * cs * sn * a / den;
    y = 0.5 * b * sn * a / den;
    return true;
}

bool calcLemniscatePoint2(double a, double b, double c, double deg, double& x, double& y) {
    const double r = deg * kDegToRad;
    const double cs = std::cos(r), sn = std::sin(r);
    const double den = cs * cs + 1;
    x = (deg - 180) * (0.5 * a / 180) + 0.5 * a + c * sn * a / den;
    y = b * cs * sn * a / den;
    return true;
}
