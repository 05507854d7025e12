// Places a text at the press point: the default font, 5 mm high, centred, with the configured
// new-text string ("Hello" when none is configured).
#pragma once

#include "ClickPlaceTool.h"

class TextObject;

class TextTool : public ClickPlaceTool {
public:
    TextTool();
    void setProp(TextObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
