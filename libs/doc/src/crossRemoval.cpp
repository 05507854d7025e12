// Cutting gaps where paths cross, the flattening of shapes into parts, and the document's
// cross removal edit built on them.
#include "doc/crossRemoval.h"

#include "doc/document.h"
#include "param/calcUtil.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"
#include "shape/readableEntity.h"
#include "shape/shapeMgr.h"
#include "shape/shapeUtil.h"
#include "utils/geometryImpl.h"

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
    if (cutGeometry.empty() || otherGeometry.empty()) return false;
    const PathsF2d& cutPaths = cutGeometry.front();
    if (cutPaths.empty()) return false;
    bool otherHasPaths = false;
    for (const auto& part : otherGeometry) otherHasPaths = otherHasPaths || !part.empty();
    if (!otherHasPaths) return false;
    const double h = width * 0.5;

    for (const auto& a : cutPaths) {
        const size_t n = a.size();
        if (n < 2) continue;
        const bool closed = std::fabs(a[0].x - a[n - 1].x) < kClosedTolerance &&
                            std::fabs(a[0].y - a[n - 1].y) < kClosedTolerance;
        for (size_t s = 0; s + 1 < n; ++s) {
            for (const auto& part : otherGeometry) {
                for (const auto& b : part) {
                    for (size_t k = 0; k + 1 < b.size(); ++k) {
                        PointF2d x;
                        if (!CalcUtil::getTwoLineSegIntersectPt(a[s], a[s + 1], b[k], b[k + 1], x)) continue;
                        if (dist(x, a[s]) < kCrossEndTolerance || dist(x, a[s + 1]) < kCrossEndTolerance) continue;

                        // Walk back and forth from the crossing to the first vertices outside the gap.
                        PathF2d first, second;
                        for (size_t v = s + 1; v-- > 0;) {
                            const VertexFit fit = judge(a[v], x, h);
                            if (fit == VertexFit::kTooNear) continue;
                            first.assign(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(v) + 1);
                            if (fit == VertexFit::kBeyond) first.push_back(cutPoint(x, a[v], h));
                            break;
                        }
                        for (size_t w = s + 1; w < n; ++w) {
                            const VertexFit fit = judge(a[w], x, h);
                            if (fit == VertexFit::kTooNear) continue;
                            if (fit == VertexFit::kBeyond) second.push_back(cutPoint(x, a[w], h));
                            second.insert(second.end(), a.begin() + static_cast<std::ptrdiff_t>(w), a.end());
                            break;
                        }
                        // The whole path lies within the gap: cutting would leave nothing and
                        // the search would meet the same crossing again, so it is passed over.
                        if (first.empty() && second.empty()) continue;

                        if (idx < 0) return true;
                        const size_t at = static_cast<size_t>(idx);
                        if (closed) {
                            // The joined path runs from the far side of the gap through the
                            // old start vertex back to the near side.
                            PathF2d joined = second;
                            joined.insert(joined.end(), first.begin(), first.end());
                            auto piece = makePiece(joined, cut->penNo);
                            if (!piece) return false;
                            list.replaceShape(at, piece);
                        } else {
                            auto one = first.empty() ? nullptr : makePiece(first, cut->penNo);
                            auto two = second.empty() ? nullptr : makePiece(second, cut->penNo);
                            if ((!first.empty() && !one) || (!second.empty() && !two)) return false;
                            if (one && two) {
                                list.replaceShape(at, one);
                                list.insertShapes(at + 1, ShapeList{two});
                            } else {
                                list.replaceShape(at, one ? one : two);
                            }
                        }
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

SdkError DocEntity::removeCross(ShapeList shapes, double width) {
    // A negative or unbounded width gives no gap that can be measured.
    if (!std::isfinite(width) || width < 0) return err::kIllegalParam;
    ShapeList parts;
    for (const auto& shape : shapes) getGroupSubList(shape, parts, true);
    if (parts.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeListChangeAction(kActionRemoveCross, shapes, [&](ShapeList&) {
        bool cutOne = true;
        while (cutOne) {
            cutOne = false;
            for (size_t i = 0; i < parts.size() && !cutOne; ++i) {
                const auto x = parts[i];
                if (!x || dynamic_cast<const ReadableEntity*>(x.get())) continue;
                for (size_t j = 0; j < parts.size() && !cutOne; ++j) {
                    const auto y = parts[j];
                    if (y == x) continue;
                    cutOne = removeCrossCore(x, y, width, parts);
                }
            }
        }
        m_content->deleteShapeFromList(shapes);
        m_content->addShape(parts);
        return SdkError(0);
    });
}
