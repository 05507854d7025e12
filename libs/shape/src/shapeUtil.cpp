// Break-up of polylines, Bezier curves and groups.
#include "shape/shapeUtil.h"

#include "shape/bezierEntity.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"

#include <cmath>

namespace {

// A piece keeps what the whole had except its geometry.
template <class T>
std::shared_ptr<T> pieceOf(const T& whole) {
    // The clone still carries the whole geometry, so each caller replaces it with changePaths
    // before generating the path.
    auto piece = std::static_pointer_cast<T>(whole.clone(false));
    return piece;
}

// Several paths give one piece each, while a single path of type 1 gives one piece per segment.
// Four points make 3 pieces when open and 4 when closed; if the closing point is already stored as
// a fifth, the count is still 4.
size_t polylinePieceCount(const PolylineEntity& p) {
    const auto& paths = p.paths();
    if (paths.size() != 1) return paths.size();
    const size_t n = paths[0].size();
    if (n < 2 || paths[0].type != 1) return 1;
    // The closing edge counts only where it is not already stored. Two points are excluded, since
    // their closing edge would run back over the same line.
    const bool closing = p.isClosed() && n >= 3 && paths[0].front() != paths[0].back();
    return n - 1 + (closing ? 1 : 0);
}

size_t bezierPieceCount(const BezierEntity& b) {
    const auto& paths = b.paths();
    if (paths.size() != 1) return paths.size();
    return paths[0].size();
}

}  // namespace

namespace shapeUtil {

// Appends to pieces without clearing it and leaves the source shapes unchanged. Shapes of other
// types are skipped without an error.
SdkError breakUpPolyline(const ShapeList& shapes, ShapeList& pieces, int) {
    for (const auto& s : shapes) {
        auto poly = std::dynamic_pointer_cast<PolylineEntity>(s);
        if (!poly) continue;
        const PathsF2d& paths = poly->paths();
        if (paths.size() == 1 && polylinePieceCount(*poly) > 1) {
            const PathF2d& path = paths[0];
            const size_t n = polylinePieceCount(*poly);
            for (size_t i = 0; i < n; ++i) {
                PathsF2d one;
                PathF2d seg;
                seg.type = path.type;
                seg.push_back(path[i]);
                // The index wraps only for the closing edge: with four points, i = 3 joins the
                // last point to the first.
                seg.push_back(path[(i + 1) % path.size()]);
                one.push_back(std::move(seg));
                auto piece = pieceOf(*poly);
                // The clone brings the closed flag along, which would close a two-point piece on
                // itself.
                piece->setClosed(false);
                piece->changePaths(std::move(one));
                piece->generateLogicPath();
                pieces.push_back(piece);
            }
            continue;
        }
        // Also takes a single path that cannot be split, which yields one piece. Whole paths keep
        // the closed flag and the attribute of the set.
        for (const auto& path : paths) {
            PathsF2d one;
            one.attribute = paths.attribute;
            one.push_back(path);
            auto piece = pieceOf(*poly);
            piece->changePaths(std::move(one));
            piece->generateLogicPath();
            pieces.push_back(piece);
        }
    }
    return 0;
}

SdkError breakUpBezier(const ShapeList& shapes, ShapeList& pieces, int) {
    for (const auto& s : shapes) {
        auto bez = std::dynamic_pointer_cast<BezierEntity>(s);
        if (!bez) continue;
        const BezierPaths& runs = bez->paths();
        BezierPaths parts;
        if (runs.size() == 1) {
            for (const auto& seg : runs[0]) parts.push_back(BezierPath{seg});
        } else {
            parts = runs;
        }
        // Only the segments of a cut run lose the closed flag; runs taken whole keep theirs.
        const bool single = runs.size() == 1 && runs[0].size() > 1;
        for (auto& part : parts) {
            auto piece = pieceOf(*bez);
            if (single) piece->setClosed(false);
            piece->changePaths(BezierPaths{std::move(part)});
            piece->generateLogicPath();
            pieces.push_back(piece);
        }
    }
    return 0;
}

SdkError breakUpGroup(const ShapeList& shapes, ShapeList& pieces) {
    for (const auto& s : shapes) {
        auto group = std::dynamic_pointer_cast<GroupEntity>(s);
        if (!group) continue;
        const ShapeList& members = group->getShapes();
        // The members are shared with the group, not cloned, so a change to one shows in both.
        // Only one level is opened: a nested group comes out as a group.
        pieces.insert(pieces.end(), members.begin(), members.end());
    }
    return 0;
}

ShapeList getBreakableShapes(const ShapeList& shapes) {
    ShapeList out;
    for (const auto& s : shapes) {
        if (!s) continue;
        bool breakable = false;
        // Uses the same counts as the break-up functions, so a polyline or curve that would give a
        // single piece is not offered. A group qualifies with just one member.
        if (auto poly = std::dynamic_pointer_cast<PolylineEntity>(s)) breakable = polylinePieceCount(*poly) > 1;
        else if (auto bez = std::dynamic_pointer_cast<BezierEntity>(s)) breakable = bezierPieceCount(*bez) > 1;
        else if (auto group = std::dynamic_pointer_cast<GroupEntity>(s)) breakable = !group->getShapes().empty();
        if (breakable) out.push_back(s);
    }
    return out;
}

ShapeList getSupportDsShapes(const ShapeList& shapes) {
    ShapeList out;
    for (const auto& s : shapes) {
        if (!s) continue;
        if (auto group = std::dynamic_pointer_cast<GroupEntity>(s)) {
            // Groups are replaced by their supported members at any depth, in list order; the
            // group itself is not returned.
            ShapeList inner = getSupportDsShapes(group->getShapes());
            out.insert(out.end(), inner.begin(), inner.end());
        } else if (s->isSupportDs()) {
            out.push_back(s);
        }
    }
    return out;
}

}  // namespace shapeUtil
