// The common part of the tools that place one object with a click (point, text, codes and
// the marking-sequence elements): a left-button release builds the object with the tool's
// initial record and hands it to the document scene, selected; any release then returns to
// the pick tool.
#pragma once

#include "editor/DrawTool.h"

#include <QSharedPointer>

class InteractiveObject;

class ClickPlaceTool : public DrawTool {
public:
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

protected:
    using DrawTool::DrawTool;

    // A new object of the tool's class with its record and position written.
    virtual QSharedPointer<InteractiveObject> placeObject() = 0;
};
