// The extension-axis element tool.
#include "AxisTool.h"

#include "canvas/AxisObject.h"

AxisTool::AxisTool() : ClickPlaceTool(Tool_Axis) {}

void AxisTool::setProp(AxisObject* object)
{
    DS_Axis record;
    // Takes the current position, not the press point, so the element lands where the button comes
    // up. All other settings keep the record's defaults.
    QPointF at = mouseCurrentPosition();
    AxisObject::setProp(std::dynamic_pointer_cast<AxisEntity>(object->sdk_shape()), record, &at);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> AxisTool::placeObject()
{
    auto object = QSharedPointer<AxisObject>::create();
    setProp(object.data());
    return object;
}
