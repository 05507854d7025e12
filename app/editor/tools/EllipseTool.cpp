// The ellipse tool.
#include "EllipseTool.h"

#include "canvas/CircleObject.h"

namespace {

// Fits an ellipse to the dragged frame by resetting the entity to a circle about the frame's
// centre and then stretching it with a matrix. FrameDragTool calls writeFrame for the preview
// during the drag and for the new object at the release, and both calls end in setProp.
constexpr double kBaseRadius = 20.0;
constexpr double kSame = 0.0001;

// Written as a negated range test so that a NaN difference counts as a change.
bool differs(double a, double b) { return !(a - b > -kSame && a - b < kSame); }

bool differs(const Matrix2d& a, const Matrix2d& b)
{
    return differs(a.m11, b.m11) || differs(a.m12, b.m12) || differs(a.m21, b.m21) || differs(a.m22, b.m22)
           || differs(a.dx, b.dx) || differs(a.dy, b.dy);
}

// Stores a transform only when it changes, so an unchanged frame raises no notice.
void setMatrix(EllipseEntity& entity, const Matrix2d& m)
{
    if (differs(entity.getMatrix(), m))
        entity.setMatrix(m);
}

}  // namespace

EllipseTool::EllipseTool() : FrameDragTool(Tool_Ellipse, std::make_unique<CircleObject>(), true)
{
    m_record.startAngle = 0;
    m_record.sweepAngle = 360;
    m_record.clockwise = true;
}

void EllipseTool::setProp(CircleObject* object)
{
    const QRectF r = frame();
    moveMarkers();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    auto entity = std::dynamic_pointer_cast<EllipseEntity>(object->sdk_shape());
    if (!entity)
        return;
    const PointF2d centre(r.center().x(), r.center().y());
    setMatrix(*entity, Matrix2d());
    entity->setCenter(centre);
    entity->setRadiusX(kBaseRadius);
    entity->setRadiusY(kBaseRadius);
    entity->setStartAngle(m_record.startAngle);
    entity->setSweepAngle(m_record.sweepAngle);
    entity->setReverse(m_record.clockwise);
    Matrix2d stretch;
    // A frame 60 wide and 20 high gives the factors 60 / 40 = 1.5 and 20 / 40 = 0.5, so the radii
    // of 20 become 30 and 10.
    stretch.scale(centre.x, centre.y, r.width() / (2 * kBaseRadius), r.height() / (2 * kBaseRadius));
    setMatrix(*entity, stretch);
    object->forceRedraw(true);
}

void EllipseTool::writeFrame(InteractiveObject* object) { setProp(static_cast<CircleObject*>(object)); }

QSharedPointer<InteractiveObject> EllipseTool::newObject() { return QSharedPointer<CircleObject>::create(); }
