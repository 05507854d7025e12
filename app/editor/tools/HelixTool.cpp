// The spiral tool.
#include "HelixTool.h"

#include "canvas/HelixObject.h"

#include <QGraphicsSceneMouseEvent>

namespace {

// Creates a spiral from a drag or from a plain click. It therefore replaces FrameDragTool's
// release handler, which demands a drag, while the preview and its moves stay with the base class.
constexpr double kClickSize = 10.0;

}  // namespace

HelixTool::HelixTool() : FrameDragTool(Tool_Helix, std::make_unique<HelixObject>(), false)
{
    m_record.pitchMode = 0;
    m_record.direction = 0;
    m_record.minRadius = 1.0;
    m_record.minGap = 1.0;
    m_record.maxGap = 3.0;
    m_record.gapStep = 1.0;
    m_record.outCount = 1;
    m_record.inCount = 1;
}

void HelixTool::setProp(HelixObject* object)
{
    // A click gives the spiral's own 10 mm frame, centred on the click.
    QRectF r = frame();
    // Only a frame empty in both directions is replaced: a click at (50, 40) gives the square from
    // (45, 35) to (55, 45).
    if (r.width() <= 0 && r.height() <= 0)
        r = QRectF(r.center() - QPointF(kClickSize / 2, kClickSize / 2), QSizeF(kClickSize, kClickSize));
    HelixObject::setProp(std::dynamic_pointer_cast<SpiralEntity>(object->sdk_shape()), m_record, &r);
    object->forceRedraw(true);
}

void HelixTool::writeFrame(InteractiveObject* object) { setProp(static_cast<HelixObject*>(object)); }

QSharedPointer<InteractiveObject> HelixTool::newObject() { return QSharedPointer<HelixObject>::create(); }

bool HelixTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    // There is no test for a drag, because setProp finds a frame for a click as well. Buttons
    // other than left and right are not consumed and keep the tool.
    if (event->button() == Qt::LeftButton)
        createObject(scene);
    else if (event->button() != Qt::RightButton)
        return false;
    leaveCurrentTool();
    return true;
}
