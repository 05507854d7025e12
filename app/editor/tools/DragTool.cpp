// The panning tool.
#include "DragTool.h"

#include "editor/CanvasView.h"
#include "editor/Scene.h"

#include <QGraphicsSceneMouseEvent>

// Turns a left press into a grab by setting the view's cursor and drag flag; the tool itself moves
// nothing.
DragTool::DragTool() : DrawTool(Tool_Drag) {}

bool DragTool::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    CanvasView* view = scene != nullptr ? scene->view() : nullptr;
    if (event->button() != Qt::LeftButton || view == nullptr)
        return false;
    view->setCursor(Qt::ClosedHandCursor);
    view->SetDraging(true);
    return true;
}

bool DragTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    CanvasView* view = scene != nullptr ? scene->view() : nullptr;
    if (event->button() == Qt::RightButton) {
        // The view is told to switch to the pick tool before this one is left.
        if (view != nullptr)
            view->setToolType(Tool_Pick);
        leaveCurrentTool();
        return true;
    }
    // The release of any other button shows the open hand and keeps the tool, so one pan can
    // follow another.
    if (view != nullptr)
        view->setCursor(Qt::OpenHandCursor);
    return true;
}
