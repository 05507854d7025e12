// The colour slots and the switchable elements of a canvas view, shared by the views and their
// ruler component.
#pragma once

#include <cstdint>

enum EN_View_ColorType : int32_t {
    View_Background = 0,   // outside the page
    View_PageFill = 1,
    View_GridLine = 2,     // main and sub grid lines
    View_SubGridLine = 3,
    View_RulerBackground = 4,
    View_RulerLine = 5,    // ruler edge and ticks
    View_RulerText = 6,
    View_RulerShade = 7,   // the band of the selection's extent
    View_RulerMarker = 8,  // the mouse position
    View_PageBorder = 9,
    View_PageShadow = 10,
};
constexpr int kViewColorCount = 11;

enum EN_View_Element : int32_t {
    View_Rulers = 0,    // both bars with their corner box
    View_MainGrid = 1,
    View_SubGrid = 2,
};
