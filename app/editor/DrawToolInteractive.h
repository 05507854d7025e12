// The registry of the canvas tools and the dispatcher of the scene's mouse events to the
// current one; announces tool and node-edit changes.
#pragma once

#include "ToolRegistryLink.h"

#include <QList>

#include <functional>

class DrawTool;
class QGraphicsSceneMouseEvent;
class Scene;

class DrawToolInteractive : public ToolRegistryLink {
    Q_OBJECT
public:
    static DrawToolInteractive* instance();
    ~DrawToolInteractive() override;

    void pushTool(DrawTool* tool) override;
    DrawTool* findTool(ToolType type) const;
    DrawTool* currentTool() const override { return findTool(m_currentToolType); }
    ToolType currentToolType() const override { return m_currentToolType; }
    // Hands a node-edit command to the current tool (the node tool acts on it, others ignore it).
    void nodeEditAct(int command, void* arg);
    void setCurrentToolType(ToolType type) override;
    bool isNodeEditEnable() const override { return m_nodeEditEnable; }
    void setNodeEditEnable(bool enable);
    void setNodeEditMask(int mask) { emit signal_nodeEditMask_changed(mask); }
    void setSnapGridable(bool on);
    bool isSnapGridable() const;

    // The document scene of the current tab, which a newly chosen tool enters; the main
    // window's document dock installs it.
    void setCurrentSceneProvider(std::function<Scene*()> provider) { m_currentScene = std::move(provider); }

    void mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;
    QPointF snappedPoint(QGraphicsSceneMouseEvent* event, Scene* scene) override;

signals:
    void signal_nodeEditMask_changed(int mask);
    void signal_mousePositionChanged(QPointF pos);

private:
    DrawToolInteractive() = default;
    // The current tool when the scene can take tool events (it has a view); else null.
    DrawTool* toolFor(Scene* scene) const;

    QList<DrawTool*> m_tools;
    ToolType m_currentToolType = Tool_None;
    bool m_nodeEditEnable = false;
    std::function<Scene*()> m_currentScene;
};
