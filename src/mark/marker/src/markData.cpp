// Mark data records: the list's replace rule and the bounds.
#include "mark/markData.h"

#include "shape/shapeEntity.h"

#include <algorithm>

// An index below zero or past the end appends instead of failing: with three records, both 3 and 7
// store the data at position 3.
void MarkDataList::replace(int index, const MarkData& data) {
    if (index < 0 || size_t(index) >= size()) {
        push_back(data);
        return;
    }
    (*this)[size_t(index)] = data;
}

// Same rule as the copying form, but the record's contents are moved into the list.
void MarkDataList::replace(int index, MarkData&& data) {
    if (index < 0 || size_t(index) >= size()) {
        push_back(std::move(data));
        return;
    }
    (*this)[size_t(index)] = std::move(data);
}

RectF2d uniteMarkBound(const RectF2d& a, const RectF2d& b) { return ShapeEntity::uniteRects(a, b); }

RectF2d pointsMarkBound(const std::vector<MPointF2d>& points) {
    // Without points the result is a default rectangle; the return also keeps points[0] from being
    // read.
    if (points.empty()) return RectF2d();
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const MPointF2d& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return RectF2d(x0, y0, x1 - x0, y1 - y0);
}
