// Places a point where the mouse button comes up.
#pragma once

#include "ClickPlaceTool.h"

class PointObject;

class PointTool : public ClickPlaceTool {
public:
    PointTool();
    void setProp(PointObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
