// Rectangular and circular arrays of shapes.
#include "shape/shapeArrayTransform.h"

#include <cmath>

namespace {

struct Placement {
    double dx, dy;
    double angleDeg;  // turn of the copy about its own place
};

std::vector<Placement> rectPlacements(const RectArrayParam& p, const RectF2d& range) {
    std::vector<Placement> out;
    const bool centre = (p.flags & RectArrayParam::kCenterDistanceBit) != 0;
    const double stepX = (centre ? 0 : range.width) + p.rowDistIncrease;
    const double stepY = (centre ? 0 : range.height) + p.colDistIncrease;
    const double sx = (p.flags & 0x01) ? -1 : 1;  // start on the right: copies go left
    const double sy = (p.flags & 0x02) ? 1 : -1;  // start at the bottom: copies go up
    const bool columnsFirst = (p.flags & 0x04) != 0;
    const bool dual = (p.flags & RectArrayParam::kDualBit) != 0;
    const int outer = columnsFirst ? p.rowCount : p.colCount;
    const int inner = columnsFirst ? p.colCount : p.rowCount;
    for (int a = 0; a < outer; ++a) {
        for (int b0 = 0; b0 < inner; ++b0) {
            const int b = (dual && (a % 2) == 1) ? inner - 1 - b0 : b0;
            const int col = columnsFirst ? a : b;  // index along x
            const int row = columnsFirst ? b : a;  // index along y
            out.push_back({sx * col * stepX, sy * row * stepY, 0});
        }
    }
    return out;
}

std::vector<Placement> circularPlacements(const CircularArrayParam& p, const RectF2d& range) {
    std::vector<Placement> out;
    const double s = p.startAngle * M_PI / 180;
    const double cx = range.x + range.width / 2 - p.radius * std::cos(s);
    const double cy = range.y + range.height / 2 - p.radius * std::sin(s);
    const double dir = p.clockwise ? -1 : 1;
    for (uint16_t k = 0; k < p.count; ++k) {
        const double turn = dir * p.angleIncrease * k;
        const double a = s + turn * M_PI / 180;
        out.push_back({cx + p.radius * std::cos(a) - (range.x + range.width / 2),
                       cy + p.radius * std::sin(a) - (range.y + range.height / 2), turn});
    }
    return out;
}

}  // namespace

SdkError shapeArrayTransform(ShapeList shapes, RectF2d range, const ArrayParam& param, ShapeList& out) {
    shapes.removeNullShapes();
    if (shapes.empty() || range.isEmpty()) return err::kIllegalParam;
    const std::vector<Placement> places =
        param.type == kArrayCircular ? circularPlacements(param.circular, range) : rectPlacements(param.rect, range);
    if (places.empty()) return err::kIllegalParam;
    // The first place of every array is the given shapes' own: they stand there already, so
    // the copies fill the other places only (r x c places, r x c - 1 copies).
    ShapeList copies;
    copies.reserve((places.size() - 1) * shapes.size());
    for (auto place = places.begin() + 1; place != places.end(); ++place) {
        const Placement& p = *place;
        for (const auto& s : shapes) {
            auto copy = s->clone(false);
            if (copy->isPathChanged()) copy->generateLogicPath();
            if (p.angleDeg != 0) {
                // About the centre of all shapes, so that the shapes of one copy keep their layout.
                const PointF2d c(range.x + range.width / 2, range.y + range.height / 2);
                const double a = p.angleDeg * M_PI / 180;
                copy->rotate(c.x, c.y, std::sin(a), std::cos(a));
            }
            copy->translate(p.dx, p.dy);
            const SdkError e = copy->generateLogicPath();
            if (e) return e;
            copies.push_back(std::move(copy));
        }
    }
    out.insert(out.end(), copies.begin(), copies.end());
    return 0;
}
