// The document's edits that derive new geometry from shape outlines: dashes, offsets,
// contours, split texts, conversions into Bezier curves and polylines, reversed paths and
// boolean combinations, each one undoable step.
#include "doc/document.h"

#include "shape/bezierEntity.h"
#include "shape/groupEntity.h"
#include "shape/pathOperation.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "shape/textEntity.h"
#include "utils/geometryImpl.h"

#include <algorithm>
#include <cmath>

namespace {

// A dash end this close to a vertex ends exactly at the vertex (millimetres).
constexpr double kVertexSnap = 0.001;
// Offsets: arc tolerance, round joints and closed polygons of the path operation.
constexpr double kOffsetArcTolerance = 0.0001;
constexpr int kOffsetJointRound = 2;
constexpr int kOffsetEndClosed = 0;
// A line this close to vertical is moved along x only.
constexpr double kVerticalTolerance = 0.001;
constexpr const char* kNewShapeName = "new shape";
constexpr const char* kContourName = "Contour";

bool pathCapable(const std::shared_ptr<ShapeEntity>& shape) { return shape && shape->isRealShape(); }

ShapeList keepPathCapable(const ShapeList& shapes) {
    ShapeList kept;
    for (const auto& s : shapes) {
        if (pathCapable(s)) kept.push_back(s);
    }
    return kept;
}

// Each shape once, in the order of first mention: a shape named twice would be split,
// converted or reversed twice (and a path reversed twice is not reversed at all).
ShapeList uniqueShapes(const ShapeList& shapes) {
    ShapeList once;
    for (const auto& s : shapes) {
        if (std::find(once.begin(), once.end(), s) == once.end()) once.push_back(s);
    }
    return once;
}

// The shapes a conversion into kind applies to: path-capable, neither pictures nor of that
// kind already.
ShapeList convertible(const ShapeList& shapes, ShapeType kind) {
    ShapeList kept;
    for (const auto& s : uniqueShapes(shapes)) {
        if (pathCapable(s) && s->type != kShapeImage && s->type != kind) kept.push_back(s);
    }
    return kept;
}

// Replaces each shape by its own conversion into kind, in place; shapes without one stay.
SdkError convertShapes(ActionMgr& history, DocContent& content, const ShapeList& shapes, ShapeType kind,
                       ActionType action) {
    return history.doShapeListChangeAction(action, shapes, [&](ShapeList& made) {
        for (const auto& shape : shapes) {
            int code = 0;
            auto converted = kind == kShapeBezier ? shape->toBezier(code) : shape->toPolyline(code);
            if (!converted) continue;
            made.push_back(converted);
            content.replaceShape(shape, converted);
        }
        return SdkError(0);
    });
}

// The outline of a shape as parts; a group gives one part per member.
MultiPathsF2d outlineOf(const ShapeEntity& shape) {
    MultiPathsF2d parts;
    if (auto group = dynamic_cast<const GroupEntity*>(&shape)) {
        for (const auto& member : group->getShapes()) {
            if (!member) continue;
            MultiPathsF2d sub = outlineOf(*member);
            parts.insert(parts.end(), sub.begin(), sub.end());
        }
        return parts;
    }
    PathsF2d outline;
    if (shape.getOutline(outline) == 0 && !outline.empty()) parts.push_back(outline);
    return parts;
}

std::shared_ptr<PolylineEntity> newPolyline(const std::string& name, uint8_t pen, PathsF2d paths) {
    auto line = std::dynamic_pointer_cast<PolylineEntity>(ShapeMgr::instance()->createShape(kShapePolyline, name));
    if (!line) return nullptr;
    line->setPenNo(pen);
    paths.attribute = 0;
    line->changePaths(std::move(paths));
    line->generateLogicPath();
    return line;
}

// Walks one path, alternating drawn pieces of length dash and skipped pieces of length
// gap, and appends the drawn pieces to out. The caller guarantees dash >= 0 and
// dash + gap > 0, so every step either reaches the next vertex or a piece end that lies
// further along the path.
void dashPath(const PathF2d& path, double dash, double gap, PathsF2d& out) {
    const size_t n = path.size();
    if (n < 2) return;
    double rem = dash;
    bool drawing = true;
    PathF2d piece;
    piece.push_back(path[0]);
    PointF2d last = path[0];
    size_t i = 0;
    auto endPiece = [&](const PointF2d& at) {
        if (drawing) {
            piece.push_back(at);
            piece.type = 1;
            out.push_back(piece);
            piece.clear();
            rem = gap;
            drawing = false;
        } else {
            rem = dash;
            piece.push_back(at);
            drawing = true;
        }
    };
    while (i + 1 < n) {
        const PointF2d g = path[i + 1];
        const double h = utils::_impl::distance(g.x - last.x, g.y - last.y);
        const double diff = h - rem;
        if (-kVertexSnap < diff && diff < kVertexSnap) {
            endPiece(g);
            last = g;
            ++i;
        } else if (rem > h) {
            rem -= h;
            if (drawing) piece.push_back(g);
            last = g;
            ++i;
        } else {
            const double t = rem / h;
            const PointF2d c{last.x * (1 - t) + g.x * t, last.y * (1 - t) + g.y * t};
            endPiece(c);
            last = c;
        }
    }
    if (drawing && piece.size() >= 2) {
        piece.type = 1;
        out.push_back(piece);
    }
}

// The offset of one shape's own outline, or nothing when no part gives one.
std::shared_ptr<ShapeEntity> offsetOf(const ShapeEntity& shape, double delta) {
    PathsF2d all;
    bool any = false;
    for (const auto& part : outlineOf(shape)) {
        geometry::PathOperation op(part);
        if (!op.offset(delta, kOffsetArcTolerance, kOffsetJointRound, kOffsetEndClosed)) continue;
        // An outline shrunk away gives an empty result: that part has no offset.
        const PathsF2d result = op.getResult(true);
        if (result.empty()) continue;
        any = true;
        for (const auto& p : result) all.push_back(p);
    }
    if (!any) return nullptr;
    return newPolyline(kNewShapeName, shape.penNo, all);
}

}  // namespace

SdkError DocEntity::toDotted(ShapeList shapes, double dash, double gap) {
    if (!std::isfinite(dash) || !std::isfinite(gap) || dash < 0 || !(dash + gap > 0)) return err::kIllegalParam;
    shapes = keepPathCapable(shapes);
    if (shapes.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeListChangeAction(kActionToDotted, shapes, [&](ShapeList& made) {
        for (const auto& shape : shapes) {
            PathsF2d dashes;
            for (const auto& part : outlineOf(*shape)) {
                for (const auto& path : part) dashPath(path, dash, gap, dashes);
            }
            auto line = newPolyline(shape->name, shape->penNo, dashes);
            if (!line) return err::kNoMemory;
            made.push_back(line);
            m_content->replaceShape(shape, line);
        }
        return SdkError(0);
    });
}

SdkError DocEntity::offsetShape(ShapeList shapes, float distance, bool inner, bool replace, ShapeList& out) {
    shapes = keepPathCapable(shapes);
    if (shapes.empty()) return err::kTooFewItems;
    const double d = distance;
    ShapeList added;
    auto body = [&](ShapeList& made) -> SdkError {
        // A single straight line has no area to grow: it is moved sideways by d instead.
        if (shapes.size() == 1 && shapes.front()->type == kShapePolyline) {
            const MultiPathsF2d parts = outlineOf(*shapes.front());
            if (parts.size() == 1 && parts[0].size() == 1 && parts[0][0].size() == 2) {
                const PointF2d a = parts[0][0][0], b = parts[0][0][1];
                const double s = inner ? 1.0 : -1.0;
                const double len = utils::_impl::distance(b.x - a.x, b.y - a.y);
                auto copy = shapes.front()->clone(false);
                if (std::fabs(a.x - b.x) < kVerticalTolerance) {
                    copy->translate(s * d, 0);
                } else {
                    // The unit normal of the line, turned to the side chosen by s.
                    const double dir = b.x > a.x ? 1.0 : -1.0;
                    copy->translate(dir * s * d * (b.y - a.y) / len, -dir * s * d * (b.x - a.x) / len);
                }
                copy->generateLogicPath();
                if (replace) m_content->deleteShapeFromList(ShapeList{shapes.front()});
                m_content->addShape(copy);
                made.push_back(copy);
                added = ShapeList{copy};
                return 0;
            }
        }
        const double delta = inner ? -d : d;
        ShapeList results, sources;
        for (const auto& shape : shapes) {
            if (auto group = std::dynamic_pointer_cast<GroupEntity>(shape)) {
                for (const auto& member : group->getShapes()) {
                    if (!member) continue;
                    if (auto r = offsetOf(*member, delta)) results.push_back(r);
                }
                sources.push_back(shape);
            } else if (auto r = offsetOf(*shape, delta)) {
                sources.push_back(shape);
                results.push_back(r);
            }
        }
        if (results.empty()) return 1;
        auto group = std::dynamic_pointer_cast<GroupEntity>(ShapeMgr::instance()->createShape(kShapeGroup, kNewShapeName));
        if (!group) return err::kNoMemory;
        group->setShapes(results);
        group->generateLogicPath();
        if (replace) m_content->deleteShapeFromList(sources);
        m_content->addShape(group);
        made.push_back(group);
        added = ShapeList{group};
        return 0;
    };
    const SdkError code = replace ? m_actionMgr.doShapeListChangeAction(kActionOffset, shapes, body)
                                  : m_actionMgr.doShapeCreateAction(kActionOffset, shapes, body);
    if (code == 0) out = added;
    return code;
}

SdkError DocEntity::contourShape(ShapeList shapes, float distance, bool merge, ShapeList& out) {
    const double d = distance;
    if (!std::isfinite(d)) return err::kIllegalParam;
    if (shapes.empty()) {
        utils::SharedLock lock(m_content->locks[DocContent::kShapeLock]);
        shapes = m_content->shapes;
    }
    // A null entry has no contour to give.
    shapes.removeNullShapes();
    ShapeList added;
    const SdkError code = m_actionMgr.doShapeCreateAction(kActionAddShape, shapes, [&](ShapeList& made) -> SdkError {
        auto line = std::dynamic_pointer_cast<PolylineEntity>(
            ShapeMgr::instance()->createShape(kShapePolyline, kContourName));
        if (!line) return err::kNoMemory;
        PathsF2d paths;
        if (merge) {
            geometry::PathOperation all;
            for (const auto& shape : shapes) {
                PathsF2d contour;
                if (SdkError e = shape->getContour(true, d, contour)) return e;
                // A contour shrunk away adds nothing, which the union answers with false.
                if (!contour.empty()) all.union_(contour);
            }
            paths = all.getResult(true);
        } else {
            for (const auto& shape : shapes) {
                if (SdkError e = shape->getContour(false, d, paths)) return e;
            }
        }
        line->changePaths(std::move(paths));
        line->generateLogicPath();
        made.push_back(line);
        m_content->addShape(made);
        added = made;
        return 0;
    });
    if (code == 0) out = added;
    return code;
}

SdkError DocEntity::splitText(ShapeList shapes, ShapeList& out) {
    ShapeList texts;
    for (const auto& s : uniqueShapes(shapes)) {
        if (s && s->type == kShapeText && std::dynamic_pointer_cast<TextEntity>(s)) texts.push_back(s);
    }
    if (texts.empty()) return err::kTooFewItems;
    ShapeList parts;
    const SdkError code = m_actionMgr.doShapeListChangeAction(kActionSplitText, texts, [&](ShapeList& made) {
        for (const auto& shape : texts) {
            auto& text = static_cast<TextEntity&>(*shape);
            // The split reads the layout of the last generation.
            if (text.generateLogicPath() != 0) continue;
            const ShapeList pieces = text.splitText();
            // A text that draws no character (blanks only) has nothing to become: it stays
            // rather than vanish.
            if (pieces.empty()) continue;
            parts.insert(parts.end(), pieces.begin(), pieces.end());
            m_content->replaceShapes(shape, pieces);
        }
        made = parts;
        return SdkError(0);
    });
    if (code == 0) out = parts;
    return code;
}

SdkError DocEntity::toBezier(ShapeList shapes) {
    return convertShapes(m_actionMgr, *m_content, convertible(shapes, kShapeBezier), kShapeBezier, kActionToBezier);
}

SdkError DocEntity::toPolyline(ShapeList shapes) {
    return convertShapes(m_actionMgr, *m_content, convertible(shapes, kShapePolyline), kShapePolyline,
                         kActionToPolyline);
}

SdkError DocEntity::reversePath(ShapeList shapes) {
    ShapeList kept;
    for (const auto& s : uniqueShapes(keepPathCapable(shapes))) {
        const bool curve = s->type == kShapeBezier && std::dynamic_pointer_cast<BezierEntity>(s);
        const bool line = s->type == kShapePolyline && std::dynamic_pointer_cast<PolylineEntity>(s);
        if (curve || line) kept.push_back(s);
    }
    return m_actionMgr.doShapeChangeAction(kActionReverse, kept, [&](ShapeList&) {
        for (const auto& shape : kept) {
            if (auto curve = std::dynamic_pointer_cast<BezierEntity>(shape)) {
                BezierPaths runs = curve->paths();
                runs.reverse();
                curve->changePaths(std::move(runs));
            } else {
                auto& line = static_cast<PolylineEntity&>(*shape);
                // Every path backwards and the paths in reverse order; each keeps its kind.
                PathsF2d paths = line.paths();
                for (auto& path : paths) std::reverse(path.begin(), path.end());
                std::reverse(paths.begin(), paths.end());
                line.changePaths(std::move(paths));
            }
            shape->generateLogicPath();
        }
        return SdkError(0);
    });
}

SdkError DocEntity::styling(std::shared_ptr<ShapeEntity> first, std::shared_ptr<ShapeEntity> second, ClipType clip,
                            bool keepFirst, bool keepSecond) {
    if (!first || !second) return err::kIllegalShape;
    const ShapeList pair{first, second};
    return m_actionMgr.doShapeListChangeAction(kActionStyling, pair, [&](ShapeList& made) -> SdkError {
        geometry::PathOperation a, b;
        for (const auto& part : outlineOf(*first)) a.addPath(part);
        for (const auto& part : outlineOf(*second)) b.addPath(part);
        const PathsF2d other = b.getResult(true);
        bool ok = true;
        switch (clip) {
            case kClipIntersect: ok = a.intersect(other); break;
            case kClipUnion: ok = a.union_(other); break;
            case kClipDifference: ok = a.difference(other); break;
            default: break;
        }
        if (!ok) return 1;
        auto line = newPolyline(kNewShapeName, first->penNo, a.getResult(true));
        if (!line) return err::kNoMemory;
        made.push_back(line);
        if (keepFirst) made.push_back(first);
        else m_content->deleteShapeFromList(ShapeList{first});
        if (keepSecond) made.push_back(second);
        else m_content->deleteShapeFromList(ShapeList{second});
        m_content->addShape(line);
        return 0;
    });
}
