// Places a barcode of "TEXT" at the press point, its readable line 3 mm high just beneath it.
#pragma once

#include "ClickPlaceTool.h"

class BarCodeObject;

class BarTool : public ClickPlaceTool {
public:
    BarTool();
    void setProp(BarCodeObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
