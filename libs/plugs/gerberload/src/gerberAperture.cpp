// Aperture definitions: the statement read into its record, the record into outlines.
#include "gerberload/gerberAperture.h"

#include "shape/curveFlattener.h"
#include "shape/shapeEntity.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// Sizes, once in millimetres, are kept below this: a larger aperture is a broken file.
constexpr double kMaxSize = 1e5;
// A second dimension below this takes the first one's value (R,1.0 is a square).
constexpr double kNoSecondDimension = 0.001;
constexpr double kDegree = 0.017453292519943295;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A modifier as a decimal number; text that is no number reads 0.
double modifier(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() ? v : 0.0;
}

// A size in millimetres, through single precision as the file's numbers are meant.
double size(double v, bool inch) { return double(float(v) * (inch ? 25.4f : 1.0f)); }

PathF2d circle(double diameter) {
    PathF2d p;
    const double r = diameter / 2;
    if (diameter > 0) CurveFlattener::arc(0, 0, r, r, 0, 360, apertureFlattenTolerance(r), p);
    if (p.size() > 1 && p.front() == p.back()) p.pop_back();
    return p;
}

PathF2d rectangle(double w, double h) {
    return PathF2d{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
}

// A rectangle whose short sides are half circles; a circle when both sides are equal.
PathF2d obround(double w, double h) {
    if (w == h) return circle(w);
    PathF2d p;
    if (w > h) {
        const double r = h / 2, c = (w - h) / 2;
        CurveFlattener::arc(c, 0, r, r, -90, 180, apertureFlattenTolerance(r), p);
        CurveFlattener::arc(-c, 0, r, r, 90, 180, apertureFlattenTolerance(r), p);
    } else {
        const double r = w / 2, c = (h - w) / 2;
        CurveFlattener::arc(0, c, r, r, 0, 180, apertureFlattenTolerance(r), p);
        CurveFlattener::arc(0, -c, r, r, 180, 180, apertureFlattenTolerance(r), p);
    }
    return p;
}

PathF2d polygon(double diameter, uint32_t vertices, double rotation) {
    PathF2d p;
    for (uint32_t i = 0; i < vertices; ++i) {
        const double a = (rotation + 360.0 * i / vertices) * kDegree;
        p.emplace_back(diameter / 2 * std::cos(a), diameter / 2 * std::sin(a));
    }
    return p;
}

// The hole of a standard aperture: one size a round hole, two a rectangular one (in the
// manner of the format's older editions); none when the width is 0.001 mm or less.
PathF2d hole(double x, double y, bool inch) {
    const double w = size(std::fabs(x), inch);
    if (!(w > kNoSecondDimension)) return PathF2d();
    if (std::fabs(y) < kNoSecondDimension) return circle(w);
    return rectangle(w, size(std::fabs(y), inch));
}

// The bound and size of the flash; its hull, the body, waits until the aperture is drawn with.
// The rectangle around the points is the rectangle around their hull.
void finish(tagAperture& entry) {
    const PointF2d* first = nullptr;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    entry.zeroSize = true;
    for (const auto& path : entry.flash) {
        for (const auto& p : path) {
            if (first == nullptr) {
                first = &p;
                x0 = x1 = p.x, y0 = y1 = p.y;
            }
            if (!(p == *first)) entry.zeroSize = false;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    entry.bound = first == nullptr ? RectF2d() : RectF2d(x0, y0, x1 - x0, y1 - y0);
    if (first != nullptr && entry.width == 0) entry.width = entry.bound.width;
}

}  // namespace

namespace {

// Twice the signed area of the triangle o, a, b: positive when o, a, b turn left.
double cross(const PointF2d& o, const PointF2d& a, const PointF2d& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the points already run once round a convex outline, in order (the outline of a
// circle, a rectangle, an obround, a polygon): turning the same way at every corner, never
// straight on, their x direction changing twice. Such points are their own hull.
bool convexInOrder(const PathF2d& p, bool& counterClockwise) {
    const size_t n = p.size();
    if (n < 3) return false;
    int turn = 0, changes = 0, firstSign = 0, lastSign = 0;
    for (size_t i = 0, j = 1, k = 2; i < n; ++i, j = j + 1 == n ? 0 : j + 1, k = k + 1 == n ? 0 : k + 1) {
        const double c = cross(p[i], p[j], p[k]);
        const int t = c > 0 ? 1 : c < 0 ? -1 : 0;
        if (t == 0 || (turn != 0 && t != turn)) return false;
        turn = t;
        const int sign = p[j].x > p[i].x ? 1 : p[j].x < p[i].x ? -1 : 0;
        if (sign == 0) continue;
        if (firstSign == 0) firstSign = sign;
        if (lastSign != 0 && sign != lastSign) ++changes;
        lastSign = sign;
    }
    if (lastSign != firstSign) ++changes;
    counterClockwise = turn > 0;
    return changes == 2;
}

bool lowerLeft(const PointF2d& a, const PointF2d& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// The hull of points in the order lowerLeft sorts them: the lower chain, then the upper one.
PathF2d hullOfSorted(PathF2d points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    PathF2d hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// A path's points in the order lowerLeft sorts them. An outline already convex and in order
// (an aperture's circle of thousands of points) needs no sort: from its lowest left point,
// counter-clockwise, it runs through its lower chain in that order and back through its
// upper chain, which two merge.
PathF2d sortedPoints(PathF2d points) {
    bool counterClockwise = false;
    if (!convexInOrder(points, counterClockwise)) {
        std::sort(points.begin(), points.end(), lowerLeft);
        return points;
    }
    if (!counterClockwise) std::reverse(points.begin(), points.end());
    std::rotate(points.begin(), std::min_element(points.begin(), points.end(), lowerLeft), points.end());
    const auto upper = std::max_element(points.begin(), points.end(), lowerLeft) + 1;
    std::reverse(upper, points.end());
    std::inplace_merge(points.begin(), upper, points.end(), lowerLeft);
    return points;
}

}  // namespace

void tagAperture::makeBody() {
    if (m_bodyMade) return;
    body = convexHull(flash);
    m_bodyMade = true;
}

double apertureFlattenTolerance(double radius) {
    return std::max(kShapeFlattenTolerance, std::fabs(radius) * (1 - std::cos(M_PI / kMostAperturePoints)));
}

PathF2d convexHull(PathF2d points) { return hullOfSorted(sortedPoints(std::move(points))); }

PathF2d convexHull(const PathsF2d& paths) {
    PathF2d all;
    for (const PathF2d& path : paths) {
        PathF2d sorted = sortedPoints(path);
        const size_t middle = all.size();
        all.insert(all.end(), sorted.begin(), sorted.end());
        std::inplace_merge(all.begin(), all.begin() + middle, all.end(), lowerLeft);
    }
    return hullOfSorted(std::move(all));
}

SdkError GerberApertureReader::parse(const std::string& statement, GerberAperture& record) {
    record = GerberAperture();
    if (statement.size() < 3 || statement[2] != 'D') return 1;
    size_t p = 3;
    while (p < statement.size() && isDigit(statement[p])) ++p;
    // D-codes are at most nine digits, so that they fit the table's key.
    if (p == 3 || p - 3 > 9) return err::kParserFailed;
    record.dcode = static_cast<uint32_t>(std::stoul(statement.substr(3, p - 3)));
    if (p == statement.size()) return 1;
    const size_t comma = statement.find(',', p);
    const std::string name = statement.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
    std::vector<double> values;
    if (comma != std::string::npos) {
        size_t start = comma + 1;
        for (;;) {
            const size_t x = statement.find('X', start);
            values.push_back(modifier(std::string_view(statement).substr(start, x == std::string::npos ? x : x - start)));
            if (x == std::string::npos) break;
            start = x + 1;
        }
    }
    const auto at = [&](size_t i) { return i < values.size() ? values[i] : 0.0; };
    if (name == "C") {
        record.type = GerberAperture::kCircle;
        record.circleDiameter = at(0), record.circleHoleX = at(1), record.circleHoleY = at(2);
    } else if (name == "R") {
        record.type = GerberAperture::kRectangle;
        record.rectX = at(0), record.rectY = at(1), record.rectHoleX = at(2), record.rectHoleY = at(3);
    } else if (name == "O") {
        record.type = GerberAperture::kObround;
        record.obroundX = at(0), record.obroundY = at(1), record.obroundHoleX = at(2), record.obroundHoleY = at(3);
    } else if (name == "P") {
        record.type = GerberAperture::kPolygon;
        record.polygonDiameter = at(0);
        const double n = at(1);
        record.polygonVertices = n < 0 ? 0 : n > 1e9 ? 1000000000u : static_cast<uint32_t>(n);
        record.polygonRotation = at(2), record.polygonHoleX = at(3), record.polygonHoleY = at(4);
    } else {
        record.type = GerberAperture::kMacro;
        record.macroName = name;
        record.macroModifiers = values;
    }
    return 0;
}

SdkError GerberApertureReader::build(const GerberAperture& r, bool inch, tagAperture& entry) {
    for (double v : {r.circleDiameter, r.circleHoleX, r.circleHoleY, r.rectX, r.rectY, r.rectHoleX, r.rectHoleY,
                     r.obroundX, r.obroundY, r.obroundHoleX, r.obroundHoleY, r.polygonDiameter, r.polygonHoleX,
                     r.polygonHoleY}) {
        if (!(std::fabs(size(v, inch)) < kMaxSize)) return err::kIllegalParam;
    }
    if (!std::isfinite(r.polygonRotation)) return err::kIllegalParam;
    const auto second = [](double h, double w) { return std::fabs(h) < kNoSecondDimension ? w : h; };
    entry = tagAperture();
    entry.type = static_cast<int32_t>(r.type);
    PathF2d outline, cut;
    switch (r.type) {
    case GerberAperture::kCircle:
        entry.width = size(std::fabs(r.circleDiameter), inch);
        outline = circle(entry.width);
        cut = hole(r.circleHoleX, r.circleHoleY, inch);
        break;
    case GerberAperture::kRectangle:
        outline = rectangle(size(std::fabs(r.rectX), inch), size(std::fabs(second(r.rectY, r.rectX)), inch));
        cut = hole(r.rectHoleX, r.rectHoleY, inch);
        break;
    case GerberAperture::kObround:
        outline = obround(size(std::fabs(r.obroundX), inch), size(std::fabs(second(r.obroundY, r.obroundX)), inch));
        cut = hole(r.obroundHoleX, r.obroundHoleY, inch);
        break;
    case GerberAperture::kPolygon:
        if (r.polygonVertices < 3) return err::kTooFewItems;
        if (r.polygonVertices > kMaxPolygonVertices) return err::kTooManyItems;
        outline = polygon(size(std::fabs(r.polygonDiameter), inch), r.polygonVertices, r.polygonRotation);
        cut = hole(r.polygonHoleX, r.polygonHoleY, inch);
        break;
    default: return err::kIllegalParam;
    }
    if (outline.size() >= 3) entry.flash.push_back(std::move(outline));
    if (!entry.flash.empty() && !cut.empty()) entry.flash.push_back(std::move(cut));
    finish(entry);
    return 0;
}

SdkError GerberApertureReader::read(const std::string& statement, bool inch,
                                    const std::map<std::string, GerberMacro>& macros,
                                    std::map<int32_t, tagAperture>& table) {
    GerberAperture record;
    const SdkError e = parse(statement, record);
    if (e == 1) return 0;
    if (e) return e;
    tagAperture entry;
    if (record.type == GerberAperture::kMacro) {
        const auto macro = macros.find(record.macroName);
        if (macro == macros.end()) return err::kNotFound;
        for (double v : record.macroModifiers) {
            if (!std::isfinite(v)) return err::kIllegalParam;
        }
        entry.type = GerberAperture::kMacro;
        if (SdkError m = macro->second.evaluate(record.macroModifiers, inch ? double(25.4f) : 1.0, entry.flash)) return m;
        finish(entry);
    } else if (SdkError b = build(record, inch, entry)) {
        return b;
    }
    table[static_cast<int32_t>(record.dcode)] = std::move(entry);
    return 0;
}
