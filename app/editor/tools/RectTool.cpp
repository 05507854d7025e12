// The rectangle tool.
#include "RectTool.h"

#include "canvas/RectObject.h"

#include <QGraphicsSceneMouseEvent>

// Keeps one rectangle record whose lock is decided at the press and then written with every frame,
// so a new rectangle takes over the same lock as the preview.
RectTool::RectTool() : FrameDragTool(Tool_Rect, std::make_unique<RectObject>(), true)
{
    m_record.clockwise = true;
    m_record.whLock = false;
}

bool RectTool::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene*)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // The comparison is for equality, not a bit test: Control with Shift gives an ordinary
    // rectangle. Each left press decides anew, so an earlier square does not linger.
    const bool square = event->modifiers() == Qt::ControlModifier;
    m_record.whLock = square;
    m_preview->setWHLock(square);
    setProp(static_cast<RectObject*>(m_preview.get()));
    return true;
}

void RectTool::setProp(RectObject* object)
{
    QRectF r = frame();
    moveMarkers();
    if (r.width() <= 0 || r.height() <= 0)
        return;
    m_record.clockwise = true;
    RectObject::setProp(std::dynamic_pointer_cast<RectangleEntity>(object->sdk_shape()), m_record, &r);
    object->forceRedraw(true);
}

void RectTool::writeFrame(InteractiveObject* object) { setProp(static_cast<RectObject*>(object)); }

QSharedPointer<InteractiveObject> RectTool::newObject() { return QSharedPointer<RectObject>::create(); }
