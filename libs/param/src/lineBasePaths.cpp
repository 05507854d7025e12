// Transform and flattening of one line of a text.
#include "param/lineBasePaths.h"

#include "pathBound.h"

RectF2d LineBasePaths::transform(Matrix2d m) {
    // Cleared first so that no old extent remains; a line without chars ends with this empty
    // bound.
    bound.setEmpty();
    for (auto& ch : chars) param_detail::uniteBound(bound, ch.transform(m));
    return bound;
}

PathsF2d LineBasePaths::merge() const {
    PathsF2d out;
    // Counting first lets one allocation hold all paths.
    size_t n = 0;
    for (const auto& ch : chars) n += ch.paths.size();
    out.reserve(n);
    for (const auto& ch : chars) out.insert(out.end(), ch.paths.begin(), ch.paths.end());
    return out;
}
