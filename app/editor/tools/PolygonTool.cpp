// The regular polygon tool.
#include "PolygonTool.h"

#include "canvas/PolygonObject.h"

// Keeps one polygon record, six sides and zero arc radius, and writes it with the current frame
// into whichever polygon object it is given.
PolygonTool::PolygonTool() : FrameDragTool(Tool_Polygon, std::make_unique<PolygonObject>(), true)
{
    m_record.sideCount = 6;
    m_record.arcRadius = 0;
}

void PolygonTool::setProp(PolygonObject* object)
{
    QRectF r = frame();
    moveMarkers();
    // A frame without width or height leaves the shape untouched, although the markers have
    // already moved.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    PolygonObject::setProp(std::dynamic_pointer_cast<PolygonEntity>(object->sdk_shape()), m_record, &r);
    object->forceRedraw(true);
}

void PolygonTool::writeFrame(InteractiveObject* object) { setProp(static_cast<PolygonObject*>(object)); }

QSharedPointer<InteractiveObject> PolygonTool::newObject() { return QSharedPointer<PolygonObject>::create(); }
