// The Bezier tool: each left press places a node, dragging with the button held pulls the
// tangent at that node, and a right click closes, finishes or cancels the curve. A private
// preview shows the curve while it is drawn; the document receives a new curve, as one
// addition, only when it is closed or finished.
#pragma once

#include "canvas/geometry/EditablePathRecords.h"
#include "editor/DrawTool.h"

#include <memory>

class BezierObject;
class CollisionPathItem;
class VertexCollisionItem;

class BezierTool : public DrawTool {
public:
    BezierTool();
    ~BezierTool() override;

    void quit() override;
    bool mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

    // The tangent drag: the last node's incoming control point mirrors the mouse.
    void followCurrentPoint(BezierObject* object);
    // Writes the curve drawn so far into the object, with the closed flag given.
    void setProp(BezierObject* object, bool closed);

    const DS_Bezier& record() const { return m_bezier; }
    BezierObject* preview() const { return m_preview.get(); }
    CollisionPathItem* handleLine() const { return m_handleLine; }

private:
    void setHandleLine();

    DS_Bezier m_bezier;
    std::unique_ptr<BezierObject> m_preview;
    bool m_startPlaced = false;
    VertexCollisionItem* m_downMarker = nullptr;
    VertexCollisionItem* m_currentMarker = nullptr;
    CollisionPathItem* m_handleLine = nullptr;
};
