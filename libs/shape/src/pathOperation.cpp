// Path operations over Clipper. Points are scaled to integers (kScale per millimetre);
// each operand is first resolved even-odd into non-overlapping outlines, then combined
// with the region non-zero.
#include "shape/pathOperation.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace geometry {

namespace {

// Clipper refuses coordinates beyond this (its full 64-bit range).
constexpr double kMaxCoordinate = 4.0e18;

enum Op { kOpUnion, kOpIntersect, kOpDifference };

// Paths of fewer than minPoints points are left out.
bool toClipper(const PathsF2d& in, ClipperLib::Paths& out, size_t minPoints = 3) {
    for (const auto& path : in) {
        ClipperLib::Path p;
        p.reserve(path.size());
        for (const auto& pt : path) {
            const double x = std::round(pt.x * PathOperation::kScale), y = std::round(pt.y * PathOperation::kScale);
            if (!(std::fabs(x) < kMaxCoordinate && std::fabs(y) < kMaxCoordinate)) return false;
            p.emplace_back(static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y));
        }
        if (p.size() >= minPoints) out.push_back(std::move(p));
    }
    return true;
}

template <class IntPaths>
ClipperLib::Paths toClipperPaths(const IntPaths& in) {
    ClipperLib::Paths out;
    out.reserve(in.size());
    for (const auto& p : in) {
        ClipperLib::Path q;
        q.reserve(p.size());
        for (const auto& pt : p) q.emplace_back(pt.first, pt.second);
        out.push_back(std::move(q));
    }
    return out;
}

template <class IntPaths>
IntPaths fromClipperPaths(const ClipperLib::Paths& in) {
    IntPaths out;
    out.reserve(in.size());
    for (const auto& p : in) {
        typename IntPaths::value_type q;
        q.reserve(p.size());
        for (const auto& pt : p) q.emplace_back(pt.X, pt.Y);
        out.push_back(std::move(q));
    }
    return out;
}

// The same, releasing each path of in once it is copied.
std::vector<std::vector<std::pair<int64_t, int64_t>>> takeClipperPaths(ClipperLib::Paths&& in) {
    std::vector<std::vector<std::pair<int64_t, int64_t>>> out;
    out.reserve(in.size());
    for (auto& p : in) {
        std::vector<std::pair<int64_t, int64_t>> q;
        q.reserve(p.size());
        for (const auto& pt : p) q.emplace_back(pt.X, pt.Y);
        ClipperLib::Path().swap(p);
        out.push_back(std::move(q));
    }
    in.clear();
    return out;
}

// Whether a path's points all lie on one line (a point, a line out and back): it encloses
// nothing under any fill rule. Products of grid coordinates need 128 bits.
bool coversNothing(const ClipperLib::Path& p) {
    for (size_t i = 1; i < p.size(); ++i) {
        if (p[i].X == p[0].X && p[i].Y == p[0].Y) continue;
        const __int128 dx = p[i].X - p[0].X, dy = p[i].Y - p[0].Y;
        for (size_t j = i + 1; j < p.size(); ++j) {
            if (dx * (p[j].Y - p[0].Y) != dy * (p[j].X - p[0].X)) return false;
        }
        return true;
    }
    return true;
}

bool normalise(const ClipperLib::Paths& in, ClipperLib::Paths& out) {
    // Clipper reports an operation without any edge as failed; paths that cover nothing
    // (a point, a line out and back) resolve to nothing.
    if (std::all_of(in.begin(), in.end(), coversNothing)) {
        out.clear();
        return true;
    }
    try {
        ClipperLib::Clipper c;
        c.AddPaths(in, ClipperLib::ptSubject, true);
        return c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    } catch (const std::exception&) {
        return false;  // Clipper throws on coordinates beyond its range
    }
}

// The non-zero union of outlines. A point's winding counts only the outlines whose bounding
// boxes hold it, so outlines fall into groups whose boxes overlap or touch, and the groups
// unite apart: one outline alone that is strictly convex is already its own union, the
// others go to Clipper in batches of a few groups (nearby ones, since groups are taken in
// order of their left edges) so that no scan line crosses more than a batch's edges.
struct Box {
    ClipperLib::cInt x0, y0, x1, y1;
};

Box boxOf(const ClipperLib::Path& p) {
    Box b{p[0].X, p[0].Y, p[0].X, p[0].Y};
    for (const auto& pt : p) {
        b.x0 = std::min(b.x0, pt.X), b.x1 = std::max(b.x1, pt.X);
        b.y0 = std::min(b.y0, pt.Y), b.y1 = std::max(b.y1, pt.Y);
    }
    return b;
}

// Whether a counter-clockwise path turns left at every corner and goes round once (its
// edges' x direction changes sign exactly twice): Clipper would return it as it is.
bool strictlyConvex(const ClipperLib::Path& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    int changes = 0, lastSign = 0, firstSign = 0;
    for (size_t i = 0; i < n; ++i) {
        const ClipperLib::IntPoint& a = p[i];
        const ClipperLib::IntPoint& b = p[(i + 1) % n];
        const ClipperLib::IntPoint& c = p[(i + 2) % n];
        const __int128 cross = __int128(b.X - a.X) * (c.Y - b.Y) - __int128(b.Y - a.Y) * (c.X - b.X);
        if (cross <= 0) return false;
        const int sign = b.X > a.X ? 1 : b.X < a.X ? -1 : 0;
        if (sign == 0) continue;
        if (firstSign == 0) firstSign = sign;
        if (lastSign != 0 && sign != lastSign) ++changes;
        lastSign = sign;
    }
    if (lastSign != firstSign) ++changes;
    return changes == 2;
}

bool uniteAll(const ClipperLib::Paths& in, ClipperLib::Paths& out) {
    if (in.empty()) return true;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(in, ClipperLib::ptSubject, true);
        return c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const std::exception&) {
        return false;
    }
}

size_t root(std::vector<size_t>& parent, size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

bool uniteApart(ClipperLib::Paths in, ClipperLib::Paths& out) {
    out.clear();
    const size_t n = in.size();
    if (n == 0) return true;
    std::vector<Box> boxes(n);
    for (size_t i = 0; i < n; ++i) boxes[i] = boxOf(in[i]);
    std::vector<size_t> order(n), parent(n);
    for (size_t i = 0; i < n; ++i) order[i] = parent[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].x0 < boxes[b].x0; });
    // A sweep from left to right against the boxes still open, those of ordinary height
    // ordered by their lower edge, so that only the ones near in height are compared; the
    // few tall ones are compared with every box. Past a bound of comparisons everything is
    // one group.
    std::vector<ClipperLib::cInt> heights(n);
    for (size_t i = 0; i < n; ++i) heights[i] = boxes[i].y1 - boxes[i].y0;
    std::nth_element(heights.begin(), heights.begin() + n / 2, heights.end());
    const ClipperLib::cInt tall = std::max<ClipperLib::cInt>(heights[n / 2], 1) * 4;
    const size_t maxComparisons = 64 * n + 1000000;
    size_t comparisons = 0;
    std::multimap<ClipperLib::cInt, size_t> open;  // lower edge -> outline
    std::vector<std::multimap<ClipperLib::cInt, size_t>::iterator> where(n, open.end());
    std::vector<size_t> openTall;
    using Closing = std::pair<ClipperLib::cInt, size_t>;  // right edge, outline
    std::priority_queue<Closing, std::vector<Closing>, std::greater<Closing>> closing;
    const auto join = [&](size_t a, size_t b) { parent[root(parent, a)] = root(parent, b); };
    for (size_t i : order) {
        const Box& b = boxes[i];
        while (!closing.empty() && closing.top().first < b.x0) {
            open.erase(where[closing.top().second]);
            closing.pop();
        }
        for (size_t k = 0; k < openTall.size();) {
            const Box& o = boxes[openTall[k]];
            if (o.x1 < b.x0) {
                openTall[k] = openTall.back();
                openTall.pop_back();
                continue;
            }
            if (o.y0 <= b.y1 && b.y0 <= o.y1) join(openTall[k], i);
            ++k;
        }
        comparisons += openTall.size();
        for (auto it = open.lower_bound(b.y0 - tall); it != open.end() && it->first <= b.y1; ++it) {
            if (b.y0 <= boxes[it->second].y1) join(it->second, i);
            ++comparisons;
        }
        if (comparisons > maxComparisons) return uniteAll(in, out);
        if (b.y1 - b.y0 > tall) {
            openTall.push_back(i);
        } else {
            where[i] = open.emplace(b.y0, i);
            closing.emplace(b.x1, i);
        }
    }
    // The groups in order of their leftmost outline, each with its outlines.
    std::vector<size_t> groupOf(n, SIZE_MAX), firstOf;
    std::vector<std::vector<size_t>> members;
    for (size_t i : order) {
        const size_t r = root(parent, i);
        if (groupOf[r] == SIZE_MAX) {
            groupOf[r] = members.size();
            members.emplace_back();
        }
        members[groupOf[r]].push_back(i);
    }
    constexpr size_t kBatchPoints = 4096;
    ClipperLib::Paths batch, united;
    size_t batchPoints = 0;
    const auto flush = [&] {
        united.clear();
        if (!uniteAll(batch, united)) return false;
        out.insert(out.end(), std::make_move_iterator(united.begin()), std::make_move_iterator(united.end()));
        batch.clear();
        batchPoints = 0;
        return true;
    };
    for (const auto& group : members) {
        if (group.size() == 1 && strictlyConvex(in[group[0]])) {
            out.push_back(std::move(in[group[0]]));
            continue;
        }
        for (size_t i : group) {
            batchPoints += in[i].size();
            batch.push_back(std::move(in[i]));
        }
        if (batchPoints >= kBatchPoints && !flush()) return false;
    }
    return flush();
}

}  // namespace

PathOperation::PathOperation(const PathsF2d& paths) { addPath(paths); }

PathOperation::PathOperation(const PathF2d& path) { addPath(path); }

bool PathOperation::combine(const PathsF2d& paths, int op) {
    ClipperLib::Paths operand, clean;
    if (!toClipper(paths, operand) || (!operand.empty() && !normalise(operand, clean))) return false;
    // Clipper reports an operation without any edge as failed; with an empty side the result
    // is plain.
    if (clean.empty()) {
        if (op == kOpIntersect) m_region.clear();
        return true;
    }
    if (m_region.empty() && op != kOpUnion) return true;
    const ClipperLib::Paths region = toClipperPaths(m_region);
    ClipperLib::Paths result;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(region, ClipperLib::ptSubject, true);
        c.AddPaths(clean, ClipperLib::ptClip, true);
        const ClipperLib::ClipType type = op == kOpUnion       ? ClipperLib::ctUnion
                                          : op == kOpIntersect ? ClipperLib::ctIntersection
                                                               : ClipperLib::ctDifference;
        if (!c.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    m_region = fromClipperPaths<std::vector<IntPath>>(result);
    return true;
}

bool PathOperation::addPath(const PathsF2d& paths) { return combine(paths, kOpUnion); }

bool PathOperation::addPathSets(const std::vector<PathsF2d>& sets) {
    return addSets(const_cast<std::vector<PathsF2d>*>(&sets), false);
}

bool PathOperation::addPathSets(std::vector<PathsF2d>&& sets) {
    const bool ok = addSets(&sets, true);
    sets.clear();
    return ok;
}

bool PathOperation::addSets(std::vector<PathsF2d>* sets, bool release) {
    // Every set is brought to outlines that wind once around what it covers (outer outlines
    // counter-clockwise, holes clockwise), so that the non-zero union of all of them covers
    // exactly what the sets cover one by one.
    ClipperLib::Paths operands = toClipperPaths(m_region);
    for (PathsF2d& set : *sets) {
        ClipperLib::Paths in;
        const bool read = toClipper(set, in);
        if (release) PathsF2d().swap(set);
        if (!read) return false;
        if (in.size() == 1) {
            if (coversNothing(in[0])) continue;  // Clipper would refuse it alone
            if (!ClipperLib::Orientation(in[0])) ClipperLib::ReversePath(in[0]);
            operands.push_back(std::move(in[0]));
            continue;
        }
        ClipperLib::Paths clean;
        if (!normalise(in, clean)) return false;
        operands.insert(operands.end(), std::make_move_iterator(clean.begin()), std::make_move_iterator(clean.end()));
    }
    ClipperLib::Paths result;
    if (!uniteApart(std::move(operands), result)) return false;
    m_region = takeClipperPaths(std::move(result));
    return true;
}
bool PathOperation::addPath(const PathF2d& path) { return addPath(PathsF2d{path}); }
bool PathOperation::union_(const PathsF2d& paths) { return combine(paths, kOpUnion); }
bool PathOperation::union_(const PathF2d& path) { return union_(PathsF2d{path}); }
bool PathOperation::intersect(const PathsF2d& paths) { return combine(paths, kOpIntersect); }
bool PathOperation::intersect(const PathF2d& path) { return intersect(PathsF2d{path}); }
bool PathOperation::difference(const PathsF2d& paths) { return combine(paths, kOpDifference); }
bool PathOperation::difference(const PathF2d& path) { return difference(PathsF2d{path}); }

bool PathOperation::difference(const PathOperation& other) {
    if (&other == this) {
        clear();
        return true;
    }
    if (m_region.empty() || other.m_region.empty()) return clipLines(other.m_region);
    ClipperLib::Paths result;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(toClipperPaths(m_region), ClipperLib::ptSubject, true);
        c.AddPaths(toClipperPaths(other.m_region), ClipperLib::ptClip, true);
        if (!c.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    // The other's lines have no area and so cut nothing.
    if (!clipLines(other.m_region)) return false;
    m_region = fromClipperPaths<std::vector<IntPath>>(result);
    return true;
}

bool PathOperation::openUnion_(const PathsF2d& lines) {
    ClipperLib::Paths in;
    if (!toClipper(lines, in, 2)) return false;
    for (auto& line : fromClipperPaths<std::vector<IntPath>>(in)) {
        // A line that starts where a kept one ends continues it, so a stroke drawn in pieces
        // stays one line.
        if (!m_lines.empty() && m_lines.back().back() == line.front()) {
            m_lines.back().insert(m_lines.back().end(), line.begin() + 1, line.end());
        } else {
            m_lines.push_back(std::move(line));
        }
    }
    return true;
}

bool PathOperation::clipLines(const std::vector<IntPath>& region) {
    if (m_lines.empty() || region.empty()) return true;
    ClipperLib::PolyTree tree;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(toClipperPaths(m_lines), ClipperLib::ptSubject, false);
        c.AddPaths(toClipperPaths(region), ClipperLib::ptClip, true);
        if (!c.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    ClipperLib::Paths open;
    ClipperLib::OpenPathsFromPolyTree(tree, open);
    m_lines = fromClipperPaths<std::vector<IntPath>>(open);
    return true;
}

bool PathOperation::fusion() {
    // The region may hold outlines that touch or overlap after offsets; one union resolves them.
    if (m_region.empty()) return true;
    ClipperLib::Paths merged;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(toClipperPaths(m_region), ClipperLib::ptSubject, true);
        if (!c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    m_region = fromClipperPaths<std::vector<IntPath>>(merged);
    return clipLines(m_region);
}

void PathOperation::clear() {
    m_region.clear();
    m_lines.clear();
}

bool PathOperation::offset(double delta, double arcTolerance, int joint, int end) {
    ClipperLib::JoinType jt;
    switch (joint) {
    case kJointSquare: jt = ClipperLib::jtSquare; break;
    // Clipper has no bevel; a miter limited to 1 cuts every corner flat just the same.
    case kJointBevel: jt = ClipperLib::jtMiter; break;
    case kJointRound: jt = ClipperLib::jtRound; break;
    case kJointMiter: jt = ClipperLib::jtMiter; break;
    default: return false;
    }
    ClipperLib::EndType et;
    switch (end) {
    case kEndPolygon: et = ClipperLib::etClosedPolygon; break;
    case kEndJoined: et = ClipperLib::etClosedLine; break;
    case kEndButt: et = ClipperLib::etOpenButt; break;
    case kEndSquare: et = ClipperLib::etOpenSquare; break;
    case kEndRound: et = ClipperLib::etOpenRound; break;
    default: return false;
    }
    if (!std::isfinite(delta) || !std::isfinite(arcTolerance)) return false;
    // Clipper works to a quarter grid unit at best.
    const double tol = std::max(arcTolerance * kScale, 0.25);
    ClipperLib::ClipperOffset co(joint == kJointBevel ? 1.0 : 2.0, tol);
    ClipperLib::Paths result;
    try {
        co.AddPaths(toClipperPaths(m_region), jt, et);
        co.Execute(result, delta * kScale);
    } catch (const std::exception&) {
        return false;
    }
    m_region = fromClipperPaths<std::vector<IntPath>>(result);
    return true;
}

bool PathOperation::addLineBand(const PathsF2d& lines, double halfWidth, double arcTolerance) {
    if (!std::isfinite(halfWidth) || !std::isfinite(arcTolerance)) return false;
    ClipperLib::Paths open, band;
    if (!toClipper(lines, open, 1)) return false;
    if (open.empty() || halfWidth <= 0) return true;
    try {
        ClipperLib::ClipperOffset co(2.0, std::max(arcTolerance * kScale, 0.25));
        co.AddPaths(open, ClipperLib::jtRound, ClipperLib::etOpenRound);
        co.Execute(band, halfWidth * kScale);
    } catch (const std::exception&) {
        return false;
    }
    PathsF2d outlines;
    for (const auto& p : band) {
        PathF2d path;
        path.reserve(p.size());
        for (const auto& pt : p) path.emplace_back(pt.X / kScale, pt.Y / kScale);
        outlines.push_back(std::move(path));
    }
    return combine(outlines, kOpUnion);
}

PathsF2d PathOperation::getResult(bool closed) const {
    PathsF2d out;
    for (const auto& p : m_region) {
        PathF2d path;
        path.reserve(p.size() + 1);
        for (const auto& pt : p) path.emplace_back(pt.first / kScale, pt.second / kScale);
        if (closed && !path.empty()) path.push_back(path.front());
        out.push_back(std::move(path));
    }
    for (const auto& p : m_lines) {
        PathF2d line;
        line.reserve(p.size());
        for (const auto& pt : p) line.emplace_back(pt.first / kScale, pt.second / kScale);
        out.push_back(std::move(line));
    }
    return out;
}

PathsF2d PathOperation::takeResult(bool closed) {
    PathsF2d out;
    out.reserve(m_region.size() + m_lines.size());
    for (auto& p : m_region) {
        PathF2d path;
        path.reserve(p.size() + (closed ? 1 : 0));
        for (const auto& pt : p) path.emplace_back(pt.first / kScale, pt.second / kScale);
        if (closed && !path.empty()) path.push_back(path.front());
        IntPath().swap(p);
        out.push_back(std::move(path));
    }
    for (auto& p : m_lines) {
        PathF2d line;
        line.reserve(p.size());
        for (const auto& pt : p) line.emplace_back(pt.first / kScale, pt.second / kScale);
        IntPath().swap(p);
        out.push_back(std::move(line));
    }
    clear();
    return out;
}

double PathOperation::area() const {
    double a = 0;
    for (const auto& q : toClipperPaths(m_region)) a += ClipperLib::Area(q);
    return a / (kScale * kScale);
}

}  // namespace geometry
