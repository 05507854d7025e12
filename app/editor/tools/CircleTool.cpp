// The circle tool.
#include "CircleTool.h"

#include "canvas/CircleObject.h"

// Supplies the frame, the record and the object class with which FrameDragTool drags out a full
// circle; one setProp fills both the preview and the finished object.
CircleTool::CircleTool() : FrameDragTool(Tool_Circle, std::make_unique<CircleObject>(), true)
{
    m_record.startAngle = 0;
    m_record.sweepAngle = 360;
    m_record.clockwise = true;
}

void CircleTool::setProp(CircleObject* object)
{
    QRectF r = frame();
    moveMarkers();
    // An empty frame, as from a press without movement, leaves the object's geometry as it was,
    // although the markers have already moved.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    CircleObject::setProp(std::dynamic_pointer_cast<EllipseEntity>(object->sdk_shape()), m_record, &r);
    object->forceRedraw(true);
}

void CircleTool::writeFrame(InteractiveObject* object) { setProp(static_cast<CircleObject*>(object)); }

QSharedPointer<InteractiveObject> CircleTool::newObject()
{
    auto object = QSharedPointer<CircleObject>::create();
    // A circle stays a circle when its frame is dragged later.
    object->setWHLock(true);
    return object;
}
