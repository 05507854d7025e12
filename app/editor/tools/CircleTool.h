// Draws a circle about the press point through the current point.
#pragma once

#include "FrameDragTool.h"
#include "canvas/GeometricShapeRecords.h"

class CircleObject;

class CircleTool : public FrameDragTool {
public:
    CircleTool();

    void setProp(CircleObject* object);

protected:
    QRectF frame() const override { return rectOfPressCenter2CurrentPosition(); }
    void writeFrame(InteractiveObject* object) override;
    QSharedPointer<InteractiveObject> newObject() override;

private:
    DS_Circle m_record;
};
