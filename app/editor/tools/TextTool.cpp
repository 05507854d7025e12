// The text tool.
#include "TextTool.h"

#include "canvas/TextObject.h"
#include "foundation/iniConfig.h"
#include "shape/fontMgr.h"

// Builds each text from a fresh record anchored at the press point, then sets the width-height
// lock. The font and the starting string are asked for at every placement and not kept in the
// tool.
TextTool::TextTool() : ClickPlaceTool(Tool_Text) {}

void TextTool::setProp(TextObject* object)
{
    DS_Text record;
    record.textParam.font = FontMgr::instance()->getDefaultFont();
    record.textParam.charHeight = 5;
    record.textParam.alignType = kAlignCenter;
    // "Hello" is the fallback passed with the look-up; the result is converted because the record
    // holds wide text.
    record.text = ternvale::AppIni_Get("LANG", "NewTextString", "Hello").toStdWString();
    record.useSourceList = false;
    PointF2d anchor = mouseDownPosition2d();
    TextObject::setProp(std::dynamic_pointer_cast<TextEntity>(object->sdk_shape()), record, &anchor);
    object->forceRedraw(true);
}

QSharedPointer<InteractiveObject> TextTool::placeObject()
{
    auto object = QSharedPointer<TextObject>::create();
    setProp(object.data());
    object->setWHLock(true);
    return object;
}
