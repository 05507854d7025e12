// The registry of the canvas tools and the dispatcher of the scene's mouse events to the
// current one; announces tool and node-edit changes.
#pragma once

#include "ToolType.h"

#include <QList>
#include <QObject>
#include <QPointF>

#include <functional>

class DrawTool;
class QGraphicsSceneMouseEvent;
class Scene;

class DrawToolInteractive : public QObject {
    Q_OBJECT
public:
    static DrawToolInteractive* instance();
    ~DrawToolInteractive() override;

    void pushTool(DrawTool* tool);
    DrawTool* findTool(ToolType type) const;
    DrawTool* currentTool() const { return findTool(m_currentToolType); }
    ToolType currentToolType() const { return m_currentToolType; }
    // Hands a node-edit command to the current tool (the node tool acts on it, others ignore it).
    void nodeEditAct(int command, void* arg);
    void setCurrentToolType(ToolType type);
    bool isNodeEditEnable() const { return m_nodeEditEnable; }
    void setNodeEditEnable(bool enable);
    void setNodeEditMask(int mask) { emit signal_nodeEditMask_changed(mask); }
    void setSnapGridable(bool on);
    bool isSnapGridable() const;

    // The document scene of the current tab, which a newly chosen tool enters; the main
    // window's document dock installs it.
    void setCurrentSceneProvider(std::function<Scene*()> provider) { m_currentScene = std::move(provider); }

    void mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene);
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene);
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event, Scene* scene);

signals:
    void signal_tool_changed(ToolType type);
    void signal_nodeEdit_changed(bool enable);
    void signal_nodeEditMask_changed(int mask);
    void signal_mousePositionChanged(QPointF pos);
    // A context-menu command carried out outside the editor's scenes (clipboard, picture
    // editing and tracing, the view's centring, grid snapping), by its menu number.
    void signal_contextCommand(int command, Scene* scene);

private:
    DrawToolInteractive() = default;
    // The current tool when the scene can take tool events (it has a view); else null.
    DrawTool* toolFor(Scene* scene) const;

    QList<DrawTool*> m_tools;
    ToolType m_currentToolType = Tool_None;
    bool m_nodeEditEnable = false;
    std::function<Scene*()> m_currentScene;
};
