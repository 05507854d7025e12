// What the canvas scenes and the tool base know of the tool registry above them, which
// implements it: the registration of the tools, the current tool, whether nodes are being
// edited, the hand-over of a scene's mouse events to the current tool, and the announcements
// of tool and node-edit changes and of context commands carried out outside the scenes.
#pragma once

#include "ToolType.h"

#include <QObject>
#include <QPointF>

class DrawTool;
class QGraphicsSceneMouseEvent;
class Scene;

class ToolRegistryLink : public QObject {
    Q_OBJECT
public:
    // The registry, made on first use; null only in a program without it.
    static ToolRegistryLink* instance();
    // The registry names the function that makes it when its library loads.
    static void setRegistry(ToolRegistryLink* (*registry)());

    virtual void pushTool(DrawTool* tool) = 0;
    virtual DrawTool* currentTool() const = 0;
    virtual ToolType currentToolType() const = 0;
    virtual void setCurrentToolType(ToolType type) = 0;
    virtual bool isNodeEditEnable() const = 0;

    virtual void mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) = 0;
    virtual void mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) = 0;
    virtual void mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) = 0;
    virtual void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event, Scene* scene) = 0;
    // The event's scene point, snapped as the current tool and the grid ask.
    virtual QPointF snappedPoint(QGraphicsSceneMouseEvent* event, Scene* scene) = 0;

signals:
    void signal_tool_changed(ToolType type);
    void signal_nodeEdit_changed(bool enable);
    // A context-menu command carried out outside the editor's scenes (clipboard, picture
    // editing and tracing, the view's centring, grid snapping), by its menu number.
    void signal_contextCommand(int command, Scene* scene);

protected:
    ToolRegistryLink() = default;
};
