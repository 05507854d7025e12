// The point tool.
#include "PointTool.h"

#include "canvas/PointObject.h"

// Makes a new point object for each placement and writes the current mouse position, not the press
// position, into its shape before handing it back for placing.
PointTool::PointTool() : ClickPlaceTool(Tool_Point) {}

void PointTool::setProp(PointObject* object)
{
    DS_Point record;
    record.x = mouseCurrentPosition().x();
    record.y = mouseCurrentPosition().y();
    PointObject::setProp(std::dynamic_pointer_cast<PointEntity>(object->sdk_shape()), record);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> PointTool::placeObject()
{
    auto object = QSharedPointer<PointObject>::create();
    setProp(object.data());
    return object;
}
