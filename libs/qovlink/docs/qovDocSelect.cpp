// The selection of an SDK document (the shapes' selected flags), hit tests of points and
// rectangles, and the output paths handed out for drawing.
#include "qovlink/qovDoc.h"

#include "cachedShapeHook.h"
#include "qovLog.h"
#include "threadsStop.h"

#include <utility>

namespace {

// Filled while the library is loaded, before any document exists; read only afterwards.
qovlink::CachedShape& cachedShape() {
    // A local static, so that setCachedShape can fill it during loading whatever the order in
    // which static objects are constructed.
    static qovlink::CachedShape filled;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return filled;
}

// The cache's copy of the shape, or null.
std::shared_ptr<ShapeEntity> cachedCopy(const std::shared_ptr<ShapeEntity>& shape) {
    const qovlink::CachedShape& lookup = cachedShape();
    // Without a lookup installed there is never a cached copy, and callers work on the shape
    // itself.
    return lookup ? lookup(shape) : nullptr;
}

// Slack of the box tests, so that a point or a box exactly on the margin counts.
constexpr double kSlack = 0.0001;

bool pointInGrownBox(const RectF2d& box, const PointF2d& p, double margin) {
    const double grow = margin + kSlack;
    // The comparisons are strict, so the slack is what lets the edge count: for a box from 0 to 10
    // and a margin of 1, a point at 11 passes because 11 < 11.0001.
    return box.x - grow < p.x && p.x < box.x + box.width + grow && box.y - grow < p.y &&
           p.y < box.y + box.height + grow;
}

// The whole box has to lie within outer; overlapping is not enough. Equal boxes pass thanks to the
// slack.
bool boxInside(const RectF2d& box, const RectF2d& outer) {
    return box.x > outer.x - kSlack && box.x + box.width < outer.x + outer.width + kSlack &&
           box.y > outer.y - kSlack && box.y + box.height < outer.y + outer.height + kSlack;
}

}  // namespace

void qovlink::setCachedShape(CachedShape lookup) { cachedShape() = std::move(lookup); }

SdkError QovDoc::setShapeSelected(int index, bool selected) {
    const ShapeList shapes = getShapeList();
    if (index < 0 || static_cast<size_t>(index) >= shapes.size()) return err::kOutOfRange;
    const auto& shape = shapes[static_cast<size_t>(index)];
    if (shape && shape->isSelected() != selected) shape->setSelected(selected);
    // Sent even when the flag already had the wanted value; only an index out of range returns
    // without it.
    notifySelectedShapeChanged();
    return 0;
}

SdkError QovDoc::setShapeSelected(ShapeList shapes, bool selected) {
    for (const auto& shape : shapes) {
        if (shape && shape->isSelected() != selected) shape->setSelected(selected);
    }
    // One notification for the whole list, after the last flag is set, so that listeners see the
    // finished selection.
    notifySelectedShapeChanged();
    return 0;
}

// Makes the given shapes the whole selection. The point and rectangle forms both end here, and a
// selection that stays the same sends no notification.
SdkError QovDoc::selectShape(const ShapeList& shapes) {
    const ShapeList current = getSelectedShapes();
    if (!checkShapesChanged(current, shapes)) return 0;
    // Clearing comes before setting, so that a shape in both lists ends up selected; the other
    // order would drop it.
    for (const auto& shape : current) shape->setSelected(false);
    for (const auto& shape : shapes) {
        if (shape) shape->setSelected(true);
    }
    notifySelectedShapeChanged();
    return 0;
}

SdkError QovDoc::selectShape(PointF2d point, bool extend) {
    ShapeList chosen;
    for (const auto& shape : getShapeList()) {
        // Tests the bounding box and not the outline. The first shape in list order wins, even
        // where boxes overlap.
        if (shape && pointInGrownBox(shape->range, point, kPointMargin)) {
            chosen.push_back(shape);
            break;
        }
    }
    // A click that hits nothing leaves chosen empty and so clears the selection, with extend as
    // well.
    if (extend && !chosen.empty()) {
        const ShapeList current = getSelectedShapes();
        chosen.insert(chosen.end(), current.begin(), current.end());
    }
    return selectShape(chosen);
}

SdkError QovDoc::selectShape(RectF2d rect) {
    // The corner moves out by one margin and the size grows by two, one for each side: with a
    // margin of 1, a span from 5 to 15 becomes 4 to 16.
    const RectF2d grown(rect.x - kRectMargin, rect.y - kRectMargin, rect.width + 2 * kRectMargin,
                        rect.height + 2 * kRectMargin);
    ShapeList inside;
    for (const auto& shape : getShapeList()) {
        if (shape && boxInside(shape->range, grown)) inside.push_back(shape);
    }
    return selectShape(inside);
}

// Asks each shape's own hit test, in list order. Without a hit, found keeps the value it had.
bool QovDoc::isPtOnShape(PointF2d point, std::shared_ptr<ShapeEntity>& found, double tolerance) const {
    for (const auto& shape : getShapeList()) {
        if (shape && shape->hitTest(point.x, point.y, tolerance)) {
            found = shape;
            return true;
        }
    }
    return false;
}

MultiPathsF2d QovDoc::getShapeLogicPath(std::shared_ptr<ShapeEntity> shape) {
    // The cached copy goes before the shape, so the paths are generated in that copy when there is
    // one.
    std::shared_ptr<ShapeEntity> source = cachedCopy(shape);
    if (!source) source = std::move(shape);
    if (!source || !source->isRealShape()) return MultiPathsF2d();
    // A failure is only logged; the caller then gets whatever paths the shape holds.
    if (const SdkError e = source->generateLogicPath()) {
        QOV_LOG(utils::kLogError)
            .printf("shape(%s) generate failed err=%08x, content=", source->name.c_str(), e)
            .write(source->getText());
    }
    return source->logicPath();
}

bool QovDoc::hasCacheShape(std::shared_ptr<ShapeEntity> shape) {
    return cachedCopy(shape) != nullptr;
}
