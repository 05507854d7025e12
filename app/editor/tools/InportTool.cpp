// The input-port wait element tool.
#include "InportTool.h"

#include "canvas/InportObject.h"

// Builds the input-port element for ClickPlaceTool: setProp writes a default record at the mouse
// position, and placeObject then locks width to height before the object is handed over.
InportTool::InportTool() : ClickPlaceTool(Tool_Inport) {}

void InportTool::setProp(InportObject* object)
{
    DS_Input record;
    QPointF at = mouseCurrentPosition();
    InportObject::setProp(std::dynamic_pointer_cast<InputEntity>(object->sdk_shape()), record, &at);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> InportTool::placeObject()
{
    auto object = QSharedPointer<InportObject>::create();
    setProp(object.data());
    object->setWHLock(true);
    return object;
}
