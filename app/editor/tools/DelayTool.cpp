// The delay element tool.
#include "DelayTool.h"

#include "canvas/DelayObject.h"

// Builds the delay element for ClickPlaceTool's release handler: placeObject creates the object,
// and setProp writes a fresh record at the mouse position into its entity and redraws it.
DelayTool::DelayTool() : ClickPlaceTool(Tool_Delay) {}

void DelayTool::setProp(DelayObject* object)
{
    DS_Delay record;
    record.waitTime = 10;  // milliseconds
    QPointF at = mouseCurrentPosition();
    DelayObject::setProp(std::dynamic_pointer_cast<TimerEntity>(object->sdk_shape()), record, &at);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> DelayTool::placeObject()
{
    auto object = QSharedPointer<DelayObject>::create();
    setProp(object.data());
    return object;
}
