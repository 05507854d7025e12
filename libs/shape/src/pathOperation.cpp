// Path operations over Clipper. Points are scaled to integers (kScale per millimetre);
// each operand is first resolved even-odd into non-overlapping outlines, then combined
// with the region non-zero.
#include "shape/pathOperation.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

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
    // Every set is brought to outlines that wind once around what it covers (outer outlines
    // counter-clockwise, holes clockwise), so that the non-zero union of all of them covers
    // exactly what the sets cover one by one.
    ClipperLib::Paths operands = toClipperPaths(m_region);
    for (const PathsF2d& set : sets) {
        ClipperLib::Paths in;
        if (!toClipper(set, in)) return false;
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
    if (operands.empty()) {
        m_region.clear();
        return true;
    }
    ClipperLib::Paths result;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(operands, ClipperLib::ptSubject, true);
        if (!c.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    m_region = fromClipperPaths<std::vector<IntPath>>(result);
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

double PathOperation::area() const {
    double a = 0;
    for (const auto& q : toClipperPaths(m_region)) a += ClipperLib::Area(q);
    return a / (kScale * kScale);
}

}  // namespace geometry
