// Lays a text out into character outlines: lines, spacing, width scale, italic, direction,
// alignment and text on an arc. Used by texts and by the human-readable line of codes.
#pragma once

#include "param/contentBasePaths.h"
#include "shape/pathTextParam.h"
#include "shape/textParam.h"

#include <string>

class TextLayout {
public:
    // The outlines of text in the text's own frame (mm, y upwards), one line per '\n'.
    // Characters that no font draws keep their place as a blank. kNotFound when there is no
    // usable font at all.
    static SdkError layout(const std::wstring& text, const TextParam& param, const PathTextParam& path,
                           ContentBasePaths& out);
};
