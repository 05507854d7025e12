/*
 * Builds the strokes of the calibration figures about the field centre. buildFigure empties the
 * mark data, picks the generator by kind and lets it append through a FigureWriter, one unit for
 * each stroke, so the result is the stroke count. Sizes are not checked here; the grid spacing
 * divides by gridCount - 1, so the count has to be at least 2.
 */
#include "calibrationFigures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace calibration {
namespace {

class FigureWriter {
public:
    explicit FigureWriter(MarkData& data) : m_data(data) {}

    void polyline(std::initializer_list<MPointF2d> points)
    {
        UnitPath unit;
        PathData path;
        path.pathType = 1;
        path.points.assign(points.begin(), points.end());
        unit.paths.push_back(std::move(path));
        unit.pen = 0;
        // An empty bound, like the one buildFigure sets for the whole data; no extent is computed
        // here.
        unit.bound = RectF2d(0, 0, -1, -1);
        m_data.units.push_back(std::move(unit));
    }
    void line(double x1, double y1, double x2, double y2) { polyline({{x1, y1}, {x2, y2}}); }

private:
    MarkData& m_data;
};

// Single precision throughout, as the operator's measuring templates for this figure expect.
void ninePointRect(const FigureSize& size, FigureWriter& out)
{
    const int n = size.gridCount;
    const float g = float(size.fieldSize);
    const float L = g - 0.001f;
    const float w = float(size.areaSize);
    const float h = w / 2;
    const float s = w / float(n - 1);
    const float t = float(size.tagSize) / 2;
    // The caps take over on coarse grids. With w = 100, n = 3 gives s = 50 and a, b, p, q = 10, 5,
    // 12, 15; n = 11 gives s = 10 and 5, 2.5, 7.5, 7.5.
    const float a = std::min(s / 2, 10.f);
    const float b = std::min(s / 4, 5.f);
    const float p = std::min(0.75f * s, 12.f);
    const float q = std::min(0.75f * s, 15.f);

    out.line(-L / 2, 0, L / 2, 0);
    out.line(0, -L / 2, 0, L / 2);
    out.line(-h - t, h, h + t, h);
    out.line(h, h + t, h, -h - t);
    out.line(h + t, -h, -h - t, -h);
    out.line(-h, -h - t, -h, h + t);
    if (n > 2) {
        for (int i = 1; i <= n - 2; ++i) {
            // For odd n this index is the centre line, already drawn as an axis: n = 5 draws 1 and
            // 3.
            if (i != n / 2)
                out.line(-h + float(i) * s, -h, -h + float(i) * s, h);
        }
        for (int i = 1; i <= n - 2; ++i) {
            if (i != n / 2)
                out.line(-h, -h + float(i) * s, h, -h + float(i) * s);
        }
    }
    out.line(a, -b, a, p);
    out.polyline({{-h + a, h - b}, {-h + q, h - q}, {-h + b, h - q}, {-h + a, h - b}});
}

void calibrationPoints(const FigureSize& size, FigureWriter& out)
{
    const int n = size.gridCount;
    const double W = size.areaSize;
    const double s = W / (n - 1);
    const double T = size.tagSize;
    const double t = T / 2;

    out.polyline({{-W / 2 - 8, 0}, {-W / 2 - 4, 0}, {-W / 2 - 6, 2}});
    out.polyline({{W / 2 + 4, 0}, {W / 2 + 8, 0}, {W / 2 + 6, 2}});
    out.line(-t, 0, t, 0);
    out.line(0, -t, 0, t);
    out.line(-t, -t, t, t);
    out.line(-t, t, t, -t);
    // Points run from the top row down, left to right, two strokes each after the six above: n = 3
    // gives 6 + 18 = 24 units.
    for (int r = 0; r < n; ++r) {
        const double y = W / 2 - r * s;
        for (int c = 0; c < n; ++c) {
            const double x = c * s - W / 2;
            out.line(x - T / 4, y, x + T / 4, y);
            out.line(x, y - t, x, y + t);
        }
    }
}

void largestFigure(const FigureSize& size, FigureWriter& out)
{
    const double V = size.areaSize - 0.001;
    out.line(-V / 2, 0, V / 2, 0);
    out.line(0, -V / 2, 0, V / 2);
    out.polyline({{-V / 2, V / 2}, {V / 2, V / 2}, {V / 2, -V / 2}, {-V / 2, -V / 2}, {-V / 2, V / 2}});
    out.line(8, -8, 8, 16);
}

void testFigure(const FigureSize& size, FigureWriter& out)
{
    const double V = size.areaSize - 0.001;
    const double h = V / 2;
    out.line(-h, 0, h, 0);
    out.line(0, h, 0, -h);
    out.line(-h, h, h, -h);
    out.line(-h, -h, h, h);
    // Squares shrink by 5 mm a side from the edge inwards. V = 99.999 gives 10, the last with d =
    // 49.9995 - 45 = 4.9995; rounding up keeps i below V / 10, so d stays above 0.
    const int squares = int(std::ceil(V / 10));
    for (int i = 0; i < squares; ++i) {
        const double d = h - 5.0 * i;
        out.polyline({{-d, -d}, {-d, d}, {d, d}, {d, -d}, {-d, -d}});
    }
}

}  // namespace

int buildFigure(int kind, const FigureSize& size, MarkData& data)
{
    data.units.clear();
    data.bound = RectF2d(0, 0, -1, -1);
    data.info = ExtParamProxy();
    FigureWriter out(data);
    switch (kind) {
    case kNinePointRect:
        ninePointRect(size, out);
        break;
    case kCalibrationPoints:
        calibrationPoints(size, out);
        break;
    case kLargestFigure:
        largestFigure(size, out);
        break;
    case kTestFigure:
        testFigure(size, out);
        break;
    default:
        break;
    }
    return int(data.units.size());
}

}  // namespace calibration
