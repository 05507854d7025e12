// The polyline tool.
#include "PolylineTool.h"

#include "PathToolMenu.h"
#include "canvas/PolylineObject.h"
#include "canvas/handles/VertexCollisionItem.h"
#include "editor/CanvasView.h"
#include "editor/Scene.h"

#include <QGraphicsSceneMouseEvent>

namespace {

VertexCollisionItem* newPolylineMarker()
{
    auto* marker = new VertexCollisionItem(nullptr, -1, 6, 6);
    marker->setColorB(QColor(155, 155, 255));
    return marker;
}

}  // namespace

PolylineTool::PolylineTool() : DrawTool(Tool_Polyline), m_preview(std::make_unique<PolylineObject>())
{
    m_polyline.path.type = 1;
    m_preview->setToolDrawing(true);
    m_preview->setEditing(true);
    m_downMarker = newPolylineMarker();
    m_currentMarker = newPolylineMarker();
}

PolylineTool::~PolylineTool()
{
    // The preview and both markers must leave the scene before they are destroyed. The markers are
    // deleted by hand; the preview goes with its unique_ptr after this body.
    quit();
    delete m_downMarker;
    delete m_currentMarker;
}

// Ends the drawing without touching the document. Clearing the nodes brings the count back to
// zero, which makes the next left press put the preview on the scene again.
void PolylineTool::quit()
{
    removeItem(m_preview.get());
    removeItem(m_downMarker);
    removeItem(m_currentMarker);
    m_polyline.path.clear();
}

void PolylineTool::moveMarkers(bool both)
{
    if (!s_snapGrid)
        return;
    const QPointF c = mouseCurrentPosition();
    m_currentMarker->move(c.x(), c.y(), true);
    if (both) {
        const QPointF p = mouseDownPosition();
        m_downMarker->move(p.x(), p.y(), true);
    }
}

// Serves both the preview and the final object. The closed flag goes into a copy, so the nodes
// being collected are never marked closed themselves.
void PolylineTool::setProp(PolylineObject* object, bool closed)
{
    moveMarkers(true);
    DS_Polyline record = m_polyline;
    record.closed = closed;
    PolylineObject::setProp(std::static_pointer_cast<PolylineEntity>(object->sdk_shape()), record);
    object->showDrawingRecord(record);
}

bool PolylineTool::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() != Qt::LeftButton)
        return true;
    // A count of zero means that no drawing is under way, so the preview and markers are added
    // once per polyline, before its first node is stored.
    if (m_polyline.count() == 0) {
        addItem(scene, m_preview.get());
        m_preview->setCollisionState(CollisionState_Shown);
        if (s_snapGrid) {
            addItem(scene, m_downMarker);
            addItem(scene, m_currentMarker);
        }
    }
    m_polyline.push(mouseDownPosition2d());
    setProp(m_preview.get(), false);
    return true;
}

void PolylineTool::followCurrentPoint(PolylineObject* object)
{
    moveMarkers(false);
    if (m_polyline.count() == 0)
        return;
    // The mouse position is pushed onto a copy only: with three placed nodes the preview's shape
    // gets four, while m_polyline still holds three.
    DS_Polyline rubber = m_polyline;
    rubber.push(mouseCurrentPosition2d());
    rubber.closed = false;
    PolylineObject::setProp(std::static_pointer_cast<PolylineEntity>(object->sdk_shape()), rubber);
    // The handles stay on the placed nodes; only the drawn line reaches the mouse.
    object->showDrawingRecord(m_polyline);
}

bool PolylineTool::mouseMoveEvent(QGraphicsSceneMouseEvent*, Scene*)
{
    followCurrentPoint(m_preview.get());
    return true;
}

bool PolylineTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() != Qt::RightButton)
        return true;
    const int n = m_polyline.count();
    if (n == 0) {
        leaveCurrentTool();
        return true;
    }
    if (n == 1) {
        // A single node makes no polyline: it is dropped and drawing starts again.
        quit();
        return true;
    }
    const path_tool_menu::Choice choice = path_tool_menu::ask(scene->view(), event->screenPos());
    // Without a choice the nodes and the preview stay, so drawing goes on where it was.
    if (choice == path_tool_menu::Choice_None)
        return true;
    if (choice != path_tool_menu::Choice_Cancel) {
        // The document gets an object of its own, filled from the placed nodes without the rubber
        // point. This must come before quit(), which clears those nodes.
        auto polyline = QSharedPointer<PolylineObject>::create();
        setProp(polyline.data(), choice == path_tool_menu::Choice_Closed);
        scene->addObject(polyline, true);
    }
    quit();
    leaveCurrentTool();
    return true;
}
