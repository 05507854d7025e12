// Places an output-port element centred where the mouse button comes up.
#pragma once

#include "ClickPlaceTool.h"

class OutportObject;

class OutportTool : public ClickPlaceTool {
public:
    OutportTool();
    void setProp(OutportObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
