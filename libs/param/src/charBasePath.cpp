// Transform of one character's outline.
#include "param/charBasePath.h"

#include "pathBound.h"

// Moves the points in place and multiplies m into matrix, so repeated calls add up, then rebuilds
// bound from the moved points.
RectF2d CharBasePath::transform(Matrix2d m) {
    matrix *= m;
    RectF2d box;
    for (auto& path : paths) {
        for (auto& p : path) p = PointF2d(m.m11 * p.x + m.m21 * p.y + m.dx, m.m12 * p.x + m.m22 * p.y + m.dy);
        param_detail::uniteBound(box, param_detail::pathBound(path));
    }
    bound = box;
    return bound;
}
