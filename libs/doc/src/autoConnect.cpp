// Joining open paths end to end and closing them, and the document edit built on it.
#include "doc/crossRemoval.h"

#include "doc/document.h"
#include "shape/bezierEntity.h"
#include "shape/cardinalSplineEntity.h"
#include "shape/circleEntity.h"
#include "shape/ellipseEntity.h"
#include "shape/groupEntity.h"
#include "shape/nurbsEntity.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "utils/geometryImpl.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Ends closer than this are the same point, and the joint keeps one of them.
constexpr double kSamePoint = 1e-6;
// A path whose ends are closer than this is already closed and is not closed again.
constexpr double kClosedAlready = 1e-5;
constexpr const char* kMergedName = "new shape";

// Shapes of other kinds stay in the list unchanged. Groups pass here, but their members are joined
// separately.
bool takesPart(const ShapeEntity& s) {
    switch (s.type) {
        case kShapeCircle: case kShapeBezier: case kShapeEllipse: case kShapePolyline:
        case kShapePath: case kShapeCardinalSpline: case kShapeNurbs: case kShapeGroup:
            return true;
        default:
            return false;
    }
}

// A shape of none of these classes counts as open; the distance between its ends then decides
// whether it gets closed.
bool isClosedShape(const ShapeEntity& s) {
    if (auto p = dynamic_cast<const PolylineEntity*>(&s)) return p->isClosed();
    if (auto p = dynamic_cast<const BezierEntity*>(&s)) return p->isClosed();
    if (auto p = dynamic_cast<const CircleEntity*>(&s)) return p->isClosed();
    if (auto p = dynamic_cast<const EllipseEntity*>(&s)) return p->isClosed();
    if (auto p = dynamic_cast<const CardinalSplineEntity*>(&s)) return p->isClosed();
    if (auto p = dynamic_cast<const NurbsEntity*>(&s)) return p->isClosed();
    return false;
}

// The first path of the first path list of a geometry, if it has two points or more.
bool firstPath(const MultiPathsF2d& geometry, PathF2d& out) {
    if (geometry.empty() || geometry.front().empty() || geometry.front().front().size() < 2) return false;
    out = geometry.front().front();
    return true;
}

double gap(const PointF2d& a, const PointF2d& b) { return utils::_impl::distanceSmooth(a.x, a.y, b.x, b.y); }

// Returns null when the shape manager gives no polyline. The closed flag is set before the path is
// generated, so that the generated path returns to its start.
std::shared_ptr<PolylineEntity> joinedPolyline(const std::string& name, uint8_t pen, const PathF2d& path, bool closed) {
    auto line = std::dynamic_pointer_cast<PolylineEntity>(ShapeMgr::instance()->createShape(kShapePolyline, name));
    if (!line) return nullptr;
    PathsF2d paths;
    paths.push_back(path);
    line->changePaths(paths);
    if (closed) line->setClosed(true);
    line->generateLogicPath();
    line->setPenNo(pen);
    return line;
}

// The open ends of the list's candidates in square cells of the joining distance, so that
// the partners of an end are found among its neighbouring cells instead of the whole list.
class EndIndex {
public:
    // The lower bound keeps the cell size above zero when the distance is 0, since coordinates are
    // divided by it.
    explicit EndIndex(double distance) : m_cell(std::max(distance, 1e-6)) {}
    // Called once for each end, so an index can turn up twice in a search; firstNear is not
    // affected, as it keeps only the smallest.
    void add(size_t index, const PointF2d& p) { m_cells[key(cellOf(p.x), cellOf(p.y))].push_back(index); }
    // The smallest candidate index above after that an accept test takes, near p or q.
    template <class Accept>
    size_t firstNear(const PointF2d& p, const PointF2d& q, size_t after, Accept accept) const {
        size_t best = SIZE_MAX;
        for (const PointF2d& at : {p, q}) {
            const int64_t cx = cellOf(at.x), cy = cellOf(at.y);
            // A cell is at least as wide as the joining distance, so a partner is at most one cell
            // away. With distance 5, an end at x = 9 is in cell 1 and a partner at x = 14 in cell
            // 2.
            for (int64_t dx = -1; dx <= 1; ++dx) {
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    auto it = m_cells.find(key(cx + dx, cy + dy));
                    if (it == m_cells.end()) continue;
                    for (size_t j : it->second) {
                        // Taking the smallest index gives the same partner as a scan in list
                        // order, whatever the order of the cells.
                        if (j > after && j < best && accept(j)) best = j;
                    }
                }
            }
        }
        return best;
    }

private:
    int64_t cellOf(double v) const {
        const double c = std::floor(v / m_cell);
        // Clamping keeps the conversion to an integer in range. Very distant points then share a
        // cell, and the accept test tells them apart.
        return static_cast<int64_t>(std::max(-4.0e15, std::min(4.0e15, c)));
    }
    // Two cells may get the same key. That only adds candidates for the accept test to turn down.
    static uint64_t key(int64_t x, int64_t y) {
        return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
    }
    double m_cell;
    std::unordered_map<uint64_t, std::vector<size_t>> m_cells;
};

}  // namespace

// Returns true when something was joined or closed. A joined path takes the place of its first
// shape in the list, and the shapes it absorbed are removed at the end.
bool connectShapeList(ShapeList& list, double distance) {
    bool changed = false;
    // A negative, infinite or NaN distance cannot size the cells, so joining is turned off; the
    // 1.0 below only gives the unused index a valid size.
    const bool canJoin = distance >= 0 && std::isfinite(distance);
    // The paths of the candidates do not change until they are joined (and then emptied),
    // so they are read once.
    std::vector<PathF2d> paths(list.size());
    std::vector<bool> candidate(list.size(), false);
    EndIndex index(canJoin ? distance : 1.0);
    for (size_t j = 0; j < list.size(); ++j) {
        const auto& b = list[j];
        // Closed shapes have no free ends, and a group is handled when the main loop reaches it.
        if (!b || !takesPart(*b) || b->type == kShapeGroup || isClosedShape(*b)) continue;
        b->generateLogicPath();
        if (!firstPath(b->logicPath(), paths[j])) continue;
        candidate[j] = true;
        index.add(j, paths[j].front());
        index.add(j, paths[j].back());
    }

    for (size_t v = 0; v < list.size(); ++v) {
        // A copy of the pointer, not a reference: replaceShape overwrites the slot while the name
        // and pen of this shape are still needed.
        const auto a = list[v];
        if (!a || !takesPart(*a)) continue;
        if (a->type == kShapeGroup) {
            auto group = std::dynamic_pointer_cast<GroupEntity>(a);
            if (!group) continue;
            ShapeList members;
            // Nested groups are flattened and the members join only with each other. The group
            // takes the new list only if something changed, so otherwise it keeps its structure.
            for (const auto& m : group->getShapes()) getGroupSubList(m, members, true);
            if (connectShapeList(members, distance)) {
                changed = true;
                members.removeNullShapes();
                group->setShapes(members);
                group->generateLogicPath();
            }
            continue;
        }
        if (!candidate[v]) continue;
        candidate[v] = false;
        PathF2d p = paths[v];
        const double e = gap(p.front(), p.back());
        // Closing on itself comes before joining others. With distance 0.5, ends 0.3 apart give a
        // closed polyline, while ends 0.000001 apart count as closed already and go on to the
        // search.
        if (e <= distance && e > kClosedAlready) {
            auto closedLine = joinedPolyline(a->name, a->penNo, p, true);
            if (!closedLine) continue;
            list.replaceShape(v, closedLine);
            changed = true;
            continue;
        }
        if (!canJoin) continue;
        // Each join gives the path new ends, so the search starts again from v: a candidate that
        // did not fit before may fit now.
        for (;;) {
            const PointF2d a0 = p.front(), a1 = p.back();
            auto near = [&](size_t j) {
                if (!candidate[j] || !list[j]) return false;
                const PointF2d b0 = paths[j].front(), b1 = paths[j].back();
                return gap(a1, b0) <= distance || gap(a0, b1) <= distance || gap(a0, b0) <= distance ||
                       gap(a1, b1) <= distance;
            };
            const size_t j = index.firstNear(a0, a1, v, near);
            if (j == SIZE_MAX) break;
            const PathF2d& q = paths[j];
            const PointF2d b0 = q.front(), b1 = q.back();
            PathF2d joined;
            bool closeIt = false;
            // The order of the tests decides the direction when several ends meet. This case keeps
            // both directions: (0,0)-(1,0) and (1.2,0)-(2,0) at distance 0.5 become one path of
            // four points. Had the second started at (1,0), the repeated point would be left out.
            if (const double d1 = gap(a1, b0); d1 <= distance) {
                joined = p;
                joined.insert(joined.end(), q.begin() + (d1 < kSamePoint ? 1 : 0), q.end());
                joined.type = p.type;
                // The free ends meet as well, so the two paths form a ring.
                closeIt = gap(a0, b1) <= distance;
            } else if (const double d2 = gap(a0, b1); d2 <= distance) {
                // The other path goes first here. No ring is possible, because the test above has
                // already ruled out the opposite pair of ends.
                joined = q;
                joined.insert(joined.end(), p.begin() + (d2 < kSamePoint ? 1 : 0), p.end());
                joined.type = 1;
            } else if (const double d3 = gap(a0, b0); d3 <= distance) {
                // Both starts meet, so this path is reversed to run into the other one.
                joined.assign(p.rbegin(), p.rend());
                joined.insert(joined.end(), q.begin() + (d3 < kSamePoint ? 1 : 0), q.end());
                joined.type = 1;
                closeIt = gap(a1, b1) <= distance;
            } else {
                // The accept test took the candidate and three pairs have failed, so the two ends
                // must meet; the other path is added in reverse.
                const double d4 = gap(a1, b1);
                joined = p;
                joined.insert(joined.end(), q.rbegin() + (d4 < kSamePoint ? 1 : 0), q.rend());
                joined.type = p.type;
            }
            auto line = joinedPolyline(a->name, a->penNo, joined, closeIt);
            // Both shapes are still in the list at this point, so stopping loses neither, and
            // earlier joins stay.
            if (!line) break;
            list.replaceShape(v, line);
            // The slot is emptied rather than erased, since erasing would shift the indices used
            // by paths, candidate and the cell index.
            list[j].reset();
            candidate[j] = false;
            changed = true;
            if (closeIt) break;
            p = joined;
        }
    }
    list.removeNullShapes();
    return changed;
}

// On success shapes is replaced by the resulting shapes; on an error it is left as it was. Groups
// are not expanded here, so connectShapeList joins inside them.
SdkError DocEntity::autoConnect(ShapeList& shapes, double distance) {
    // Kept apart from shapes, which must still name the originals when replaceShapes looks for
    // them.
    ShapeList result;
    auto body = [&](ShapeList& handed) -> SdkError {
        ShapeList parts;
        for (const auto& s : shapes) getGroupSubList(s, parts, false);
        if (parts.empty()) return err::kTooFewItems;
        connectShapeList(parts, distance);
        // The body also runs for shapes outside the document; those are joined without touching
        // the content.
        if (m_content->checkShapesInList(shapes)) {
            // Merging back applies only when the input was a single polyline and all parts are
            // still polylines.
            bool allPolylines = shapes.size() == 1 && shapes.front() && shapes.front()->type == kShapePolyline;
            for (const auto& s : parts) allPolylines = allPolylines && s->type == kShapePolyline;
            if (allPolylines) {
                // The pieces of one polyline go back into one. The generated path of a
                // closed piece already returns to its start; when every piece is closed
                // the merged polyline keeps the closed flag as well.
                bool allClosed = true;
                PathsF2d merged;
                for (const auto& s : parts) {
                    auto piece = std::dynamic_pointer_cast<PolylineEntity>(s);
                    allClosed = allClosed && piece && piece->isClosed();
                    for (const auto& list : s->logicPath()) {
                        for (const auto& path : list) merged.push_back(path);
                    }
                }
                auto m = std::dynamic_pointer_cast<PolylineEntity>(
                    ShapeMgr::instance()->createShape(kShapePolyline, kMergedName));
                if (!m) return err::kNoMemory;
                merged.attribute = 0;
                m->changePaths(merged);
                m->setPenNo(parts.front()->penNo);
                if (allClosed) m->setClosed(true);
                m->generateLogicPath();
                parts = ShapeList{m};
            }
            m_content->replaceShapes(shapes, parts);
        }
        handed = parts;
        result = parts;
        return 0;
    };
    SdkError code;
    // Shapes in the document go through the undo history, with its locks and notifications. Others
    // are edited directly and leave no undo step.
    if (m_content->checkShapesInList(shapes)) {
        code = m_actionMgr.doShapeListChangeAction(kActionAutoConnect, shapes, body);
    } else {
        ShapeList handed = shapes;
        code = body(handed);
    }
    if (code == 0) shapes = result;
    return code;
}
