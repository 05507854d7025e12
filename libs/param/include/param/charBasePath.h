// The outline paths of one character of a text, with the placement matrix accumulated
// over its transforms and the bound of its outline.
#pragma once

#include "param/matrix.h"
#include "param/shapePath.h"

class CharBasePath {
public:
    explicit CharBasePath(wchar_t ch) : character(ch) {}

    // Moves the outline by m (after what it went through before) and returns the new
    // bound; paths of kinds 16 and 17 move but take no part in it.
    RectF2d transform(Matrix2d m);

    wchar_t character;
    PathsF2d paths;
    RectF2d bound;
    Matrix2d matrix;
};
