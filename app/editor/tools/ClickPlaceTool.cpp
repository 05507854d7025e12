// The click-placed creation tools' common part.
#include "ClickPlaceTool.h"

#include "canvas/InteractiveObject.h"
#include "editor/Scene.h"

#include <QGraphicsSceneMouseEvent>

// On a left release, asks the derived tool for a finished object and adds it selected; a null
// object adds nothing, and the release of any button leaves the tool.
bool ClickPlaceTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() == Qt::LeftButton)
        if (QSharedPointer<InteractiveObject> object = placeObject())
            scene->addObject(object, true);
    leaveCurrentTool();
    return true;
}
