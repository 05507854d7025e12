// Draws a spiral inside the square centred on the press point whose half side is the
// distance to the current point; a click places a 10 mm spiral on the click.
#pragma once

#include "FrameDragTool.h"
#include "canvas/GeometricShapeRecords.h"

class HelixObject;

class HelixTool : public FrameDragTool {
public:
    HelixTool();

    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    void setProp(HelixObject* object);

protected:
    QRectF frame() const override { return rectOfPressCenter2CurrentPosition(); }
    void writeFrame(InteractiveObject* object) override;
    QSharedPointer<InteractiveObject> newObject() override;

private:
    DS_Helix m_record;
};
