// The click-placed creation tools' common part.
#include "ClickPlaceTool.h"

#include "InteractiveObject.h"
#include "Scene.h"

#include <QGraphicsSceneMouseEvent>

bool ClickPlaceTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() == Qt::LeftButton)
        if (QSharedPointer<InteractiveObject> object = placeObject())
            scene->addObject(object, true);
    leaveCurrentTool();
    return true;
}
