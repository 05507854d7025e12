// Places an input-port wait element centred where the mouse button comes up.
#pragma once

#include "ClickPlaceTool.h"

class InportObject;

class InportTool : public ClickPlaceTool {
public:
    InportTool();
    void setProp(InportObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
