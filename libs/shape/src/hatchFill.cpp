// Hatch fill: a scanline over the outline edges for line patterns (every crossing of an
// edge with a line found once, lines cut by even-odd pairing), Clipper offsets for rings
// and the fill boundary, and the ordering of lines into marking paths.
#include "shape/hatchFill.h"

#include "shape/pathOperation.h"
#include "shape/shapeEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr double kRadPerDeg = M_PI / 180.0;
// Round joints of the offsets stay this close to the true arc (millimetres).
constexpr double kArcTolerance = kShapeFlattenTolerance;
// Rings come from one Clipper offset each, far dearer than a line: a lower limit.
constexpr size_t kMaxRings = 100000;
// Full scan lines reach this far past the bounds, so that no end lies on the outline.
constexpr double kScanLineOverhang = 1.0;
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// Ring vertices (and so edges) are numbered in 32 bits.
constexpr size_t kMaxVertices = kNone - 1;
// Lines closer than this, relative to their coordinates, cannot be told apart in doubles.
constexpr double kMinRelativeSpacing = 1e-12;
// A point this close to a ring's edge tells nothing about which side of the ring it is on.
constexpr double kOnOutline = 1e-9;
// The allocator's bookkeeping of one heap block.
constexpr uint64_t kHeapBlockOverhead = 16;

// The heap one output path of n points takes: the path object in its list and its points.
uint64_t pathBytes(uint64_t points) { return sizeof(PathF2d) + points * sizeof(PointF2d) + kHeapBlockOverhead; }

// What one fill call produces in all, over every layer, area and set of lines. Each step
// takes its share before it allocates, so neither bound is passed whatever the settings.
class FillBudget {
public:
    // Takes pieces paths holding bytes, provided scratch bytes of working memory fit beside
    // everything taken so far; false, with nothing taken, past a bound.
    bool take(uint64_t pieces, uint64_t bytes, uint64_t scratch = 0) {
        if (pieces > HatchFill::kMaxPieces - m_pieces) return false;
        if (bytes > HatchFill::kMaxBytes - m_bytes || scratch > HatchFill::kMaxBytes - m_bytes - bytes) return false;
        m_pieces += pieces;
        m_bytes += bytes;
        return true;
    }
    bool take(const PathsF2d& paths) {
        uint64_t bytes = 0;
        for (const auto& p : paths) bytes += pathBytes(p.size());
        return take(paths.size(), bytes);
    }

private:
    uint64_t m_pieces = 0;
    uint64_t m_bytes = 0;
};

bool isFiniteValue(double v) { return std::isfinite(v); }

// Closed outlines as vertex rings without the closing point; edge e runs from vertex e to
// next[e], so edges and vertices share their numbers.
struct Rings {
    std::vector<PointF2d> pts;
    std::vector<uint32_t> next, prev;
    std::vector<uint32_t> start{0};  // first vertex of each ring, then the end

    size_t count() const { return start.size() - 1; }
    bool empty() const { return pts.empty(); }

    void addRing(const PointF2d* p, size_t n) {
        const uint32_t first = static_cast<uint32_t>(pts.size());
        pts.insert(pts.end(), p, p + n);
        next.resize(pts.size());
        prev.resize(pts.size());
        for (uint32_t i = first, last = first + static_cast<uint32_t>(n) - 1; i <= last; ++i) {
            next[i] = i == last ? first : i + 1;
            prev[i] = i == first ? last : i - 1;
        }
        start.push_back(static_cast<uint32_t>(pts.size()));
    }

    // The rings as closed paths (first point repeated).
    void toPaths(PathsF2d& out) const {
        for (size_t r = 0; r < count(); ++r) {
            PathF2d path(pts.begin() + start[r], pts.begin() + start[r + 1]);
            path.push_back(path.front());
            out.push_back(std::move(path));
        }
    }
};

// Appends the closed paths of in; kIllegalParam for a coordinate that is not finite,
// kOutOfRange past the vertex numbering.
SdkError addClosedPaths(const PathsF2d& in, Rings& rings) {
    for (const auto& path : in) {
        if (path.type == 2 || path.size() < 3) continue;
        for (const auto& p : path) {
            if (!isFiniteValue(p.x) || !isFiniteValue(p.y)) return err::kIllegalParam;
        }
        const PointF2d& a = path.front();
        const PointF2d& b = path.back();
        if (std::hypot(a.x - b.x, a.y - b.y) > kShapeTolerance) continue;
        const size_t n = path.size() - 1;
        if (n > kMaxVertices - rings.pts.size()) return err::kOutOfRange;
        if (n >= 3) rings.addRing(path.data(), n);
    }
    return 0;
}

PathsF2d toPaths(const Rings& rings) {
    PathsF2d out;
    rings.toPaths(out);
    return out;
}

SdkError toRings(const PathsF2d& paths, Rings& rings) {
    rings = Rings();
    return addClosedPaths(paths, rings);
}

// The turn of a line pattern: x' = x cos + y sin, y' = -x sin + y cos. Quarter turns are
// exact, so lines at 0 or 90 degrees keep their coordinates to the last bit.
struct Frame {
    double c = 1, s = 0;

    explicit Frame(double deg) {
        double a = std::fmod(deg, 360.0);
        if (a < 0) a += 360.0;
        if (a == 0) {
            c = 1, s = 0;
        } else if (a == 90) {
            c = 0, s = 1;
        } else if (a == 180) {
            c = -1, s = 0;
        } else if (a == 270) {
            c = 0, s = -1;
        } else {
            c = std::cos(a * kRadPerDeg), s = std::sin(a * kRadPerDeg);
        }
    }
    PointF2d to(const PointF2d& p) const { return PointF2d(p.x * c + p.y * s, -p.x * s + p.y * c); }
    PointF2d from(double x, double y) const { return PointF2d(x * c - y * s, x * s + y * c); }
};

// Stretches of edges that another ring's edge runs along (as parameters 0 to 1 of each
// edge, from its vertex to the next): a boundary that an outline and a hole share, where
// neither side is filled.
struct SharedStretches {
    std::unordered_map<uint32_t, std::vector<std::pair<double, double>>> byEdge;

    // Whether the part of edge e between t0 and t1 runs along another ring for more than
    // minT of its length.
    bool along(uint32_t e, double t0, double t1, double minT) const {
        const auto it = byEdge.find(e);
        if (it == byEdge.end()) return false;
        const double lo = std::min(t0, t1), hi = std::max(t0, t1);
        for (const auto& [a, b] : it->second) {
            if (std::min(hi, b) - std::max(lo, a) > minT) return true;
        }
        return false;
    }
};

struct Piece {
    double x0, x1;    // ends along the line, x0 < x1
    uint32_t e0, e1;  // the edges they lie on
};

// The lines of one set over some rings: the rings turned into the line frame, the line
// positions and the pieces of each line inside the rings, in x order.
class Scan {
public:
    Scan(const Rings& rings, const Frame& frame) : m_rings(rings), m_frame(frame) {
        m_rp.reserve(rings.pts.size());
        for (const auto& p : rings.pts) m_rp.push_back(frame.to(p));
    }

    // Places the lines (see the header for the rule); kOutOfRange past kMaxLines or for a
    // spacing finer than the coordinates resolve. Allocates nothing.
    SdkError place(double spacing, bool evenly) {
        double ymin = std::numeric_limits<double>::max(), ymax = -ymin;
        for (const auto& p : m_rp) {
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
        m_y0 = ymin;
        m_step = spacing;
        m_lines = 0;
        if (m_rp.empty() || !(ymax > ymin)) return 0;
        const double q = (ymax - ymin) / spacing;
        if (!(q < static_cast<double>(HatchFill::kMaxLines))) return err::kOutOfRange;
        if (!(spacing > std::max(std::fabs(ymin), std::fabs(ymax)) * kMinRelativeSpacing)) return err::kOutOfRange;
        size_t m = static_cast<size_t>(std::ceil(q));
        m = m > 0 ? m - 1 : 0;
        while (m > 0 && yAt(m - 1) >= ymax) --m;
        while (yAt(m) < ymax) ++m;
        m_lines = m;
        if (evenly && m > 0) m_step = (ymax - ymin) / static_cast<double>(m + 1);
        return 0;
    }

    // The crossings of the placed lines with the edges, counted edge by edge without
    // visiting them: cut() makes half as many pieces at most.
    uint64_t countCrossings() const {
        uint64_t n = 0;
        for (uint32_t e = 0; e < m_rp.size(); ++e) {
            const double ya = m_rp[e].y, yb = m_rp[m_rings.next[e]].y;
            if (ya == yb) continue;
            n += firstLineFrom(std::max(ya, yb)) - firstLineFrom(std::min(ya, yb));
        }
        return n;
    }
    // The working memory of cut() for that many crossings: the tables by line, the
    // crossings, the pieces and their marks.
    uint64_t cutBytes(uint64_t crossings) const {
        return (static_cast<uint64_t>(m_lines) + 1) * 2 * sizeof(size_t) + crossings * sizeof(Crossing) +
               crossings / 2 * (sizeof(Piece) + 1);
    }
    size_t vertexCount() const { return m_rp.size(); }

    double yAt(size_t line) const { return m_y0 + static_cast<double>(line + 1) * m_step; }
    size_t lines() const { return m_lines; }
    double y0() const { return m_y0; }
    double step() const { return m_step; }

    // Finds every crossing of an edge with a line (counted in two passes, so that the
    // crossings land in one flat array grouped by line) and pairs them even-odd.
    void cut() {
        m_lineStart.assign(m_lines + 1, 0);
        m_pieces.clear();
        if (m_lines == 0) return;
        std::vector<size_t> count(m_lines + 1, 0);
        forEachCrossing([&](size_t line, uint32_t) { ++count[line + 1]; });
        for (size_t i = 1; i <= m_lines; ++i) count[i] += count[i - 1];
        std::vector<Crossing> xs(count[m_lines]);
        std::vector<size_t> fill(count.begin(), count.end() - 1);
        forEachCrossing([&](size_t line, uint32_t e) { xs[fill[line]++] = Crossing{crossingX(e, line), e}; });
        m_pieces.reserve(xs.size() / 2);
        for (size_t i = 0; i < m_lines; ++i) {
            m_lineStart[i] = m_pieces.size();
            auto first = xs.begin() + static_cast<std::ptrdiff_t>(count[i]);
            auto last = xs.begin() + static_cast<std::ptrdiff_t>(count[i + 1]);
            std::sort(first, last, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            for (auto it = first; it + 1 < last; it += 2) {
                if (it[1].x > it[0].x) m_pieces.push_back(Piece{it[0].x, it[1].x, it[0].e, it[1].e});
            }
        }
        m_lineStart[m_lines] = m_pieces.size();
    }

    size_t firstPiece(size_t line) const { return m_lineStart[line]; }
    size_t endPiece(size_t line) const { return m_lineStart[line + 1]; }
    const std::vector<Piece>& pieces() const { return m_pieces; }
    PointF2d toDoc(double x, size_t line) const { return m_frame.from(x, yAt(line)); }
    const PointF2d& vertexDoc(uint32_t v) const { return m_rings.pts[v]; }

    // Stretches that joins along the outline must not follow (none by default).
    void setShared(const SharedStretches* shared) { m_shared = shared; }

    // Follows the outline from edge e, where it crosses line, upwards to the next line.
    // The edge crossing that line, or kNone when the outline turns back to this line
    // first or runs along a shared stretch on the way; the vertices passed go to via.
    uint32_t walkUp(uint32_t e, size_t line, std::vector<uint32_t>& via) const {
        via.clear();
        if (line + 1 >= m_lines) return kNone;
        const double here = yAt(line), there = yAt(line + 1);
        const bool forward = m_rp[m_rings.next[e]].y > m_rp[e].y;
        uint32_t f = e;
        for (size_t steps = 0; steps <= m_rp.size(); ++steps) {
            const double from = steps == 0 ? edgeParam(f, here) : (forward ? 0.0 : 1.0);
            if (crosses(f, there)) return sharedAlong(f, from, edgeParam(f, there)) ? kNone : f;
            if (steps > 0 && crosses(f, here)) return kNone;
            if (sharedAlong(f, from, forward ? 1.0 : 0.0)) return kNone;
            const uint32_t v = forward ? m_rings.next[f] : f;
            via.push_back(v);
            f = forward ? m_rings.next[f] : m_rings.prev[f];
        }
        return kNone;
    }

    // The piece of line whose end (right end when rightEnd) lies on edge e, or kNone.
    uint32_t pieceAt(size_t line, uint32_t e, bool rightEnd) const {
        const double x = crossingX(e, line);
        const auto first = m_pieces.begin() + static_cast<std::ptrdiff_t>(m_lineStart[line]);
        const auto last = m_pieces.begin() + static_cast<std::ptrdiff_t>(m_lineStart[line + 1]);
        const auto it = std::lower_bound(first, last, x, [rightEnd](const Piece& p, double v) {
            return (rightEnd ? p.x1 : p.x0) < v;
        });
        // The same edge and line give the same x; the neighbours are looked at only in case
        // a compiler evaluated the two computations differently.
        const size_t at = static_cast<size_t>(it - m_pieces.begin());
        const size_t lo = std::max<size_t>(at, m_lineStart[line] + 1) - 1;
        const size_t hi = std::min<size_t>(at + 2, m_lineStart[line + 1]);
        for (size_t c = lo; c < hi; ++c) {
            if ((rightEnd ? m_pieces[c].e1 : m_pieces[c].e0) == e) return static_cast<uint32_t>(c);
        }
        return kNone;
    }

private:
    struct Crossing {
        double x;
        uint32_t e;
    };

    // Where along edge e (0 at its vertex, 1 at the next) it reaches y; 0 for a level edge.
    double edgeParam(uint32_t e, double y) const {
        const double ya = m_rp[e].y, yb = m_rp[m_rings.next[e]].y;
        return ya == yb ? 0.0 : std::clamp((y - ya) / (yb - ya), 0.0, 1.0);
    }

    // Whether the part of edge e between t0 and t1 runs along a shared stretch for more
    // than kOnOutline.
    bool sharedAlong(uint32_t e, double t0, double t1) const {
        if (m_shared == nullptr || m_shared->byEdge.empty()) return false;
        const PointF2d& a = m_rp[e];
        const PointF2d& b = m_rp[m_rings.next[e]];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        return length > 0 && m_shared->along(e, t0, t1, kOnOutline / length);
    }

    // An edge crosses y when y lies in [low, high) of its ends: a vertex on a line counts
    // once, a horizontal edge never, so crossings always pair up.
    bool crosses(uint32_t e, double y) const {
        const double ya = m_rp[e].y, yb = m_rp[m_rings.next[e]].y;
        return ya < yb ? (ya <= y && y < yb) : (yb <= y && y < ya);
    }

    double crossingX(uint32_t e, size_t line) const {
        const PointF2d& a = m_rp[e];
        const PointF2d& b = m_rp[m_rings.next[e]];
        return a.x + (yAt(line) - a.y) * (b.x - a.x) / (b.y - a.y);
    }

    // The first line at or above y (m_lines when none is).
    size_t firstLineFrom(double y) const {
        const double k = std::ceil((y - m_y0) / m_step) - 1;
        size_t line = k > 0 ? static_cast<size_t>(std::min(k, static_cast<double>(m_lines))) : 0;
        while (line > 0 && yAt(line - 1) >= y) --line;
        while (line < m_lines && yAt(line) < y) ++line;
        return line;
    }

    template <class F>
    void forEachCrossing(F&& f) const {
        for (uint32_t e = 0; e < m_rp.size(); ++e) {
            const double ya = m_rp[e].y, yb = m_rp[m_rings.next[e]].y;
            if (ya == yb) continue;
            for (size_t line = firstLineFrom(std::min(ya, yb)), end = firstLineFrom(std::max(ya, yb)); line < end;
                 ++line) {
                f(line, e);
            }
        }
    }

    const Rings& m_rings;
    Frame m_frame;
    const SharedStretches* m_shared = nullptr;
    std::vector<PointF2d> m_rp;
    double m_y0 = 0, m_step = 1;
    size_t m_lines = 0;
    std::vector<size_t> m_lineStart;
    std::vector<Piece> m_pieces;
};

// Where a point lies against one ring: inside or outside by the even-odd rule, or on its
// outline, where the rule's answer depends on rounding.
enum class Side { kInside, kOutside, kOnOutline };

Side sideOf(const Rings& r, size_t ring, const PointF2d& p) {
    bool inside = false;
    for (uint32_t i = r.start[ring], end = r.start[ring + 1]; i < end; ++i) {
        const PointF2d& a = r.pts[i];
        const PointF2d& b = r.pts[r.next[i]];
        const bool nearBox = p.x >= std::min(a.x, b.x) - kOnOutline && p.x <= std::max(a.x, b.x) + kOnOutline &&
                             p.y >= std::min(a.y, b.y) - kOnOutline && p.y <= std::max(a.y, b.y) + kOnOutline;
        if (nearBox) {
            const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
            const double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
            if (std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy) <= kOnOutline) return Side::kOnOutline;
        }
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside ? Side::kInside : Side::kOutside;
}

// Whether ring inner lies inside ring outer. The outlines of a fill do not cross, but a
// hole may touch its outer ring (a counter of a letter, a light module of a code meeting
// the edge at a corner), so a single vertex proves nothing: the first vertex or edge middle
// of inner that is off outer's outline decides. A ring running all along the other counts
// as inside the earlier one, so that the two pair up as the even-odd rule has them.
bool ringInside(const Rings& r, size_t inner, size_t outer) {
    for (uint32_t v = r.start[inner], end = r.start[inner + 1]; v < end; ++v) {
        const PointF2d& a = r.pts[v];
        const PointF2d& b = r.pts[r.next[v]];
        for (const PointF2d& p : {a, PointF2d((a.x + b.x) / 2, (a.y + b.y) / 2)}) {
            const Side side = sideOf(r, outer, p);
            if (side != Side::kOnOutline) return side == Side::kInside;
        }
    }
    return outer < inner;
}

// The edges of rings filed by the cells of a uniform grid, so that the edges near a point or
// another edge are found without looking at all of them.
class EdgeGrid {
public:
    // reach: how far from an edge a query still finds it.
    EdgeGrid(const Rings& r, double reach) : m_rings(r), m_reach(reach), m_stamp(r.pts.size(), 0) {
        const size_t n = r.pts.size();
        if (n == 0) return;
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const auto& p : r.pts) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        m_side = std::clamp<size_t>(static_cast<size_t>(std::sqrt(static_cast<double>(n)) / 2), 1, 1024);
        m_x0 = x0 - reach, m_y0 = y0 - reach;
        m_cw = std::max((x1 - x0 + 2 * reach) / static_cast<double>(m_side), std::numeric_limits<double>::min());
        m_ch = std::max((y1 - y0 + 2 * reach) / static_cast<double>(m_side), std::numeric_limits<double>::min());
        m_first.assign(m_side * m_side + 1, 0);
        for (uint32_t e = 0; e < n; ++e) forCells(e, [&](size_t c) { ++m_first[c + 1]; });
        for (size_t c = 1; c < m_first.size(); ++c) m_first[c] += m_first[c - 1];
        m_edges.resize(m_first.back());
        std::vector<size_t> fill(m_first.begin(), m_first.end() - 1);
        for (uint32_t e = 0; e < n; ++e) forCells(e, [&](size_t c) { m_edges[fill[c]++] = e; });
    }

    // Calls f(edge) once for each edge filed in a cell that the box meets.
    template <class F>
    void near(double x0, double y0, double x1, double y1, F&& f) const {
        if (m_first.empty()) return;
        if (++m_round == 0) std::fill(m_stamp.begin(), m_stamp.end(), 0), m_round = 1;
        size_t c0, c1, r0, r1;
        cellRange(x0 - m_reach, x1 + m_reach, m_x0, m_cw, c0, c1);
        cellRange(y0 - m_reach, y1 + m_reach, m_y0, m_ch, r0, r1);
        for (size_t row = r0; row <= r1; ++row) {
            for (size_t col = c0; col <= c1; ++col) {
                const size_t c = row * m_side + col;
                for (size_t k = m_first[c]; k < m_first[c + 1]; ++k) {
                    const uint32_t e = m_edges[k];
                    if (m_stamp[e] == m_round) continue;
                    m_stamp[e] = m_round;
                    f(e);
                }
            }
        }
    }

private:
    void cellRange(double lo, double hi, double origin, double size, size_t& first, size_t& last) const {
        const double top = static_cast<double>(m_side - 1);
        first = static_cast<size_t>(std::clamp(std::floor((lo - origin) / size), 0.0, top));
        last = static_cast<size_t>(std::clamp(std::floor((hi - origin) / size), 0.0, top));
    }
    template <class F>
    void forCells(uint32_t e, F&& f) const {
        const PointF2d& a = m_rings.pts[e];
        const PointF2d& b = m_rings.pts[m_rings.next[e]];
        size_t c0, c1, r0, r1;
        cellRange(std::min(a.x, b.x) - m_reach, std::max(a.x, b.x) + m_reach, m_x0, m_cw, c0, c1);
        cellRange(std::min(a.y, b.y) - m_reach, std::max(a.y, b.y) + m_reach, m_y0, m_ch, r0, r1);
        for (size_t row = r0; row <= r1; ++row) {
            for (size_t col = c0; col <= c1; ++col) f(row * m_side + col);
        }
    }

    const Rings& m_rings;
    double m_reach;
    size_t m_side = 1;
    double m_x0 = 0, m_y0 = 0, m_cw = 1, m_ch = 1;
    std::vector<size_t> m_first;
    std::vector<uint32_t> m_edges;
    mutable std::vector<uint32_t> m_stamp;
    mutable uint32_t m_round = 0;
};

// The ring each vertex (and so each edge) belongs to.
std::vector<uint32_t> ringOfVertices(const Rings& r) {
    std::vector<uint32_t> ring(r.pts.size());
    for (size_t k = 0; k < r.count(); ++k) std::fill(ring.begin() + r.start[k], ring.begin() + r.start[k + 1], k);
    return ring;
}

// Where on edge a-b the point q comes nearest (0 to 1), and how near.
double nearestOnEdge(const PointF2d& a, const PointF2d& b, const PointF2d& q, double& distance) {
    const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
    const double t = len2 > 0 ? std::clamp(((q.x - a.x) * vx + (q.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    distance = std::hypot(q.x - a.x - t * vx, q.y - a.y - t * vy);
    return t;
}

// A hole drawn on its outline (or two outlines drawn on one another) may stand off it by
// rounding, 1e-15 mm: once on the path operations' grid such a sliver is area of its own, and
// a growing offset makes real fill of it. Every vertex within kOnOutline of another ring's
// outline is put onto it: onto that ring's vertex, or made a vertex of that ring's edge too,
// so both rings run through the very same points and their shared stretch cancels exactly.
Rings snapTouchingRings(const Rings& r) {
    const std::vector<uint32_t> ringOf = ringOfVertices(r);
    const EdgeGrid grid(r, kOnOutline);
    std::vector<PointF2d> pts = r.pts;
    struct Insert {
        uint32_t edge;
        double t;
        PointF2d p;
    };
    std::vector<Insert> inserts;
    for (uint32_t v = 0; v < r.pts.size(); ++v) {
        const PointF2d& q = r.pts[v];
        bool done = false;
        grid.near(q.x, q.y, q.x, q.y, [&](uint32_t e) {
            if (done || ringOf[e] == ringOf[v]) return;
            const PointF2d& a = r.pts[e];
            const PointF2d& b = r.pts[r.next[e]];
            double d;
            const double t = nearestOnEdge(a, b, q, d);
            if (!(d <= kOnOutline)) return;
            done = true;
            if (std::hypot(q.x - a.x, q.y - a.y) <= kOnOutline) {
                pts[v] = a;
            } else if (std::hypot(q.x - b.x, q.y - b.y) <= kOnOutline) {
                pts[v] = b;
            } else {
                inserts.push_back(Insert{e, t, q});
            }
        });
    }
    if (inserts.empty() && pts == r.pts) return r;
    std::sort(inserts.begin(), inserts.end(),
              [](const Insert& x, const Insert& y) { return x.edge < y.edge || (x.edge == y.edge && x.t < y.t); });
    Rings out;
    size_t k = 0;
    for (size_t ring = 0; ring < r.count(); ++ring) {
        std::vector<PointF2d> path;
        for (uint32_t v = r.start[ring]; v < r.start[ring + 1]; ++v) {
            if (path.empty() || path.back() != pts[v]) path.push_back(pts[v]);
            for (; k < inserts.size() && inserts[k].edge == v; ++k) {
                if (path.back() != inserts[k].p) path.push_back(inserts[k].p);
            }
        }
        while (path.size() > 1 && path.back() == path.front()) path.pop_back();
        if (path.size() >= 3) out.addRing(path.data(), path.size());
    }
    return out;
}

// The stretches where an edge of one ring runs along an edge of another (within kOnOutline
// of its line, overlapping by more than kOnOutline).
SharedStretches findSharedStretches(const Rings& r) {
    SharedStretches shared;
    if (r.count() < 2) return shared;
    const std::vector<uint32_t> ringOf = ringOfVertices(r);
    const EdgeGrid grid(r, kOnOutline);
    for (uint32_t e = 0; e < r.pts.size(); ++e) {
        const PointF2d& a = r.pts[e];
        const PointF2d& b = r.pts[r.next[e]];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length > kOnOutline)) continue;
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        grid.near(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), [&](uint32_t g) {
            if (ringOf[g] == ringOf[e]) return;
            const PointF2d& c = r.pts[g];
            const PointF2d& d = r.pts[r.next[g]];
            const auto off = [&](const PointF2d& q) { return std::fabs((q.x - a.x) * uy - (q.y - a.y) * ux); };
            if (!(off(c) <= kOnOutline && off(d) <= kOnOutline)) return;
            const double tc = ((c.x - a.x) * ux + (c.y - a.y) * uy) / length;
            const double td = ((d.x - a.x) * ux + (d.y - a.y) * uy) / length;
            const double lo = std::max(0.0, std::min(tc, td)), hi = std::min(1.0, std::max(tc, td));
            if ((hi - lo) * length > kOnOutline) shared.byEdge[e].emplace_back(lo, hi);
        });
    }
    return shared;
}

// Even-odd nesting: each outer ring with the holes directly inside it, in ring order.
std::vector<Rings> splitAreas(const Rings& r) {
    const size_t n = r.count();
    // The corners as found: a right or top edge recomputed as x + width may round below
    // the point it came from, and a hole touching that extreme would seem to stick out.
    struct Corners {
        double x0, y0, x1, y1;
    };
    std::vector<Corners> box(n);
    for (size_t i = 0; i < n; ++i) {
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (uint32_t v = r.start[i]; v < r.start[i + 1]; ++v) {
            x0 = std::min(x0, r.pts[v].x), x1 = std::max(x1, r.pts[v].x);
            y0 = std::min(y0, r.pts[v].y), y1 = std::max(y1, r.pts[v].y);
        }
        box[i] = Corners{x0, y0, x1, y1};
    }
    auto holds = [&](size_t outer, size_t inner) {
        const Corners& a = box[outer];
        const Corners& b = box[inner];
        if (b.x0 < a.x0 || b.y0 < a.y0 || b.x1 > a.x1 || b.y1 > a.y1) return false;
        return ringInside(r, inner, outer);
    };
    std::vector<size_t> depth(n, 0);
    std::vector<size_t> parent(n, n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (i != j && holds(j, i)) ++depth[i];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 == 0) continue;
        for (size_t j = 0; j < n; ++j) {
            if (i != j && depth[j] + 1 == depth[i] && holds(j, i)) parent[i] = j;
        }
    }
    std::vector<Rings> areas;
    std::vector<size_t> areaOf(n, n);
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 != 0) continue;
        areaOf[i] = areas.size();
        areas.emplace_back();
        areas.back().addRing(&r.pts[r.start[i]], r.start[i + 1] - r.start[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 == 0 || parent[i] == n) continue;
        areas[areaOf[parent[i]]].addRing(&r.pts[r.start[i]], r.start[i + 1] - r.start[i]);
    }
    return areas;
}

// Line patterns of one layer setting.
struct LineStyle {
    uint8_t pattern;
    double startOffset, endOffset;
    double shortest;  // pieces shorter than this are left out (simplify); 0 keeps all
};

// The ends of a piece walked forwards (x0 to x1) or backwards, after the offsets; false
// when nothing is left of it.
bool trimPiece(const Piece& p, bool forwards, const LineStyle& st, double& from, double& to) {
    if (forwards) {
        from = p.x0 + st.startOffset;
        to = p.x1 - st.endOffset;
    } else {
        from = p.x1 - st.startOffset;
        to = p.x0 + st.endOffset;
    }
    const double len = forwards ? to - from : from - to;
    return len >= std::max(st.shortest, HatchFill::kMinPieceLength);
}

void linePath(const Scan& s, size_t line, double from, double to, PathsF2d& out) {
    PathF2d path;
    path.push_back(s.toDoc(from, line));
    path.push_back(s.toDoc(to, line));
    out.push_back(std::move(path));
}

// Patterns 1 (back and forth) and 2 (one direction): line after line.
void emitByLine(const Scan& s, const LineStyle& st, PathsF2d& out) {
    const auto& pieces = s.pieces();
    size_t marked = 0;
    for (size_t line = 0; line < s.lines(); ++line) {
        const size_t first = s.firstPiece(line), end = s.endPiece(line);
        if (first == end) continue;
        const bool forwards = st.pattern == 2 || marked % 2 == 0;
        ++marked;
        for (size_t k = 0; k < end - first; ++k) {
            const Piece& p = pieces[forwards ? first + k : end - 1 - k];
            double from, to;
            if (trimPiece(p, forwards, st, from, to)) linePath(s, line, from, to, out);
        }
    }
}

// Patterns 3 (connected) and 4 (broken): area by area, each line followed by the piece of
// the next line that the outline leads to.
void emitByArea(const Scan& s, const LineStyle& st, PathsF2d& out) {
    const auto& pieces = s.pieces();
    std::vector<bool> used(pieces.size(), false);
    std::vector<uint32_t> via;
    const bool connect = st.pattern == 3;
    const bool alongOutline = st.startOffset == 0 && st.endOffset == 0;
    for (size_t startLine = 0; startLine < s.lines(); ++startLine) {
        for (size_t i = s.firstPiece(startLine); i < s.endPiece(startLine); ++i) {
            if (used[i]) continue;
            PathF2d path;
            bool joined = false;  // the previous piece was kept and leads to this one
            std::vector<PointF2d> bridge;
            size_t line = startLine;
            uint32_t cur = static_cast<uint32_t>(i);
            bool forwards = true;
            while (true) {
                used[cur] = true;
                const Piece& p = pieces[cur];
                double from, to;
                const bool kept = trimPiece(p, forwards, st, from, to);
                if (!connect) {
                    if (kept) linePath(s, line, from, to, out);
                } else if (kept) {
                    if (!joined && !path.empty()) {
                        out.push_back(std::move(path));
                        path = PathF2d();
                    }
                    if (joined && alongOutline) path.insert(path.end(), bridge.begin(), bridge.end());
                    path.push_back(s.toDoc(from, line));
                    path.push_back(s.toDoc(to, line));
                }
                const uint32_t e = forwards ? p.e1 : p.e0;
                const uint32_t f = s.walkUp(e, line, via);
                if (f == kNone) break;
                const uint32_t nextPiece = s.pieceAt(line + 1, f, forwards);
                if (nextPiece == kNone || used[nextPiece]) break;
                bridge.clear();
                for (uint32_t v : via) bridge.push_back(s.vertexDoc(v));
                joined = kept;
                cur = nextPiece;
                ++line;
                forwards = !forwards;
            }
            if (!path.empty()) out.push_back(std::move(path));
        }
    }
}

// Rays from the centre of the area's bounds, cut even-odd against the rings; each ray's
// pieces are taken from the budget before they are stored.
SdkError emitRays(const Rings& r, const FillLayerParam& layer, FillBudget& budget, PathsF2d& out) {
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& p : r.pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const PointF2d centre((x0 + x1) / 2, (y0 + y1) / 2);
    const uint64_t count = layer.rayLineCount;
    std::vector<double> xs;
    std::vector<PointF2d> rp(r.pts.size());
    bool openAtCentre = false;  // pattern 8: the last path ends at the centre
    for (uint64_t j = 0; j < count; ++j) {
        const Frame frame(layer.rayStartAngle + 360.0 * static_cast<double>(j) / static_cast<double>(count));
        for (size_t v = 0; v < rp.size(); ++v) {
            rp[v] = frame.to(PointF2d(r.pts[v].x - centre.x, r.pts[v].y - centre.y));
        }
        xs.clear();
        for (uint32_t e = 0; e < rp.size(); ++e) {
            const PointF2d& a = rp[e];
            const PointF2d& b = rp[r.next[e]];
            const bool cross = a.y < b.y ? (a.y <= 0 && 0 < b.y) : (b.y <= 0 && 0 < a.y);
            if (cross) xs.push_back(a.x + (0 - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        std::vector<std::pair<double, double>> parts;
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            const double from = std::max(xs[k], 0.0), to = xs[k + 1];
            if (to - from >= HatchFill::kMinPieceLength) parts.emplace_back(from, to);
        }
        if (!budget.take(parts.size(), parts.size() * pathBytes(2))) return err::kOutOfRange;
        const bool inwards = layer.fillType != 6 && j % 2 == 1;
        if (inwards) std::reverse(parts.begin(), parts.end());
        for (size_t k = 0; k < parts.size(); ++k) {
            const double a = inwards ? parts[k].second : parts[k].first;
            const double b = inwards ? parts[k].first : parts[k].second;
            const PointF2d pa = frame.from(a, 0), pb = frame.from(b, 0);
            const PointF2d da(pa.x + centre.x, pa.y + centre.y), db(pb.x + centre.x, pb.y + centre.y);
            if (layer.fillType == 8 && openAtCentre && k == 0 && a == 0 && !out.empty()) {
                out.back().push_back(db);
            } else {
                PathF2d path;
                path.push_back(da);
                path.push_back(db);
                out.push_back(std::move(path));
            }
            openAtCentre = false;
        }
        openAtCentre = inwards && !parts.empty() && parts.back().first == 0;
    }
    return 0;
}

SdkError checkLayer(const FillLayerParam& layer) {
    if (layer.fillType < 1 || layer.fillType > 8) return err::kIllegalParam;
    if (!isFiniteValue(layer.outlineOffset)) return err::kIllegalParam;
    if (layer.fillType <= 5) {
        if (!isFiniteValue(layer.fillSpace) || !(layer.fillSpace > 0)) return err::kIllegalParam;
        if (!isFiniteValue(layer.fillAngle) || !isFiniteValue(layer.startOffset) || !isFiniteValue(layer.endOffset)) {
            return err::kIllegalParam;
        }
    } else {
        if (layer.rayLineCount == 0 || layer.rayLineCount > HatchFill::kMaxRays) return err::kIllegalParam;
        if (!isFiniteValue(layer.rayStartAngle)) return err::kIllegalParam;
    }
    return 0;
}

// The fill boundary of a layer: the sources combined by the clip type, then moved by the
// outline offset.
SdkError fillBoundary(const std::vector<Rings>& sources, const FillLayerParam& layer, Rings& out) {
    Rings region;
    const bool clip = sources.size() > 1 && layer.clipType >= 1 && layer.clipType <= 3;
    if (clip) {
        geometry::PathOperation op(toPaths(sources[0]));
        for (size_t i = 1; i < sources.size(); ++i) {
            const PathsF2d paths = toPaths(sources[i]);
            const bool ok = layer.clipType == 1 ? op.intersect(paths)
                            : layer.clipType == 2 ? op.union_(paths)
                                                  : op.difference(paths);
            if (!ok) return err::kOutOfRange;
        }
        SdkError e = toRings(op.getResult(true), region);
        if (e) return e;
    } else if (sources.size() == 1) {
        region = sources[0];
    } else {
        for (const auto& s : sources) {
            for (size_t i = 0; i < s.count(); ++i) region.addRing(&s.pts[s.start[i]], s.start[i + 1] - s.start[i]);
        }
    }
    if (layer.outlineOffset != 0 && !region.empty()) {
        geometry::PathOperation op(toPaths(snapTouchingRings(region)));
        if (!op.offset(-layer.outlineOffset, kArcTolerance, geometry::PathOperation::kJointRound,
                       geometry::PathOperation::kEndPolygon)) {
            return err::kOutOfRange;
        }
        return toRings(op.getResult(true), out);
    }
    out = std::move(region);
    return 0;
}

SdkError emitRings(const Rings& area, double spacing, FillBudget& budget, PathsF2d& out) {
    double y0 = std::numeric_limits<double>::max(), y1 = -y0, x0 = y0, x1 = -y0;
    for (const auto& p : area.pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (!(std::min(x1 - x0, y1 - y0) / 2 / spacing < static_cast<double>(kMaxRings))) return err::kOutOfRange;
    const PathsF2d base = toPaths(area);
    for (size_t k = 1;; ++k) {
        geometry::PathOperation op(base);
        if (!op.offset(-spacing * static_cast<double>(k), kArcTolerance, geometry::PathOperation::kJointRound,
                       geometry::PathOperation::kEndPolygon)) {
            return err::kOutOfRange;
        }
        PathsF2d ring = op.getResult(true);
        if (ring.empty()) break;
        if (!budget.take(ring)) return err::kOutOfRange;
        for (auto& p : ring) out.push_back(std::move(p));
    }
    return 0;
}

int setCount(const FillLayerParam& layer) { return layer.enableCrossFill ? 2 : 1; }
Frame setFrame(const FillLayerParam& layer, int set) { return Frame(layer.fillAngle + 90.0 * set); }

// Cuts the lines of every set over one area; their output was reserved beforehand.
SdkError emitLines(const Rings& area, const FillLayerParam& layer, bool simplify, PathsF2d& out) {
    const bool evenly = layer.enableFillEvenly;
    LineStyle st{layer.fillType, evenly ? 0.0 : layer.startOffset, evenly ? 0.0 : layer.endOffset,
                 simplify ? layer.fillSpace / 2 : 0.0};
    // Connected lines joined along the outline must not run where a hole's edge lies on it.
    SharedStretches shared;
    if (st.pattern == 3 && st.startOffset == 0 && st.endOffset == 0) shared = findSharedStretches(area);
    for (int set = 0; set < setCount(layer); ++set) {
        Scan scan(area, setFrame(layer, set));
        scan.setShared(&shared);
        SdkError e = scan.place(layer.fillSpace, evenly);
        if (e) return e;
        scan.cut();
        if (st.pattern <= 2) {
            emitByLine(scan, st, out);
        } else {
            emitByArea(scan, st, out);
        }
    }
    return 0;
}

SdkError collectSources(const std::vector<PathsF2d>& sources, std::vector<Rings>& out) {
    for (const auto& s : sources) {
        Rings r;
        SdkError e = addClosedPaths(s, r);
        if (e) return e;
        if (!r.empty()) out.push_back(std::move(r));
    }
    return out.empty() ? err::kIllegalShape : 0;
}

// One enabled layer made ready: its fill boundary, as one area or split into areas.
struct LayerPlan {
    const FillLayerParam* layer = nullptr;
    std::vector<Rings> areas;
};

SdkError planLayer(const std::vector<Rings>& sources, const FillLayerParam& layer, LayerPlan& plan) {
    plan.layer = &layer;
    Rings boundary;
    SdkError e = fillBoundary(sources, layer, boundary);
    if (e || boundary.empty()) return e;
    if (layer.caclAsOne) {
        plan.areas.push_back(std::move(boundary));
    } else {
        plan.areas = splitAreas(boundary);
    }
    return 0;
}

// Takes the output of every set of lines of a layer from the budget, measured without
// cutting: the most pieces the crossings can pair into and, for connected lines, the
// outline vertices their joins can pass.
SdkError reserveLines(const LayerPlan& plan, FillBudget& budget) {
    const FillLayerParam& layer = *plan.layer;
    if (layer.fillType > 4) return 0;
    for (const auto& area : plan.areas) {
        for (int set = 0; set < setCount(layer); ++set) {
            Scan scan(area, setFrame(layer, set));
            SdkError e = scan.place(layer.fillSpace, layer.enableFillEvenly);
            if (e) return e;
            const uint64_t crossings = scan.countCrossings();
            const uint64_t pieces = crossings / 2;
            uint64_t bytes = pieces * pathBytes(2);
            if (layer.fillType == 3) bytes += scan.vertexCount() * sizeof(PointF2d);
            if (!budget.take(pieces, bytes, scan.cutBytes(crossings))) return err::kOutOfRange;
        }
    }
    return 0;
}

SdkError emitLayer(const LayerPlan& plan, bool edgeFirst, bool simplify, FillBudget& budget, PathsF2d& out) {
    const FillLayerParam& layer = *plan.layer;
    PathsF2d lines;
    for (const auto& area : plan.areas) {
        SdkError e;
        if (layer.fillType == 5) {
            e = emitRings(area, layer.fillSpace, budget, lines);
        } else if (layer.fillType >= 6) {
            e = emitRays(area, layer, budget, lines);
        } else {
            e = emitLines(area, layer, simplify, lines);
        }
        if (e) return e;
    }
    // The edge pass follows the boundary whichever way the lines were laid.
    PathsF2d edge;
    if (layer.enableOutline) {
        for (const auto& area : plan.areas) area.toPaths(edge);
        if (!budget.take(edge)) return err::kOutOfRange;
    }
    PathsF2d& first = edgeFirst ? edge : lines;
    PathsF2d& second = edgeFirst ? lines : edge;
    out.insert(out.end(), std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()));
    out.insert(out.end(), std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()));
    return 0;
}

// The paths of each layer, one list per layer, under one budget: every layer is planned and
// every set of lines measured before anything is cut, so a fill past the bounds fails
// before it allocates its output.
SdkError fillLayers(const std::vector<PathsF2d>& sources, const std::vector<const FillLayerParam*>& layers,
                    bool edgeFirst, bool simplify, std::vector<PathsF2d>& out) {
    for (const auto* layer : layers) {
        SdkError e = checkLayer(*layer);
        if (e) return e;
    }
    std::vector<Rings> rings;
    SdkError e = collectSources(sources, rings);
    if (e) return e;
    std::vector<LayerPlan> plans(layers.size());
    FillBudget budget;
    for (size_t i = 0; i < layers.size(); ++i) {
        e = planLayer(rings, *layers[i], plans[i]);
        if (e) return e;
        e = reserveLines(plans[i], budget);
        if (e) return e;
    }
    std::vector<PathsF2d> result(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        if (plans[i].areas.empty()) continue;
        e = emitLayer(plans[i], edgeFirst, simplify, budget, result[i]);
        if (e) return e;
    }
    out = std::move(result);
    return 0;
}

// Runs a fill step, turning an allocation failure into its code.
template <class Step>
SdkError guarded(Step step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        return err::kNoMemory;
    } catch (const std::length_error&) {
        return err::kNoMemory;
    }
}

}  // namespace

SdkError HatchFill::generateLayer(const std::vector<PathsF2d>& sources, const FillLayerParam& layer, bool edgeFirst,
                                  bool simplify, PathsF2d& out) {
    return guarded([&]() -> SdkError {
        std::vector<PathsF2d> paths;
        SdkError e = fillLayers(sources, {&layer}, edgeFirst, simplify, paths);
        if (e) return e;
        out.insert(out.end(), std::make_move_iterator(paths[0].begin()), std::make_move_iterator(paths[0].end()));
        return 0;
    });
}

SdkError HatchFill::generate(const std::vector<PathsF2d>& sources, const FillParam& fill, MultiPathsF2d& out) {
    if (!fill.isFillEnabled()) return 0;
    std::vector<const FillLayerParam*> layers;
    for (const auto& layer : fill.layer) {
        if (layer.enabled) layers.push_back(&layer);
    }
    return guarded([&]() -> SdkError {
        std::vector<PathsF2d> paths;
        SdkError e = fillLayers(sources, layers, fill.edgeFirst, fill.simplify, paths);
        if (e) return e;
        MultiPathsF2d groups;
        for (size_t i = 0; i < layers.size(); ++i) {
            if (paths[i].empty()) continue;
            paths[i].attribute = layers[i]->penID;
            groups.push_back(std::move(paths[i]));
        }
        out.insert(out.end(), std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
        return 0;
    });
}

SdkError HatchFill::composeShapePath(const PathsF2d& outline, uint8_t pen, const FillParam& fill,
                                     MultiPathsF2d& out) {
    MultiPathsF2d layers;
    SdkError e = generate({outline}, fill, layers);
    if (e) return e;
    return guarded([&]() -> SdkError {
        PathsF2d edge = outline;
        edge.attribute = pen;
        if (!fill.enableEdge) {
            for (auto& p : edge) {
                if (p.type < 16) p.type = kHiddenOutline;
            }
        }
        MultiPathsF2d result;
        const bool edgeBefore = !fill.enableEdge || fill.edgeFirst;
        if (edgeBefore && !edge.empty()) result.push_back(std::move(edge));
        for (auto& g : layers) result.push_back(std::move(g));
        if (!edgeBefore && !edge.empty()) result.push_back(std::move(edge));
        out = std::move(result);
        return 0;
    });
}

SdkError HatchFill::scanLines(const PathsF2d& outlines, double angleDeg, double spacing, bool evenly,
                              PathsF2d& out) {
    if (!isFiniteValue(angleDeg) || !isFiniteValue(spacing) || !(spacing > 0)) return err::kIllegalParam;
    return guarded([&]() -> SdkError {
        Rings rings;
        SdkError e = addClosedPaths(outlines, rings);
        if (e) return e;
        if (rings.empty()) return err::kIllegalShape;
        const Frame frame(angleDeg);
        Scan scan(rings, frame);
        e = scan.place(spacing, evenly);
        if (e) return e;
        FillBudget budget;
        if (!budget.take(scan.lines(), scan.lines() * pathBytes(2))) return err::kOutOfRange;
        double xmin = std::numeric_limits<double>::max(), xmax = -xmin;
        for (const auto& p : rings.pts) {
            const double x = frame.to(p).x;
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
        }
        PathsF2d lines;
        lines.reserve(scan.lines());
        for (size_t line = 0; line < scan.lines(); ++line) {
            PathF2d path;
            path.push_back(scan.toDoc(xmin - kScanLineOverhang, line));
            path.push_back(scan.toDoc(xmax + kScanLineOverhang, line));
            lines.push_back(std::move(path));
        }
        out.insert(out.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
        return 0;
    });
}
