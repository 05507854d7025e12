// The PDF page placing tool.
#include "PdfTool.h"

#include "FileTool.h"

#include <QCoreApplication>

namespace {
// Passes the stored path to FileTool::placeFile on a mouse release; quit runs the action held
// here, which is shared by all instances of the tool.
std::function<void()> g_pdfQuit;
}

PdfTool::PdfTool() : DrawTool(Tool_Pdf) {}

PdfTool::~PdfTool() = default;

void PdfTool::setQuitAction(std::function<void()> action) { g_pdfQuit = std::move(action); }

void PdfTool::quit()
{
    // The check keeps quit harmless before an action is set, since an empty std::function throws
    // when called.
    if (g_pdfQuit)
        g_pdfQuit();
}

bool PdfTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    return FileTool::placeFile(this, m_filePath, scene,
                               QCoreApplication::translate("PdfTool", "pdf file does not exist!"), event);
}
