// Places an extension-axis move element centred where the mouse button comes up.
#pragma once

#include "ClickPlaceTool.h"

class AxisObject;

class AxisTool : public ClickPlaceTool {
public:
    AxisTool();
    void setProp(AxisObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
