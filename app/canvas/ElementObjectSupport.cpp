// Shared steps of the icon element objects.
#include "ElementObjectSupport.h"

#include "GeometricObjectSupport.h"

namespace element_object {

// Centres an element's entity on a position and forwards document edits to the routine of the
// geometric objects.
void placeAt(ShapeEntity& entity, const QPointF* position)
{
    if (position == nullptr)
        return;
    entity.setMatrix(Matrix2d(1, 0, 0, 1, 0, 0));
    if (entity.generateLogicPath() != 0)
        return;
    const RectF2d& box = entity.range;
    // A box at x 0 with width 10 and a position at x 50 gives a shift of 45.
    entity.translate(position->x() - (box.x + box.width / 2), position->y() - (box.y + box.height / 2));
}

void applyToDoc(InteractiveObject& object, const std::shared_ptr<ShapeEntity>& edited)
{
    geometric_object::applyToDoc(object, edited);
}

}  // namespace element_object
