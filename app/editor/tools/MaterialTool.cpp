// The material placing tool.
#include "MaterialTool.h"

#include "FileTool.h"

#include <QCoreApplication>

namespace {
// Hands a mouse release and the chosen path to FileTool::placeFile; the action run on leaving sits
// in this file-level variable, so one setQuitAction call serves every instance.
std::function<void()> g_materialQuit;
}

MaterialTool::MaterialTool() : DrawTool(Tool_Material) {}

MaterialTool::~MaterialTool() = default;

void MaterialTool::setQuitAction(std::function<void()> action) { g_materialQuit = std::move(action); }

void MaterialTool::quit()
{
    // Calling an empty std::function throws, so quit does nothing until an action is installed.
    if (g_materialQuit)
        g_materialQuit();
}

bool MaterialTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    return FileTool::placeFile(this, m_filePath, scene,
                               QCoreApplication::translate("MaterialTool", "Material file does not exist!"),
                               event);
}
