// All lines of a text: transform with bounds kept up to date, flattening, character
// count, and the widest and tallest line for the layout.
#pragma once

#include "param/lineBasePaths.h"

#include <cstdint>
#include <vector>

class ContentBasePaths {
public:
    RectF2d transform(Matrix2d m);
    PathsF2d merge() const;
    uint64_t totalCharCount() const;
    // The first line of the largest positive bound width (height); the first line when
    // none is positive. Throws std::out_of_range when there are no lines.
    const LineBasePaths& widestLine() const;
    const LineBasePaths& tallestLine() const;

    std::vector<LineBasePaths> lines;
    RectF2d bound;
};
