// Draws an ellipse inside the rectangle spanned by the press and current points. The
// ellipse is a circle of radius 20 mm stretched by the shape's transform, so that its frame
// handles scale it like any other shape.
#pragma once

#include "FrameDragTool.h"
#include "canvas/GeometricShapeRecords.h"

class CircleObject;

class EllipseTool : public FrameDragTool {
public:
    EllipseTool();

    void setProp(CircleObject* object);

protected:
    QRectF frame() const override { return rectOfPress2CurrentPosition(); }
    void writeFrame(InteractiveObject* object) override;
    QSharedPointer<InteractiveObject> newObject() override;

private:
    DS_Circle m_record;
};
