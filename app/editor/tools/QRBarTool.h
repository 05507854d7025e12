// Places a two-dimensional code of "TEXT" at the press point.
#pragma once

#include "ClickPlaceTool.h"

class QrCodeObject;

class QRBarTool : public ClickPlaceTool {
public:
    QRBarTool();
    void setProp(QrCodeObject* object);

protected:
    QSharedPointer<InteractiveObject> placeObject() override;
};
