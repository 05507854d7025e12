// The node-editing tool: takes the one selected polyline or Bezier object, switches it into
// node editing and hands every drag of its node, control-point and segment handles to it, one
// undo step per drag. It tells the main window which node-edit commands apply to the clicked
// handle and forwards those commands. A click or rubber band on empty canvas selects another
// object.
#pragma once

#include "editor/DrawTool.h"

#include <QPointF>
#include <QSharedPointer>

class NodeEditableObject;
class RubberCollisionItem;

class EditTool : public DrawTool {
public:
    EditTool();
    ~EditTool() override;

    void enter(Scene* scene) override;
    void quit() override;
    bool mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    void nodeEditAct(int command, void* arg) override;
    // Area selection follows the mouse exactly; handle drags snap.
    bool snapsToGrid() const override { return !isPicking(); }

    // Takes the scene's one selected node-editable object, if there is one, and tells the
    // commands it offers.
    void setSelectedObj(Scene* scene);
    void removeObj();
    bool isPicking() const;

    NodeEditableObject* editedObject() const { return m_obj.data(); }
    RubberCollisionItem* rubber() const { return m_rubber; }

private:
    QSharedPointer<NodeEditableObject> m_obj;
    RubberCollisionItem* m_rubber = nullptr;
    // Where the last step of a handle drag ended: each step moves by the mouse's increment.
    QPointF m_lastStep;
    // The press was on a handle of the object; whether its drag was allowed and began, or
    // refused (the user may not edit), is decided at the first step.
    bool m_onHandle = false;
    bool m_dragging = false;
    bool m_refused = false;
};
