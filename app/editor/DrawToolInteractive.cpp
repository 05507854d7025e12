// The tool registry and dispatcher.
#include "DrawToolInteractive.h"

#include "CanvasView.h"
#include "DrawTool.h"
#include "Scene.h"

#include <QGraphicsSceneMouseEvent>

namespace {
// The scenes and the tool base find the registry through its link.
const bool g_registryNamed = [] {
    // A function is handed over instead of the object, so the registry need not exist during
    // static initialization.
    ToolRegistryLink::setRegistry([]() -> ToolRegistryLink* { return DrawToolInteractive::instance(); });
    return true;
}();
}  // namespace

DrawToolInteractive* DrawToolInteractive::instance()
{
    // Built on first use and held by pointer, so its destructor, which deletes the tools, does not
    // run by itself at program exit.
    static DrawToolInteractive* s_instance = new DrawToolInteractive();
    return s_instance;
}

DrawToolInteractive::~DrawToolInteractive() { qDeleteAll(m_tools); }

void DrawToolInteractive::pushTool(DrawTool* tool)
{
    // The first tool of a type wins; a refused one is not owned by the registry.
    if (tool == nullptr || findTool(tool->toolType()) != nullptr)
        return;
    m_tools.append(tool);
}

DrawTool* DrawToolInteractive::findTool(ToolType type) const
{
    for (DrawTool* t : m_tools)
        if (t->toolType() == type)
            return t;
    return nullptr;
}

void DrawToolInteractive::setCurrentToolType(ToolType type)
{
    // Choosing the current type again neither restarts the tool nor emits a signal.
    if (type == m_currentToolType)
        return;
    // Placing from the material library keeps the gesture of the tool before it.
    if (type != Tool_Material)
        if (DrawTool* old = currentTool())
            old->quit();
    // Changed after the old tool's quit(), because currentTool() looks the tool up by this field,
    // and before start(), so that the new tool already counts as current while it enters.
    m_currentToolType = type;
    if (type == Tool_Edit) {
        m_nodeEditEnable = true;
        emit signal_nodeEdit_changed(true);
    } else if (m_nodeEditEnable) {
        m_nodeEditEnable = false;
        emit signal_nodeEdit_changed(false);
    }
    DrawTool* tool = findTool(type);
    // Without a provider or scene the type still changes and is announced, but the tool is not
    // started.
    Scene* scene = m_currentScene ? m_currentScene() : nullptr;
    if (tool != nullptr && scene != nullptr) {
        if (CanvasView* view = scene->view())
            view->setToolType(type);
        // The import tools open their file at once and hand over to the next tool.
        const ToolType next = tool->start(scene);
        // Replaced before the signal below, so listeners hear of the following tool and not of the
        // import tool.
        if (next != Tool_None)
            m_currentToolType = next;
    }
    emit signal_tool_changed(m_currentToolType);
}

// Leaves the current tool alone and emits even when the value is unchanged. A later switch to a
// tool other than Tool_Edit turns the state off again.
void DrawToolInteractive::setNodeEditEnable(bool enable)
{
    m_nodeEditEnable = enable;
    emit signal_nodeEdit_changed(enable);
}

void DrawToolInteractive::setSnapGridable(bool on) { DrawTool::setSnapGridable(on); }

bool DrawToolInteractive::isSnapGridable() const { return DrawTool::s_snapGrid; }

DrawTool* DrawToolInteractive::toolFor(Scene* scene) const
{
    if (scene == nullptr || scene->view() == nullptr)
        return nullptr;
    return currentTool();
}

void DrawToolInteractive::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    DrawTool* tool = toolFor(scene);
    if (tool == nullptr)
        return;
    DrawTool::mousePress(event, scene);
    tool->mousePressEvent(event, scene);
}

void DrawToolInteractive::mouseMoveEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    DrawTool* tool = toolFor(scene);
    if (tool == nullptr)
        return;
    DrawTool::mouseMove(event, scene);
    tool->mouseMoveEvent(event, scene);
    // Updated only after the tool has run, so its handler can take current minus last as the step:
    // last (10, 5) and current (12, 5) give (2, 0).
    DrawTool::s_lastMouseMovePosition = DrawTool::s_cuurentMousePosition;
    // Listeners get the raw scene position, not the snapped one.
    emit signal_mousePositionChanged(event->scenePos());
}

void DrawToolInteractive::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    DrawTool* tool = toolFor(scene);
    if (tool == nullptr)
        return;
    DrawTool::mouseRelease(event, scene);
    tool->mouseReleaseEvent(event, scene);
}

void DrawToolInteractive::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    DrawTool* tool = toolFor(scene);
    if (tool == nullptr)
        return;
    DrawTool::mouseDoubleClick(event, scene);
    tool->mouseDoubleClickEvent(event, scene);
}

// Only computes the point; the stored gesture positions stay untouched.
QPointF DrawToolInteractive::snappedPoint(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    return DrawTool::checkMouseEventSnapGrid(event, scene);
}

void DrawToolInteractive::nodeEditAct(int command, void* arg)
{
    if (DrawTool* tool = currentTool())
        tool->nodeEditAct(command, arg);
}
