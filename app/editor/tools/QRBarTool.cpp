// The two-dimensional code tool.
#include "QRBarTool.h"

#include "canvas/QrCodeObject.h"

// Builds a code from a fresh record of fixed starting values at each placement, so nothing carries
// over from the previous one. The press point is handed over as the anchor, and the width-height
// lock is set once the shape is filled.
QRBarTool::QRBarTool() : ClickPlaceTool(Tool_QRBar) {}

void QRBarTool::setProp(QrCodeObject* object)
{
    DS_QrCode record;
    record.text = L"TEXT";
    record.moduleWidth = 0.66;
    record.textParam.charHeight = 3;
    record.pathTextParam.offsetY = -1.0;
    record.extraCode = 65001;  // UTF-8
    record.useSourceList = false;
    record.textPenNo = 0;
    PointF2d anchor = mouseDownPosition2d();
    QrCodeObject::setProp(std::dynamic_pointer_cast<QRcodeEntity>(object->sdk_shape()), record, &anchor);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> QRBarTool::placeObject()
{
    auto object = QSharedPointer<QrCodeObject>::create();
    setProp(object.data());
    object->setWHLock(true);
    return object;
}
