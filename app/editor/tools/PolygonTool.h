// Draws a regular polygon about the press point whose corners lie on the circle through the
// current point.
#pragma once

#include "FrameDragTool.h"
#include "canvas/GeometricShapeRecords.h"

class PolygonObject;

class PolygonTool : public FrameDragTool {
public:
    PolygonTool();

    void setProp(PolygonObject* object);

protected:
    QRectF frame() const override { return rectOfPressCenter2CurrentPosition(); }
    void writeFrame(InteractiveObject* object) override;
    QSharedPointer<InteractiveObject> newObject() override;

private:
    DS_Polygon m_record;
};
