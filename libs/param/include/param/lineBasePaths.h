// The characters of one line of a text and the bound of the whole line.
#pragma once

#include "param/charBasePath.h"

#include <vector>

class LineBasePaths {
public:
    // Moves every character by m; the line's bound becomes the union of theirs.
    RectF2d transform(Matrix2d m);
    // The paths of all characters, in character order.
    PathsF2d merge() const;

    std::vector<CharBasePath> chars;
    RectF2d bound;
};
