// Draws a rectangle by dragging its frame; Control held alone at the press draws a square
// and keeps its width-height lock.
#pragma once

#include "FrameDragTool.h"
#include "canvas/GeometricShapeRecords.h"

class RectObject;

class RectTool : public FrameDragTool {
public:
    RectTool();

    bool mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    void setProp(RectObject* object);
    const DS_Rect& record() const { return m_record; }

protected:
    QRectF frame() const override { return rectOfPress2CurrentPosition(); }
    void writeFrame(InteractiveObject* object) override;
    QSharedPointer<InteractiveObject> newObject() override;
    bool previewFromFirstMove() const override { return false; }

private:
    DS_Rect m_record;
};
