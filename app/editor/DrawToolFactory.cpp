// Makes the drawing tools: the one file that knows every tool, so that the tools' base class
// and the editor beneath them know none of them.
#include "DrawTool.h"

#include "tools/AxisTool.h"
#include "tools/BarTool.h"
#include "tools/BezierTool.h"
#include "tools/CircleTool.h"
#include "tools/DelayTool.h"
#include "tools/DragTool.h"
#include "tools/EditTool.h"
#include "tools/EllipseTool.h"
#include "tools/FileTool.h"
#include "tools/HelixTool.h"
#include "tools/InportTool.h"
#include "tools/MaterialTool.h"
#include "tools/OutportTool.h"
#include "tools/PdfTool.h"
#include "tools/PencilTool.h"
#include "tools/PickTool.h"
#include "tools/PictureTool.h"
#include "tools/PointTool.h"
#include "tools/PolygonTool.h"
#include "tools/PolylineTool.h"
#include "tools/QRBarTool.h"
#include "tools/RectTool.h"
#include "tools/TextTool.h"

void DrawTool::initialize()
{
    static bool s_done = false;
    if (s_done)
        return;
    s_done = true;
    // Each tool registers itself as it is built; the registry keeps at most one per type
    // and owns them.
    new PickTool();
    new EditTool();
    new RectTool();
    new PointTool();
    new CircleTool();
    new EllipseTool();
    new TextTool();
    new BarTool();
    new QRBarTool();
    new PolygonTool();
    new PolylineTool();
    new BezierTool();
    new HelixTool();
    new InportTool();
    new OutportTool();
    new DelayTool();
    new AxisTool();
    new DragTool();
    new PencilTool();
    new FileTool();
    new PictureTool();
    new MaterialTool();
    new PdfTool();
}
