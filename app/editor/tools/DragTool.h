// Pans the view: the left button grabs the canvas (the view does the panning), a right click
// returns to the pick tool. It stays current until another tool is chosen.
#pragma once

#include "editor/DrawTool.h"

class DragTool : public DrawTool {
public:
    DragTool();

    void quit() override {}
    bool mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    bool mouseMoveEvent(QGraphicsSceneMouseEvent*, Scene*) override { return false; }
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
};
