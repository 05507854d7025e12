// Places a delay element of 10 ms centred where the mouse button comes up.
#pragma once

#include "ClickPlaceTool.h"

class DelayObject;

class DelayTool : public ClickPlaceTool {
public:
    DelayTool();
    void setProp(DelayObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
