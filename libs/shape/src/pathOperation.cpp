// Path operations over Clipper. Points are scaled to integers (kScale per millimetre);
// each operand is first resolved even-odd into non-overlapping outlines, then combined
// with the region non-zero.
#include "shape/pathOperation.h"

#include "utils/prefaultPages.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace geometry {

namespace {

// Clipper refuses coordinates beyond this (its full 64-bit range).
constexpr double kMaxCoordinate = 4.0e18;

enum Op { kOpUnion, kOpIntersect, kOpDifference };

// A millimetre value on the grid, rounded half away from zero as std::round does (without
// its library call: millions of points go through here); false beyond the grid's range.
bool onGrid(double mm, ClipperLib::cInt& out) {
    const double v = mm * PathOperation::kScale;
    // Near the limit doubles are whole numbers, so checking before rounding is the same.
    if (!(std::fabs(v) < kMaxCoordinate)) return false;
    out = static_cast<ClipperLib::cInt>(v);  // toward zero
    const double fraction = v - static_cast<double>(out);  // exact
    if (fraction >= 0.5) ++out;
    else if (fraction <= -0.5) --out;
    return true;
}

// One path on the grid; false for a point beyond the grid's range.
bool toClipper(const PathF2d& path, ClipperLib::Path& p) {
    p.clear();
    // One spare point: the block then has the size of the closed outline made from it, so
    // that a run of conversions reuses one freed block after another.
    p.reserve(path.size() + 1);
    for (const auto& pt : path) {
        ClipperLib::cInt x, y;
        if (!onGrid(pt.x, x) || !onGrid(pt.y, y)) return false;
        p.emplace_back(x, y);
    }
    return true;
}

// Paths of fewer than minPoints points are left out.
bool toClipper(const PathsF2d& in, ClipperLib::Paths& out, size_t minPoints = 3) {
    for (const auto& path : in) {
        ClipperLib::Path p;
        if (!toClipper(path, p)) return false;
        if (p.size() >= minPoints) out.push_back(std::move(p));
    }
    return true;
}

PathF2d fromClipper(const ClipperLib::Path& p, bool closed) {
    PathF2d path;
    path.reserve(p.size() + (closed ? 1 : 0));
    for (const auto& pt : p) path.emplace_back(pt.X / PathOperation::kScale, pt.Y / PathOperation::kScale);
    if (closed && !path.empty()) path.push_back(path.front());
    return path;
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
// Products of coordinate differences need 128 bits, or 64 within a box under 2^31 a side.
template <class Wide>
bool strictlyConvexIn(const ClipperLib::Path& p) {
    const size_t n = p.size();
    int changes = 0, lastSign = 0, firstSign = 0;
    for (size_t i = 0, j = 1, k = 2 % n; i < n; ++i, j = j + 1 == n ? 0 : j + 1, k = k + 1 == n ? 0 : k + 1) {
        const ClipperLib::IntPoint& a = p[i];
        const ClipperLib::IntPoint& b = p[j];
        const ClipperLib::IntPoint& c = p[k];
        const Wide cross = Wide(b.X - a.X) * (c.Y - b.Y) - Wide(b.Y - a.Y) * (c.X - b.X);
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

bool strictlyConvex(const ClipperLib::Path& p, const Box& box) {
    if (p.size() < 3) return false;
    constexpr ClipperLib::cInt kSmall = ClipperLib::cInt(1) << 31;
    if (box.x1 - box.x0 < kSmall && box.y1 - box.y0 < kSmall) return strictlyConvexIn<int64_t>(p);
    return strictlyConvexIn<__int128>(p);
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

// Outlines of one merge are numbered in 32 bits (a merge of more unites all at once).
using Index = uint32_t;

// The lists of a large merge run to megabytes: room for n values whose fresh pages are
// faulted in with one call before they are first written.
template <class T>
void reserveFaultedIn(std::vector<T>& list, size_t n) {
    list.reserve(n);
    utils::prefaultPages(list.data() + list.size(), list.data() + list.capacity(), 0);
}

template <class T>
std::vector<T> workingList(size_t n, const T& value = T()) {
    std::vector<T> list;
    reserveFaultedIn(list, n);
    list.assign(n, value);
    return list;
}

Index root(std::vector<Index>& parent, Index i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

bool touch(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// Joins (parent, a union-find forest) every two outlines whose boxes overlap or touch. The
// boxes of ordinary size are listed in the cells of a grid about twice their median size
// that they cover (four at most), so that only neighbours are compared; the few larger
// ones look in the cells they cover, or at every box, and at one another. order lists the
// boxes by left edge. False past a bound of comparisons (the caller then unites all at once).
bool joinTouching(const std::vector<Box>& boxes, const std::vector<Index>& order, std::vector<Index>& parent) {
    const size_t n = boxes.size();
    const size_t maxComparisons = 64 * n + 1000000;
    size_t comparisons = 0;
    const auto join = [&](Index a, Index b) { parent[root(parent, a)] = root(parent, b); };

    ClipperLib::cInt x0 = boxes[0].x0, y0 = boxes[0].y0, x1 = boxes[0].x1, y1 = boxes[0].y1;
    std::vector<ClipperLib::cInt> sizes = workingList<ClipperLib::cInt>(n);
    for (size_t i = 0; i < n; ++i) {
        const Box& b = boxes[i];
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
        sizes[i] = std::max(b.x1 - b.x0, b.y1 - b.y0);
    }
    std::nth_element(sizes.begin(), sizes.begin() + n / 2, sizes.end());
    // Coordinates stay within +-4e18, so spans fit unsigned 64 bits. At most about four
    // cells per box: a sparse layout gets larger cells.
    const uint64_t width = uint64_t(x1) - uint64_t(x0), height = uint64_t(y1) - uint64_t(y0);
    uint64_t cell = std::max<uint64_t>(uint64_t(std::max<ClipperLib::cInt>(sizes[n / 2], 1)) * 2, 1);
    const uint64_t mostCells = 4 * uint64_t(n) + 16;
    uint64_t columns, rows;
    for (;;) {
        columns = width / cell + 1, rows = height / cell + 1;
        if (columns <= mostCells && rows <= mostCells && columns * rows <= mostCells) break;
        cell = cell > UINT64_MAX / 2 ? UINT64_MAX : cell * 2;
    }
    const auto column = [&](ClipperLib::cInt x) { return (uint64_t(x) - uint64_t(x0)) / cell; };
    const auto row = [&](ClipperLib::cInt y) { return (uint64_t(y) - uint64_t(y0)) / cell; };
    const auto ordinary = [&](const Box& b) {
        return column(b.x1) - column(b.x0) <= 1 && row(b.y1) - row(b.y0) <= 1;
    };

    // Cell lists, each in order of left edge: counted, then filled.
    std::vector<uint32_t> first = workingList<uint32_t>(columns * rows + 1, 0);
    std::vector<Index> large;
    for (Index i : order) {
        const Box& b = boxes[i];
        if (!ordinary(b)) {
            large.push_back(i);
            continue;
        }
        for (uint64_t c = column(b.x0); c <= column(b.x1); ++c)
            for (uint64_t r = row(b.y0); r <= row(b.y1); ++r) ++first[r * columns + c + 1];
    }
    for (size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
    std::vector<uint32_t> listed = workingList<uint32_t>(first.back()), next(first.begin(), first.end() - 1);
    for (Index i : order) {
        const Box& b = boxes[i];
        if (!ordinary(b)) continue;
        for (uint64_t c = column(b.x0); c <= column(b.x1); ++c)
            for (uint64_t r = row(b.y0); r <= row(b.y1); ++r) listed[next[r * columns + c]++] = i;
    }
    // Within a cell, each box against those after it that start before it ends.
    for (size_t c = 0; c + 1 < first.size(); ++c) {
        for (uint32_t a = first[c]; a < first[c + 1]; ++a) {
            const Box& b = boxes[listed[a]];
            for (uint32_t k = a + 1; k < first[c + 1] && boxes[listed[k]].x0 <= b.x1; ++k) {
                if (touch(b, boxes[listed[k]])) join(listed[a], listed[k]);
                ++comparisons;
            }
            if (comparisons > maxComparisons) return false;
        }
    }
    // The large boxes against the ordinary ones in the cells they cover (or against all,
    // when that is fewer), and against one another.
    for (Index i : large) {
        const Box& b = boxes[i];
        const uint64_t cells = (column(b.x1) - column(b.x0) + 1) * (row(b.y1) - row(b.y0) + 1);
        if (cells >= n) {
            for (Index k = 0; k < n; ++k) {
                if (touch(b, boxes[k])) join(i, k);
            }
            comparisons += n;
        } else {
            for (uint64_t c = column(b.x0); c <= column(b.x1); ++c) {
                for (uint64_t r = row(b.y0); r <= row(b.y1); ++r) {
                    const uint64_t at = r * columns + c;
                    for (uint32_t a = first[at]; a < first[at + 1]; ++a) {
                        if (touch(b, boxes[listed[a]])) join(i, listed[a]);
                    }
                    comparisons += first[at + 1] - first[at] + 1;
                }
            }
        }
        for (size_t k = 0; k < large.size() && large[k] != i; ++k) {
            if (touch(b, boxes[large[k]])) join(i, large[k]);
        }
        comparisons += large.size();
        if (comparisons > maxComparisons) return false;
    }
    return true;
}

bool uniteApart(ClipperLib::Paths in, ClipperLib::Paths& out) {
    out.clear();
    const size_t n = in.size();
    if (n == 0) return true;
    if (n > UINT32_MAX / 8) return uniteAll(in, out);  // cell lists count in 32 bits
    std::vector<Box> boxes = workingList<Box>(n);
    for (size_t i = 0; i < n; ++i) boxes[i] = boxOf(in[i]);
    std::vector<Index> order = workingList<Index>(n), parent = workingList<Index>(n);
    for (Index i = 0; i < n; ++i) order[i] = parent[i] = i;
    std::sort(order.begin(), order.end(), [&](Index a, Index b) { return boxes[a].x0 < boxes[b].x0; });
    if (!joinTouching(boxes, order, parent)) return uniteAll(in, out);
    // The groups in order of their leftmost outline, each with its outlines in that order:
    // numbered by first appearance, then listed one after another (start[g] to start[g + 1]).
    std::vector<Index> groupOf = workingList<Index>(n, UINT32_MAX), start;
    start.reserve(n + 1);
    start.push_back(0);
    for (Index i : order) {
        Index& g = groupOf[root(parent, i)];
        if (g == UINT32_MAX) {
            g = start.size() - 1;
            start.push_back(0);
        }
        ++start[g + 1];
    }
    for (size_t g = 1; g < start.size(); ++g) start[g] += start[g - 1];
    std::vector<Index> members = workingList<Index>(n), next(start.begin(), start.end() - 1);
    for (Index i : order) members[next[groupOf[root(parent, i)]]++] = i;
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
    reserveFaultedIn(out, n);
    for (size_t g = 0; g + 1 < start.size(); ++g) {
        const size_t first = start[g], last = start[g + 1];
        if (last - first == 1 && strictlyConvex(in[members[first]], boxes[members[first]])) {
            out.push_back(std::move(in[members[first]]));
            continue;
        }
        for (size_t k = first; k < last; ++k) {
            batchPoints += in[members[k]].size();
            batch.push_back(std::move(in[members[k]]));
        }
        if (batchPoints >= kBatchPoints && !flush()) return false;
    }
    return flush();
}

}  // namespace

// The region and the open lines, kept in Clipper's own form so that one operation after
// another converts nothing.
struct PathStore {
    ClipperLib::Paths region;
    ClipperLib::Paths lines;
};

namespace {

const ClipperLib::Paths kNoPaths;

const ClipperLib::Paths& regionOf(const std::unique_ptr<PathStore>& s) { return s ? s->region : kNoPaths; }
const ClipperLib::Paths& linesOf(const std::unique_ptr<PathStore>& s) { return s ? s->lines : kNoPaths; }

// The open lines less the parts inside region, as Clipper cuts them.
bool cutLines(const ClipperLib::Paths& lines, const ClipperLib::Paths& region, ClipperLib::Paths& out) {
    ClipperLib::PolyTree tree;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(lines, ClipperLib::ptSubject, false);
        c.AddPaths(region, ClipperLib::ptClip, true);
        if (!c.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    ClipperLib::OpenPathsFromPolyTree(tree, out);
    return true;
}

// Whether all of a line's points lie on one row of the grid.
bool level(const ClipperLib::Path& line) {
    return std::all_of(line.begin(), line.end(), [&](const ClipperLib::IntPoint& p) { return p.Y == line[0].Y; });
}

// x and y swapped: a mirror image, so outlines turn the other way; their non-zero cover stays.
ClipperLib::Paths transposed(const ClipperLib::Paths& paths) {
    ClipperLib::Paths out = paths;
    for (auto& path : out) {
        for (auto& p : path) std::swap(p.X, p.Y);
    }
    return out;
}

// The open lines less the parts inside region (a closed, non-overlapping outline set).
// Clipper loses a line that is level throughout when no other edge lies lower (a board edge
// along the bottom of a layer): such lines are cut with x and y swapped, where they stand
// upright.
bool clipLines(ClipperLib::Paths& lines, const ClipperLib::Paths& region) {
    if (lines.empty() || region.empty()) return true;
    ClipperLib::Paths levelLines, others;
    for (auto& line : lines) (level(line) ? levelLines : others).push_back(std::move(line));
    ClipperLib::Paths kept;
    if (!others.empty() && !cutLines(others, region, kept)) return false;
    if (!levelLines.empty()) {
        ClipperLib::Paths upright;
        if (!cutLines(transposed(levelLines), transposed(region), upright)) return false;
        upright = transposed(upright);
        kept.insert(kept.end(), std::make_move_iterator(upright.begin()), std::make_move_iterator(upright.end()));
    }
    lines = std::move(kept);
    return true;
}

}  // namespace

PathOperation::PathOperation() : m_store(std::make_unique<PathStore>()) {}

PathOperation::PathOperation(const PathsF2d& paths) : PathOperation() { addPath(paths); }

PathOperation::PathOperation(const PathF2d& path) : PathOperation() { addPath(path); }

PathOperation::~PathOperation() = default;

PathOperation::PathOperation(const PathOperation& other)
    : m_store(other.m_store ? std::make_unique<PathStore>(*other.m_store) : std::make_unique<PathStore>()) {}

PathOperation& PathOperation::operator=(const PathOperation& other) {
    if (this != &other) m_store = other.m_store ? std::make_unique<PathStore>(*other.m_store) : std::make_unique<PathStore>();
    return *this;
}

PathOperation::PathOperation(PathOperation&& other) noexcept = default;
PathOperation& PathOperation::operator=(PathOperation&& other) noexcept = default;

PathStore& PathOperation::store() {
    if (!m_store) m_store = std::make_unique<PathStore>();  // after a move
    return *m_store;
}

bool PathOperation::combine(const PathsF2d& paths, int op) {
    ClipperLib::Paths operand, clean;
    if (!toClipper(paths, operand) || (!operand.empty() && !normalise(operand, clean))) return false;
    PathStore& s = store();
    // Clipper reports an operation without any edge as failed; with an empty side the result
    // is plain.
    if (clean.empty()) {
        if (op == kOpIntersect) s.region.clear();
        return true;
    }
    if (s.region.empty() && op != kOpUnion) return true;
    ClipperLib::Paths result;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(s.region, ClipperLib::ptSubject, true);
        c.AddPaths(clean, ClipperLib::ptClip, true);
        const ClipperLib::ClipType type = op == kOpUnion       ? ClipperLib::ctUnion
                                          : op == kOpIntersect ? ClipperLib::ctIntersection
                                                               : ClipperLib::ctDifference;
        if (!c.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    s.region = std::move(result);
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
    PathStore& s = store();
    ClipperLib::Paths operands = s.region;
    reserveFaultedIn(operands, operands.size() + sets->size());
    ClipperLib::Paths in;
    for (PathsF2d& set : *sets) {
        in.clear();
        bool read;
        if (set.size() == 1) {
            // The common case, read without a list of its own.
            ClipperLib::Path p;
            read = toClipper(set[0], p);
            if (read && p.size() >= 3) in.push_back(std::move(p));
        } else {
            read = toClipper(set, in);
        }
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
    // The emptied list goes too, before the union's working lists are made (a layer of a
    // hundred thousand pads: megabytes, which they can take).
    if (release) std::vector<PathsF2d>().swap(*sets);
    ClipperLib::Paths result;
    if (!uniteApart(std::move(operands), result)) return false;
    s.region = std::move(result);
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
    PathStore& s = store();
    const ClipperLib::Paths& cut = regionOf(other.m_store);
    if (s.region.empty() || cut.empty()) return clipLines(s.lines, cut);
    ClipperLib::Paths result;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(s.region, ClipperLib::ptSubject, true);
        c.AddPaths(cut, ClipperLib::ptClip, true);
        if (!c.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    // The other's lines have no area and so cut nothing.
    if (!clipLines(s.lines, cut)) return false;
    s.region = std::move(result);
    return true;
}

bool PathOperation::openUnion_(const PathsF2d& lines) {
    ClipperLib::Paths in;
    if (!toClipper(lines, in, 2)) return false;
    ClipperLib::Paths& kept = store().lines;
    for (auto& line : in) {
        // A line that starts where a kept one ends continues it, so a stroke drawn in pieces
        // stays one line.
        if (!kept.empty() && kept.back().back() == line.front()) {
            kept.back().insert(kept.back().end(), line.begin() + 1, line.end());
        } else {
            kept.push_back(std::move(line));
        }
    }
    return true;
}

bool PathOperation::fusion() {
    // The region may hold outlines that touch or overlap after offsets; one union resolves them.
    PathStore& s = store();
    if (s.region.empty()) return true;
    ClipperLib::Paths merged;
    try {
        ClipperLib::Clipper c;
        c.AddPaths(s.region, ClipperLib::ptSubject, true);
        if (!c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    } catch (const std::exception&) {
        return false;
    }
    s.region = std::move(merged);
    return clipLines(s.lines, s.region);
}

void PathOperation::clear() {
    if (!m_store) return;
    m_store->region.clear();
    m_store->lines.clear();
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
    PathStore& s = store();
    try {
        co.AddPaths(s.region, jt, et);
        co.Execute(result, delta * kScale);
    } catch (const std::exception&) {
        return false;
    }
    s.region = std::move(result);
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
    const ClipperLib::Paths &region = regionOf(m_store), &lines = linesOf(m_store);
    out.reserve(region.size() + lines.size());
    for (const auto& p : region) out.push_back(fromClipper(p, closed));
    for (const auto& p : lines) out.push_back(fromClipper(p, false));
    return out;
}

PathsF2d PathOperation::takeResult(bool closed) {
    PathStore& s = store();
    PathsF2d out;
    reserveFaultedIn(out, s.region.size() + s.lines.size());
    for (auto& p : s.region) {
        out.push_back(fromClipper(p, closed));
        ClipperLib::Path().swap(p);
    }
    for (auto& p : s.lines) {
        out.push_back(fromClipper(p, false));
        ClipperLib::Path().swap(p);
    }
    clear();
    return out;
}

bool PathOperation::convexOutline(const PathF2d& path, PathF2d& out) {
    ClipperLib::Path p;
    if (!toClipper(path, p) || p.size() < 3) return false;
    if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
    if (!strictlyConvex(p, boxOf(p))) return false;
    out = fromClipper(p, false);
    return true;
}

double PathOperation::area() const {
    double a = 0;
    for (const auto& q : regionOf(m_store)) a += ClipperLib::Area(q);
    return a / (kScale * kScale);
}

}  // namespace geometry
