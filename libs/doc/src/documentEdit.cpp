// The document's editing operations: adding, importing, transforming, grouping, breaking
// up, deleting, editing, filling and aligning shapes, each run through a runner of the
// history so that it becomes one undoable step.
#include "doc/document.h"

#include "param/fillParam.h"
#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/shapeMgr.h"
#include "shape/shapeUtil.h"
#include "shape/spiralEntity.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kModule = "doc";
// The public angles are in degrees, while the functions of the maths library take radians.
constexpr double kDegToRad = M_PI / 180.0;

// A value this close to zero counts as no change (millimetres, degrees or factors).
bool isZero(double v) { return -kShapeTolerance < v && v < kShapeTolerance; }

bool isFinite(double v) { return std::isfinite(v); }
bool isFinite(const PointF2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Applies one transform to every shape in order and counts the shapes done, so that a
// shape that cannot be transformed stops the walk with the rest untouched and recorded
// as such; then brings the paths of the moved shapes up to date.
template <class Apply>
SdkError transformShapes(const ShapeList& shapes, MatrixAction& record, Apply apply) {
    // The record is the caller's, and the count must be right on every way out. If the third of
    // five shapes is null, the walk ends with applied at 2, and undo knows that only the first two
    // moved.
    record.applied = 0;
    for (const auto& shape : shapes) {
        if (!shape) return err::kIllegalShape;
        try {
            apply(*shape);
        } catch (const std::bad_alloc&) {
            return err::kNoMemory;
        }
        // Counted after the call, so a shape whose transform threw is not included.
        ++record.applied;
    }
    // The list is copied because the parameter is const; the copy holds the same shapes, so their
    // paths are the ones brought up to date.
    ShapeList moved = shapes;
    return moved.generateLogicPath();
}

}  // namespace

SdkError DocEntity::addShape(const ShapeList& shapes) {
    if (shapes.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeCreateAction(kActionAddShape, shapes, [this, &shapes](ShapeList&) {
        appendShapes(shapes);
        return SdkError(0);
    });
}

// Takes no lock and records nothing itself, so it has to be called from within a runner, as
// addShape and arrayShape do.
void DocEntity::appendShapes(const ShapeList& shapes) {
    m_content->addShape(shapes);
    // A spiral owns its boundary from now on.
    for (const auto& shape : shapes) {
        auto spiral = std::dynamic_pointer_cast<SpiralEntity>(shape);
        // The outline may have been in the list as a shape of its own. It is removed there, while
        // the spiral goes on holding it.
        if (spiral && spiral->outline()) m_content->deleteShapeFromList(ShapeList{spiral->outline()});
    }
}

// The file is looked for before the runner starts, so a wrong path returns kNotFound with no
// history step. A file that exists but cannot be imported returns the importer's code, and nothing
// is added to the document.
SdkError DocEntity::importVectorGraph(std::shared_ptr<ShapeEntity>& shape, const std::string& file,
                                      const std::string& fontFile) {
    if (!utils::path(file).isExist()) return err::kNotFound;
    return m_actionMgr.doShapeCreateAction(kActionImportVector, ShapeList{shape}, [&](ShapeList&) {
        SdkError code = 0;
        shape = ShapeMgr::instance()->importVectorFile(file, fontFile, nullptr, code);
        if (code == 0) m_content->addShape(shape);
        return code;
    });
}

// Works like importVectorGraph, but without a font file: the importer is given an empty string in
// its place.
SdkError DocEntity::importImage(std::shared_ptr<ShapeEntity>& shape, const std::string& file) {
    if (!utils::path(file).isExist()) return err::kNotFound;
    return m_actionMgr.doShapeCreateAction(kActionImportImage, ShapeList{shape}, [&](ShapeList&) {
        SdkError code = 0;
        shape = ShapeMgr::instance()->importBitmapFile(file, std::string(), nullptr, code);
        if (code == 0) m_content->addShape(shape);
        return code;
    });
}

// A move within the tolerance on both axes returns 0 before the runner, so it leaves no empty step
// in the history. alignShape depends on this for shapes that are already in place.
SdkError DocEntity::translate(ShapeList& shapes, float dx, float dy) {
    if (shapes.empty()) return err::kTooFewItems;
    const double x = dx, y = dy;
    if (!isFinite(x) || !isFinite(y)) return err::kIllegalParam;
    if (isZero(x) && isZero(y)) return 0;
    return m_actionMgr.doShapeMatrixChangeAction(kActionTranslate, shapes, [&](MatrixAction& record) {
        // The record is filled in before the walk, so that it also describes a walk that stops
        // halfway.
        record.type = kActionTranslate;
        record.x = x;
        record.y = y;
        return transformShapes(shapes, record, [&](ShapeEntity& s) { s.translate(x, y); });
    });
}

// Moves all shapes by the one offset that brings ref to (x, y), which keeps their distances. With
// ref (10, 5) and target (30, 5) each shape moves by 20 and 0.
SdkError DocEntity::translateTo(ShapeList& shapes, float x, float y, PointF2d ref) {
    if (shapes.empty()) return err::kTooFewItems;
    const double dx = static_cast<double>(x) - ref.x, dy = static_cast<double>(y) - ref.y;
    if (!isFinite(dx) || !isFinite(dy)) return err::kIllegalParam;
    return m_actionMgr.doShapeMatrixChangeAction(kActionTranslateTo, shapes, [&](MatrixAction& record) {
        // What is stored is the offset, not the target, so the record has the same form as that of
        // translate; only the runner is told the other action.
        record.type = kActionTranslate;
        record.x = dx;
        record.y = dy;
        return transformShapes(shapes, record, [&](ShapeEntity& s) { s.translate(dx, dy); });
    });
}

SdkError DocEntity::scale(ShapeList& shapes, float sx, float sy, PointF2d centre) {
    if (shapes.empty()) return err::kTooFewItems;
    if (!isFinite(sx) || !isFinite(sy) || !isFinite(centre)) return err::kIllegalParam;
    // The differences in single precision, as the factors were given.
    const float ddx = sx - 1.0f, ddy = sy - 1.0f;
    // Tested before the zero factors: 1 and 1 is a successful call without a history step.
    if (isZero(ddx) && isZero(ddy)) return 0;
    // A factor of 0 would flatten the shapes, and no inverse factor could bring them back on undo.
    // Negative factors pass and mirror the shape.
    if (isZero(sx) || isZero(sy)) return err::kIllegalParam;
    const double fx = sx, fy = sy;
    return m_actionMgr.doShapeMatrixChangeAction(kActionScale, shapes, [&](MatrixAction& record) {
        record.type = kActionScale;
        record.x = fx;
        record.y = fy;
        record.point = centre;
        return transformShapes(shapes, record, [&](ShapeEntity& s) { s.scale(centre.x, centre.y, fx, fy); });
    });
}

SdkError DocEntity::rotate(ShapeList& shapes, float angle, PointF2d centre) {
    if (shapes.empty()) return err::kTooFewItems;
    if (!isFinite(angle) || !isFinite(centre)) return err::kIllegalParam;
    // Whole turns are taken off and the sign stays: 450 becomes 90, -450 becomes -90, and 360
    // becomes 0, which returns without a step.
    const double a = std::fmod(angle, 360.0f);
    if (isZero(a)) return 0;
    return m_actionMgr.doShapeMatrixChangeAction(kActionRotate, shapes, [&](MatrixAction& record) {
        record.type = kActionRotate;
        record.x = a;
        record.point = centre;
        // Worked out once, so all shapes turn by exactly the same values.
        const double sinA = std::sin(a * kDegToRad), cosA = std::cos(a * kDegToRad);
        return transformShapes(shapes, record, [&](ShapeEntity& s) { s.rotate(centre.x, centre.y, sinA, cosA); });
    });
}

// Images are left out with a warning, and the rest are still mirrored; only when nothing remains
// is it an error. Null entries are kept, so that transformShapes reports them as kIllegalShape.
SdkError DocEntity::mirror(ShapeList& shapes, bool first, bool second, PointF2d centre) {
    ShapeList kept;
    for (const auto& shape : shapes) {
        if (shape && (std::dynamic_pointer_cast<ImageEntity>(shape) || shape->type == kShapeImage)) {
            utils::Logger(utils::kLogWarn, kModule).printf("%s", "image shape unable to mirror");
            continue;
        }
        kept.push_back(shape);
    }
    if (kept.empty()) return err::kTooFewItems;
    if (!isFinite(centre)) return err::kIllegalParam;
    // Mirroring is scaling by -1 about the centre, and first flips y while second flips x. With
    // second set and the centre at x = 10, a point at 12 lands on 8. Both together make a half
    // turn.
    const double fx = second ? -1.0 : 1.0, fy = first ? -1.0 : 1.0;
    return m_actionMgr.doShapeMatrixChangeAction(kActionMirror, kept, [&](MatrixAction& record) {
        record.type = kActionMirror;
        // The record keeps the two flags as 1 or 0, not the scale factors.
        record.x = first ? 1.0 : 0.0;
        record.y = second ? 1.0 : 0.0;
        record.point = centre;
        return transformShapes(kept, record, [&](ShapeEntity& s) { s.scale(centre.x, centre.y, fx, fy); });
    });
}

SdkError DocEntity::shear(ShapeList& shapes, float ax, float ay, PointF2d centre) {
    if (shapes.empty()) return err::kTooFewItems;
    if (!isFinite(ax) || !isFinite(ay) || !isFinite(centre)) return err::kIllegalParam;
    const double x = ax, y = ay;
    // The tangents are the shear factors. Two angles of 45 degrees give 1 and 1, a determinant of
    // 0, and are refused below, while 45 and 0 give a determinant of 1 and pass.
    const double kx = std::tan(x * kDegToRad), ky = std::tan(y * kDegToRad);
    // The determinant of the shear: at 0 every shape collapses onto a line for good.
    if (!isFinite(kx) || !isFinite(ky) || isZero(1.0 - kx * ky)) return err::kIllegalParam;
    return m_actionMgr.doShapeMatrixChangeAction(kActionShear, shapes, [&](MatrixAction& record) {
        record.type = kActionShear;
        record.x = x;
        record.y = y;
        record.point = centre;
        return transformShapes(shapes, record, [&](ShapeEntity& s) { s.shear(centre.x, centre.y, kx, ky); });
    });
}

// A group needs at least two shapes. The new group goes back to the caller through group and to
// the history through produced.
SdkError DocEntity::createShapeGroup(const ShapeList& shapes, std::shared_ptr<ShapeEntity>& group) {
    if (shapes.size() < 2) return err::kTooFewItems;
    return m_actionMgr.doShapeListChangeAction(kActionCreateGroup, shapes, [&](ShapeList& produced) {
        SdkError e = m_content->createShapeGroup(shapes, group);
        produced.push_back(group);
        return e;
    });
}

// Other shapes in the selection are skipped with a warning, so a mixed selection still has its
// groups broken up. Only a selection without a group is an error.
SdkError DocEntity::breakUpShapeGroup(const ShapeList& shapes, ShapeList& result) {
    ShapeList groups;
    for (const auto& shape : shapes) {
        if (std::dynamic_pointer_cast<GroupEntity>(shape)) {
            groups.push_back(shape);
        } else {
            utils::Logger(utils::kLogWarn, kModule).printf("%s", "not a group shape, unable to destory group");
        }
    }
    if (groups.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeListChangeAction(kActionBreakUp, groups, [&](ShapeList& produced) {
        SdkError e = m_content->breakUpShapeGroup(groups, result);
        produced = result;
        return e;
    });
}

SdkError DocEntity::breakUpShape(const ShapeList& shapes, ShapeList& result, int n) {
    // Filtered before the runner, so that the history and the content work on the same list and
    // shapes that cannot be broken up stay as they are.
    ShapeList breakable = shapeUtil::getBreakableShapes(shapes);
    if (breakable.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeListChangeAction(kActionBreakUp, breakable, [&](ShapeList& produced) {
        SdkError e = m_content->breakUpShape(breakable, result, n);
        produced = result;
        return e;
    });
}

// The shapes leave the document's list, but the caller's list still shares them.
SdkError DocEntity::delShape(const ShapeList& shapes) {
    if (shapes.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeDeleteAction(kActionDeleteShape, shapes, [&](ShapeList&) {
        m_content->deleteShapeFromList(shapes);
        return SdkError(0);
    });
}

SdkError DocEntity::editShape(const ShapeList& shapes, std::shared_ptr<ShapeEntity> edited, DatafeedEntityList sources) {
    if (shapes.empty()) return err::kTooFewItems;
    if (!edited) return err::kIllegalParam;
    return m_actionMgr.doShapeChangeAction(kActionChangeShape, shapes, [&](ShapeList&) {
        // The sources are applied to the edited shape first, since this sets its ids and text,
        // which the assignment below then passes on to the shapes.
        if (!sources.empty()) updateDatafeed(edited, sources);
        for (const auto& shape : shapes) {
            // Shapes of another type are skipped without an error, because the edited content only
            // fits its own type.
            if (!shape || shape->type != edited->type) continue;
            // The content changes; whether the shape is selected does not.
            const bool selected = shape->isSelected();
            shape->assign(*edited);
            shape->setSelected(selected);
        }
        return SdkError(0);
    });
}

// All shapes get the same fill settings in one step; null entries are passed over.
SdkError DocEntity::fillShape(const ShapeList& shapes, FillParam fill) {
    if (shapes.empty()) return err::kTooFewItems;
    return m_actionMgr.doShapeChangeAction(kActionChangeShape, shapes, [&](ShapeList&) {
        for (const auto& shape : shapes) {
            if (shape) shape->setFillParam(fill);
        }
        return SdkError(0);
    });
}

SdkError DocEntity::alignShape(const ShapeList& shapes, ShapeAlignType type) {
    if (shapes.size() < 2) return err::kTooFewItems;
    ShapeList order = shapes;
    // The common range is taken once, before the first move. Read again inside the loop it would
    // shift with the shapes already aligned.
    const RectF2d r = order.getRange();
    const bool spread = type == kShapeAlignSpreadHorizontal || type == kShapeAlignSpreadVertical;
    double step = 0.0;
    const size_t n = order.size();
    if (spread) {
        // Spreading leaves the two outer shapes where they are, so it needs at least one between
        // them.
        if (n < 3) return err::kTooFewItems;
        // By the left or bottom edge, keeping the given order of equal edges.
        std::stable_sort(order.begin(), order.end(), [type](const auto& a, const auto& b) {
            return type == kShapeAlignSpreadHorizontal ? a->range.x < b->range.x : a->range.y < b->range.y;
        });
        // The distance between neighbouring centres, measured over the whole range. For 5 shapes
        // in a range from 0 to 100 it is 25, and the three inner centres go to 25, 50 and 75.
        step = (type == kShapeAlignSpreadHorizontal ? r.width : r.height) / static_cast<double>(n - 1);
    }
    std::shared_ptr<DocEntity> self = shared_from_this();
    // Each shape below is moved by its own call of translate, which records its own step; the
    // group lets one undo take back the whole alignment.
    self->m_actionMgr.startActionGroup();
    const double rcx = r.x + r.width * 0.5, rcy = r.y + r.height * 0.5;
    for (size_t i = 0; i < n; ++i) {
        const auto& shape = order[i];
        if (!shape) continue;
        // Read only now: the moves before did not touch this shape.
        const RectF2d b = shape->range;
        const double cx = b.x + b.width * 0.5, cy = b.y + b.height * 0.5;
        const bool inner = 0 < i && i < n - 1;
        double dx = 0.0, dy = 0.0;
        switch (type) {
            // The y axis points up here, so the top edge is y plus height. In a range from 0 to
            // 100, a shape at 20 with height 30 has its top at 50 and moves by 50.
            case kShapeAlignTop: dy = (r.y + r.height) - (b.y + b.height); break;
            case kShapeAlignBottom: dy = r.y - b.y; break;
            case kShapeAlignLeft: dx = r.x - b.x; break;
            case kShapeAlignRight: dx = (r.x + r.width) - (b.x + b.width); break;
            // The horizontal centre is a horizontal line through the middle of the range, so only
            // y changes; the vertical centre changes only x.
            case kShapeAlignHorizontalCentre: dy = rcy - cy; break;
            case kShapeAlignVerticalCentre: dx = rcx - cx; break;
            case kShapeAlignSpreadHorizontal: dx = inner ? r.x + static_cast<double>(i) * step - cx : 0.0; break;
            case kShapeAlignSpreadVertical: dy = inner ? r.y + static_cast<double>(i) * step - cy : 0.0; break;
            case kShapeAlignCentre:
                dx = rcx - cx;
                dy = rcy - cy;
                break;
            default: break;
        }
        // translate works on a list, and the offset differs from shape to shape, so each one is
        // passed alone.
        ShapeList one{shape};
        translate(one, static_cast<float>(dx), static_cast<float>(dy));
    }
    self->m_actionMgr.finishActionGroup();
    return 0;
}
