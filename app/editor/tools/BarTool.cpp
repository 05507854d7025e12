// The barcode tool.
#include "BarTool.h"

#include "canvas/BarCodeObject.h"

BarTool::BarTool() : ClickPlaceTool(Tool_Bar) {}

void BarTool::setProp(BarCodeObject* object)
{
    DS_BarCode record;
    record.text = L"TEXT";
    record.textParam.charHeight = 3;
    record.pathTextParam.offsetY = -1.0;
    record.useSourceList = false;
    record.textPenNo = 0;
    // Anchors to the press point, so moving the mouse before the release does not shift the code.
    // The text is taken literally, as the source list is switched off above.
    PointF2d anchor = mouseDownPosition2d();
    BarCodeObject::setProp(std::dynamic_pointer_cast<BarCodeEntity>(object->sdk_shape()), record, &anchor);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> BarTool::placeObject()
{
    auto object = QSharedPointer<BarCodeObject>::create();
    object->setWHLock(true);
    setProp(object.data());
    return object;
}
