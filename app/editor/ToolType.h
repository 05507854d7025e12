// The drawing tools by kind; the value is also the data of the drawing toolbar's actions.
#pragma once

#include <QMetaType>

enum ToolType : int {
    Tool_None = 0,
    Tool_Pick = 1,
    Tool_Edit = 2,
    Tool_Rect = 3,
    Tool_Point = 4,
    Tool_Circle = 5,
    Tool_Ellipse = 6,
    Tool_Polyline = 7,
    Tool_Pencil = 8,
    Tool_Unassigned = 9,
    Tool_Bezier = 10,
    Tool_Text = 11,
    Tool_Bar = 12,
    Tool_QRBar = 13,
    Tool_Polygon = 14,
    Tool_Helix = 15,
    Tool_Inport = 16,
    Tool_Outport = 17,
    Tool_Delay = 18,
    Tool_File = 19,
    Tool_Picture = 20,
    Tool_Axis = 21,
    Tool_Material = 22,
    Tool_Pdf = 23,
    Tool_PaintingMenu = 24,
    Tool_BarcodeMenu = 25,
    Tool_AiPainting = 26,
    Tool_Gallery = 27,
    Tool_Emboss = 28,
    Tool_Drag = 29,
};
Q_DECLARE_METATYPE(ToolType)
