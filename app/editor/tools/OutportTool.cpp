// The output-port element tool.
#include "OutportTool.h"

#include "canvas/OutportObject.h"

// Creates an output-port element on request: placeObject makes the object, and setProp writes a
// default record and the current mouse position into its shape before redrawing it.
OutportTool::OutportTool() : ClickPlaceTool(Tool_Outport) {}

void OutportTool::setProp(OutportObject* object)
{
    DS_Output record;
    QPointF at = mouseCurrentPosition();
    OutportObject::setProp(std::dynamic_pointer_cast<OutputEntity>(object->sdk_shape()), record, &at);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> OutportTool::placeObject()
{
    auto object = QSharedPointer<OutportObject>::create();
    setProp(object.data());
    return object;
}
