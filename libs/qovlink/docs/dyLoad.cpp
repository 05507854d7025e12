// The dynamic-load settings and the fitting of a shape loaded again from its file.
#include "qovlink/dyLoad.h"

#include "doc/crossRemoval.h"
#include "param/pointList.h"
#include "qovRecordIo.h"
#include "qovlink/qovDoc.h"

namespace {

constexpr const char* kDynLoadKey = "DynLoad";

// Joins the open path ends of the shape in place: a group's members among themselves, a
// single path closed. A join that would change the shape's kind is left out, so that every
// holder of the shape keeps a shape of the kind it had.
void joinOpenEnds(const std::shared_ptr<ShapeEntity>& shape, double distance) {
    ShapeList one{shape};
    if (!connectShapeList(one, distance)) return;
    if (one.size() == 1 && one.front() && one.front() != shape && one.front()->type == shape->type) {
        shape->assign(*one.front());
    }
}

}  // namespace

template <class Io>
SdkError DyLoad::fields(Io& io) {
    SERI_KEY(io.value("bAutoCon", bAutoCon));
    SERI_KEY(io.value("bDynLoad", bDynLoad));
    SERI_KEY(io.value("bKeepRate", bKeepRate));
    SERI_KEY(io.value("bKeepX", bKeepX));
    SERI_KEY(io.value("bKeepY", bKeepY));
    SERI_KEY(io.custom("size", size, param_detail::readPoint, param_detail::writePoint));
    SERI_KEY(io.record("ap", ap));
    return 0;
}

QOV_RECORD_IO(DyLoad)

PointF2d DyLoad::anchorOf(const RectF2d& box, uint8_t type) {
    const double left = box.x, midX = box.x + box.width / 2, right = box.x + box.width;
    const double top = box.y + box.height, midY = box.y + box.height / 2, bottom = box.y;
    switch (type) {
        case kAnchorTopLeft: return PointF2d(left, top);
        case kAnchorTop: return PointF2d(midX, top);
        case kAnchorTopRight: return PointF2d(right, top);
        case kAnchorLeft: return PointF2d(left, midY);
        case kAnchorRight: return PointF2d(right, midY);
        case kAnchorBottomLeft: return PointF2d(left, bottom);
        case kAnchorBottom: return PointF2d(midX, bottom);
        case kAnchorBottomRight: return PointF2d(right, bottom);
        default: return PointF2d(midX, midY);
    }
}

void QovDoc::fitShape(const std::shared_ptr<ShapeEntity>& held, const DyLoad& settings, const RectF2d& rect) {
    ShapeEntity& shape = *held;
    shape.generateLogicPath();
    const double w = shape.range.width, h = shape.range.height;
    if (settings.bAutoCon) joinOpenEnds(held, kJoinDistance);
    Variant property = shape.property;
    if (settings.bDynLoad) {
        double sx = 1.0, sy = 1.0;
        if (settings.bKeepRate) {
            if (settings.bKeepX) sx = w > 0 ? settings.size.x / w : 1.0;
            else if (settings.bKeepY) sx = h > 0 ? settings.size.y / h : 1.0;
            sy = sx;
        } else {
            if (settings.bKeepX && w > 0) sx = settings.size.x / w;
            if (settings.bKeepY && h > 0) sy = settings.size.y / h;
        }
        const PointF2d ref = shape.referencePoint();
        shape.scale(ref.x, ref.y, sx, sy);
        shape.generateLogicPath();
        const bool ownPoint = settings.ap.type == DyLoad::kAnchorOwnPoint;
        const PointF2d target = ownPoint ? PointF2d(settings.ap.point.x, settings.ap.point.y)
                                         : DyLoad::anchorOf(rect, settings.ap.type);
        const PointF2d from = DyLoad::anchorOf(shape.range, ownPoint ? kAnchorCenter : settings.ap.type);
        shape.translate(target.x - from.x, target.y - from.y);
    }
    SeriObject stored(utils::JsonSave{});
    if (settings.save(stored) == 0) property.setSeriObject(kDynLoadKey, std::move(stored));
    shape.property = std::move(property);
}

// A shape of this document changes as one step of its history (the shape before and after),
// so that the fitting comes back with undo and is saved; a shape of no document directly.
SdkError QovDoc::doDyload(std::shared_ptr<ShapeEntity> shape, DyLoad settings, RectF2d rect) {
    if (!shape) return 0;
    if (getShapeList().indexOf(shape) < 0) {
        fitShape(shape, settings, rect);
        return 0;
    }
    actionMgr().doShapeChangeAction(kActionChangeShape, ShapeList{shape}, [&](ShapeList&) {
        fitShape(shape, settings, rect);
        return SdkError(0);
    });
    return 0;
}
