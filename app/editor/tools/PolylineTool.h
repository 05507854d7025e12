// The polyline tool: each left press appends a node, a rubber segment follows the mouse from
// the last node, and a right click closes, finishes or cancels the polyline. A private
// preview shows it while it is drawn; the document receives a new polyline, as one addition,
// only when it is closed or finished.
#pragma once

#include "canvas/geometry/EditablePathRecords.h"
#include "editor/DrawTool.h"

#include <memory>

class PolylineObject;
class VertexCollisionItem;

class PolylineTool : public DrawTool {
public:
    PolylineTool();
    ~PolylineTool() override;

    void quit() override;
    bool mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

    // The rubber segment: the preview shows the placed nodes and the mouse position.
    void followCurrentPoint(PolylineObject* object);
    // Writes the placed nodes into the object, with the closed flag given.
    void setProp(PolylineObject* object, bool closed);

    const DS_Polyline& record() const { return m_polyline; }
    PolylineObject* preview() const { return m_preview.get(); }

private:
    void moveMarkers(bool both);

    DS_Polyline m_polyline;
    std::unique_ptr<PolylineObject> m_preview;
    VertexCollisionItem* m_downMarker = nullptr;
    VertexCollisionItem* m_currentMarker = nullptr;
};
