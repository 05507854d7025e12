// Cutting gaps where paths cross, the flattening of shapes into parts, and the document's
// cross removal edit built on them.
#include "doc/crossRemoval.h"

#include "crossCut.h"
#include "crossRemovalPass.h"
#include "doc/document.h"
#include "param/calcUtil.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "shape/shapeUtil.h"
#include "utils/geometryImpl.h"

#include <algorithm>
#include <cmath>

namespace {

// A crossing closer than this to an end of the cut segment is the segment's own joint.
constexpr double kCrossEndTolerance = 0.001;
// First and last points this close make a closed path.
constexpr double kClosedTolerance = 1e-4;
// A vertex whose distance from the crossing is within this share of the half gap ends a
// piece by itself, without a cut point.
constexpr double kFitRatio = 0.2;
constexpr const char* kPieceName = "new shape";

double dist(const PointF2d& a, const PointF2d& b) { return utils::_impl::distance(a.x - b.x, a.y - b.y); }

enum class VertexFit { kTooNear, kFits, kBeyond };

VertexFit judge(const PointF2d& p, const PointF2d& x, double h) {
    const double d = dist(p, x);
    if (h <= 0) return d > 0 ? VertexFit::kBeyond : VertexFit::kTooNear;
    if (std::fabs(d - h) / h < kFitRatio) return VertexFit::kFits;
    return d > h ? VertexFit::kBeyond : VertexFit::kTooNear;
}

PointF2d cutPoint(const PointF2d& x, const PointF2d& p, double h) {
    const double d = dist(p, x);
    return PointF2d{x.x + (p.x - x.x) * h / d, x.y + (p.y - x.y) * h / d};
}

// Walks back and forth from crossing x on segment s to the first vertices outside the gap.
void cutPath(const PathF2d& a, size_t s, const PointF2d& x, double h, cross_cut::Cut& out) {
    const size_t n = a.size();
    out.first.clear();
    out.second.clear();
    for (size_t v = s + 1; v-- > 0;) {
        const VertexFit fit = judge(a[v], x, h);
        if (fit == VertexFit::kTooNear) continue;
        out.first.assign(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(v) + 1);
        if (fit == VertexFit::kBeyond) out.first.push_back(cutPoint(x, a[v], h));
        break;
    }
    for (size_t w = s + 1; w < n; ++w) {
        const VertexFit fit = judge(a[w], x, h);
        if (fit == VertexFit::kTooNear) continue;
        if (fit == VertexFit::kBeyond) out.second.push_back(cutPoint(x, a[w], h));
        out.second.insert(out.second.end(), a.begin() + static_cast<std::ptrdiff_t>(w), a.end());
        break;
    }
}

void setPiece(PolylineEntity& line, const PathF2d& piece) {
    PathsF2d paths;
    paths.push_back(piece);
    paths.back().type = 1;
    line.changePaths(paths);
    line.generateLogicPath();
}

std::shared_ptr<PolylineEntity> makePiece(const PathF2d& piece, uint8_t pen) {
    auto line = std::dynamic_pointer_cast<PolylineEntity>(ShapeMgr::instance()->createShape(kShapePolyline, kPieceName));
    if (!line) return nullptr;
    line->setPenNo(pen);
    setPiece(*line, piece);
    return line;
}

}  // namespace

namespace cross_cut {

namespace {

Box segmentBox(const PointF2d& a, const PointF2d& b) {
    Box box;
    box.add(a);
    box.add(b);
    return box;
}

// The inner loop's filter, without building a box. A segment with a point off the plane is
// never crossed, so it does not matter whether this lets it through.
bool segmentMayMeet(const Box& box, const PointF2d& a, const PointF2d& b) {
    if (!box.finite) return true;
    const double m = Box::kMargin;
    return !(std::max(a.x, b.x) + m < box.x0 || box.x1 + m < std::min(a.x, b.x) ||
             std::max(a.y, b.y) + m < box.y0 || box.y1 + m < std::min(a.y, b.y));
}

}  // namespace

bool findFirstCut(const PathsF2d& cutPaths, const MultiPathsF2d& other, double halfGap, Cut& out) {
    // Boxes of the other shape's paths rule out most segment pairs before the exact test.
    std::vector<const PathF2d*> others;
    std::vector<Box> otherBoxes;
    for (const auto& part : other) {
        for (const auto& b : part) {
            if (b.size() < 2) continue;
            others.push_back(&b);
            otherBoxes.emplace_back().add(b);
        }
    }
    if (others.empty()) return false;

    for (const auto& a : cutPaths) {
        const size_t n = a.size();
        if (n < 2) continue;
        out.closed = std::fabs(a[0].x - a[n - 1].x) < kClosedTolerance &&
                     std::fabs(a[0].y - a[n - 1].y) < kClosedTolerance;
        for (size_t s = 0; s + 1 < n; ++s) {
            const Box span = segmentBox(a[s], a[s + 1]);
            for (size_t i = 0; i < others.size(); ++i) {
                if (!span.meets(otherBoxes[i])) continue;
                const PathF2d& b = *others[i];
                for (size_t k = 0; k + 1 < b.size(); ++k) {
                    if (!segmentMayMeet(span, b[k], b[k + 1])) continue;
                    PointF2d x;
                    if (!CalcUtil::getTwoLineSegIntersectPt(a[s], a[s + 1], b[k], b[k + 1], x)) continue;
                    if (dist(x, a[s]) < kCrossEndTolerance || dist(x, a[s + 1]) < kCrossEndTolerance) continue;
                    cutPath(a, s, x, halfGap, out);
                    // The whole path lies within the gap: cutting would leave nothing and the
                    // search would meet the same crossing again, so it is passed over.
                    if (out.first.empty() && out.second.empty()) continue;
                    return true;
                }
            }
        }
    }
    return false;
}

std::vector<std::shared_ptr<ShapeEntity>> makePieces(const Cut& cut, uint8_t pen) {
    if (cut.closed) {
        // The joined path runs from the far side of the gap through the old start vertex
        // back to the near side.
        PathF2d joined = cut.second;
        joined.insert(joined.end(), cut.first.begin(), cut.first.end());
        auto piece = makePiece(joined, pen);
        if (!piece) return {};
        return {piece};
    }
    std::vector<std::shared_ptr<ShapeEntity>> pieces;
    for (const PathF2d* path : {&cut.first, &cut.second}) {
        if (path->empty()) continue;
        auto piece = makePiece(*path, pen);
        if (!piece) return {};
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace cross_cut

void getGroupSubList(std::shared_ptr<ShapeEntity> shape, ShapeList& out, bool expandGroups) {
    if (!shape) return;
    if (shape->type == kShapeBezier) {
        shapeUtil::breakUpBezier(ShapeList{shape}, out, 0);
    } else if (shape->type == kShapePolyline) {
        shapeUtil::breakUpPolyline(ShapeList{shape}, out, 0);
    } else if (shape->type == kShapeGroup && expandGroups) {
        auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
        if (!group) {
            out.push_back(shape);
            return;
        }
        for (const auto& member : group->getShapes()) getGroupSubList(member, out, true);
    } else {
        out.push_back(shape);
    }
}

void removeShapeFromList(ShapeList& list, std::shared_ptr<ShapeEntity> target,
                         std::shared_ptr<ShapeEntity> replacement) {
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& shape = list[i];
        if (!shape) continue;
        if (shape->type == kShapeGroup) {
            if (auto group = std::dynamic_pointer_cast<GroupEntity>(shape)) {
                ShapeList members = group->getShapes();
                removeShapeFromList(members, target, replacement);
                members.removeNullShapes();
                group->setShapes(members);
                group->generateLogicPath();
            }
            continue;
        }
        if (shape == target) {
            if (replacement) list.insertShapes(i, ShapeList{replacement});
            list.removeShapes(ShapeList{target});
            return;
        }
    }
}

bool removeCrossCore(std::shared_ptr<ShapeEntity> cut, std::shared_ptr<ShapeEntity> other, double width,
                     ShapeList& list) {
    if (!cut || !other || cut == other) return false;
    const int64_t idx = list.indexOf(cut);
    MultiPathsF2d cutGeometry, otherGeometry;
    cut->getLogicPath(cutGeometry);
    other->getLogicPath(otherGeometry);
    if (cutGeometry.empty()) return false;
    cross_cut::Cut found;
    if (!cross_cut::findFirstCut(cutGeometry.front(), otherGeometry, width * 0.5, found)) return false;
    if (idx < 0) return true;

    const auto pieces = cross_cut::makePieces(found, cut->penNo);
    if (pieces.empty()) return false;
    const size_t at = static_cast<size_t>(idx);
    list.replaceShape(at, pieces[0]);
    if (pieces.size() > 1) list.insertShapes(at + 1, ShapeList{pieces[1]});
    return true;
}

SdkError DocEntity::removeCross(ShapeList shapes, double width) {
    // A negative or unbounded width gives no gap that can be measured.
    if (!std::isfinite(width) || width < 0) return err::kIllegalParam;
    ShapeList parts;
    for (const auto& shape : shapes) getGroupSubList(shape, parts, true);
    if (parts.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeListChangeAction(kActionRemoveCross, shapes, [&](ShapeList&) {
        cross_cut::removeAllCrossings(parts, width);
        m_content->deleteShapeFromList(shapes);
        m_content->addShape(parts);
        return SdkError(0);
    });
}
