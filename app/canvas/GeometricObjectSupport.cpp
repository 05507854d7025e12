// Shared steps of the geometric shape objects.
#include "GeometricObjectSupport.h"

#include "CanvasSceneLink.h"
#include "qovlink/qovDoc.h"

namespace geometric_object {

// Moves a shape's reference point onto a rectangle's centre, and submits a changed copy as one
// document edit.
void centreOn(ShapeEntity& entity, const QRectF& rect, double width, double height)
{
    if (entity.generateLogicPath() != 0)
        return;
    const PointF2d ref = entity.referencePoint();
    // With x 10, width 20 and a reference point at x 5 the shift is 15.
    entity.translate(rect.x() + width / 2 - ref.x, rect.y() + height / 2 - ref.y);
}

bool applyToDoc(InteractiveObject& object, const std::shared_ptr<ShapeEntity>& edited)
{
    std::shared_ptr<QovDoc> doc = object.sdk_doc();
    std::shared_ptr<ShapeEntity> own = object.sdk_shape();
    if (!doc || !own || !edited)
        return false;
    // Without a link the edit goes ahead; a link can refuse it.
    CanvasSceneLink* link = CanvasSceneLink::of(object.scene());
    if (link != nullptr && !link->mayEditDoc())
        return false;
    doc->editShape(ShapeList{own}, edited, DatafeedEntityList());
    return true;
}

}  // namespace geometric_object
