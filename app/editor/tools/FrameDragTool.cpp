// The frame-dragged creation tools' common part.
#include "FrameDragTool.h"

#include "canvas/InteractiveObject.h"
#include "canvas/handles/VertexCollisionItem.h"
#include "editor/Scene.h"

#include <QGraphicsSceneMouseEvent>

namespace {

// Drives the creation of a shape from mouse moves and the release, and leaves the frame, the
// geometry and the object's class to the derived tools. Moves with the left button held update one
// preview object, which enters the scene once and stays there until quit. A release after a real
// drag builds a separate object through the same writeFrame and adds it. Any release handled here
// then leaves the tool.
VertexCollisionItem* newMarker()
{
    auto* marker = new VertexCollisionItem(nullptr, -1, 6, 6);
    marker->setColorB(QColor(155, 155, 255));
    return marker;
}

}  // namespace

FrameDragTool::FrameDragTool(ToolType type, std::unique_ptr<InteractiveObject> preview, bool markers)
    : DrawTool(type), m_preview(std::move(preview))
{
    if (markers) {
        m_downMarker = newMarker();
        m_currentMarker = newMarker();
    }
}

FrameDragTool::~FrameDragTool()
{
    // Inside a destructor this runs FrameDragTool's own quit, even where a derived tool overrides
    // it. The items must be out of the scene before they are deleted.
    quit();
    delete m_downMarker;
    delete m_currentMarker;
}

void FrameDragTool::quit()
{
    removeItem(m_preview.get());
    removeItem(m_downMarker);
    removeItem(m_currentMarker);
}

bool FrameDragTool::previewShown() const { return m_preview->scene() != nullptr; }

void FrameDragTool::moveMarkers()
{
    // One null test covers both markers, since the constructor creates them together or not at
    // all.
    if (!s_snapGrid || m_downMarker == nullptr)
        return;
    const QPointF c = mouseCurrentPosition();
    const QPointF p = mouseDownPosition();
    m_currentMarker->move(c.x(), c.y(), true);
    m_downMarker->move(p.x(), p.y(), true);
}

bool FrameDragTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->buttons() != Qt::LeftButton)
        return false;
    // Written before the preview is added, so that a non-empty frame is already in place when it
    // first shows.
    writeFrame(m_preview.get());
    if (!previewShown() && (previewFromFirstMove() || s_mouseAct == 2)) {
        addItem(scene, m_preview.get());
        if (s_snapGrid && m_downMarker != nullptr) {
            addItem(scene, m_downMarker);
            addItem(scene, m_currentMarker);
        }
    }
    return true;
}

void FrameDragTool::createObject(Scene* scene)
{
    QSharedPointer<InteractiveObject> object = newObject();
    writeFrame(object.data());
    scene->addObject(object, true);
}

bool FrameDragTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    // Only a drag creates: a click, or a drag of a pixel, has no frame to give the shape and
    // would leave a shape of arbitrary size where nobody drew one.
    const QRectF r = frame();
    if (event->button() == Qt::LeftButton && previewShown() && s_mouseAct == 2 && r.width() > 0 && r.height() > 0)
        createObject(scene);
    leaveCurrentTool();
    return true;
}
