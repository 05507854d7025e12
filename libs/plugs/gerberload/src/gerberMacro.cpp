// Macro primitives and their expressions. Every primitive is built in millimetres about the
// macro's origin and turned by its rotation there; runs of exposed primitives are united at
// once, a primitive with exposure off cuts what the runs before it made.
#include "gerberload/gerberMacro.h"

#include "gerberload/gerberAperture.h"
#include "shape/curveFlattener.h"
#include "shape/pathOperation.h"
#include "shape/shapeEntity.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr int kMaxDepth = 64;
// Variables are numbered $1 .. $kMaxVariable.
constexpr int kMaxVariable = 100000;
// No length of a macro reaches this far (mm): a larger one is a broken file, and its
// circles alone would take millions of points.
constexpr double kMaxLength = 1e5;
// Most points the primitives of one aperture may make.
constexpr size_t kMaxPoints = size_t(1) << 22;

// Recursive descent over one expression: sum of terms, term of factors, factor signed.
class ExpressionReader {
public:
    ExpressionReader(std::string_view text, const std::vector<double>& vars) : m_text(text), m_vars(vars) {}

    bool read(double& value) {
        if (!sum(value, 0)) return false;
        skipBlanks();
        return m_pos == m_text.size();
    }

private:
    void skipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
    }
    bool next(char c) {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool sum(double& value, int depth) {
        if (!term(value, depth)) return false;
        for (;;) {
            double rhs = 0;
            if (next('+')) {
                if (!term(rhs, depth)) return false;
                value += rhs;
            } else if (next('-')) {
                if (!term(rhs, depth)) return false;
                value -= rhs;
            } else {
                return true;
            }
        }
    }
    bool term(double& value, int depth) {
        if (!factor(value, depth)) return false;
        for (;;) {
            double rhs = 0;
            if (next('x') || next('X')) {
                if (!factor(rhs, depth)) return false;
                value *= rhs;
            } else if (next('/')) {
                if (!factor(rhs, depth)) return false;
                value /= rhs;
            } else {
                return true;
            }
        }
    }
    bool factor(double& value, int depth) {
        if (depth > kMaxDepth) return false;
        if (next('-')) {
            if (!factor(value, depth + 1)) return false;
            value = -value;
            return true;
        }
        if (next('+')) return factor(value, depth + 1);
        if (next('(')) return sum(value, depth + 1) && next(')');
        if (next('$')) {
            const size_t start = m_pos;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
            int n = 0;
            const auto r = std::from_chars(m_text.data() + start, m_text.data() + m_pos, n);
            if (r.ec != std::errc() || n < 1 || n > kMaxVariable) return false;
            value = size_t(n) < m_vars.size() ? m_vars[n] : 0.0;
            return true;
        }
        return number(value);
    }
    bool number(double& value) {
        const size_t start = m_pos;
        size_t digits = 0;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos, ++digits;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos, ++digits;
        }
        if (digits == 0) return false;
        const auto r = std::from_chars(m_text.data() + start, m_text.data() + m_pos, value);
        if (r.ec == std::errc::result_out_of_range) value = HUGE_VAL;  // refused as no finite value
        return r.ec == std::errc() || r.ec == std::errc::result_out_of_range;
    }

    std::string_view m_text;
    const std::vector<double>& m_vars;
    size_t m_pos = 0;
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

PathF2d circle(double cx, double cy, double diameter) {
    PathF2d p;
    if (diameter > 0) {
        CurveFlattener::arc(cx, cy, diameter / 2, diameter / 2, 0, 360, apertureFlattenTolerance(diameter / 2), p);
    }
    if (p.size() > 1 && p.front() == p.back()) p.pop_back();
    return p;
}

// The rectangle of width w and height h centred on (cx, cy), axis-parallel.
PathF2d centredRect(double cx, double cy, double w, double h) {
    return PathF2d{{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}};
}

void rotate(PathsF2d& paths, double degrees) {
    if (degrees == 0) return;
    const double s = std::sin(degrees * kDegree), c = std::cos(degrees * kDegree);
    for (auto& path : paths) {
        for (auto& p : path) p = PointF2d(p.x * c - p.y * s, p.x * s + p.y * c);
    }
}

// One primitive's parameters after its code, evaluated.
struct Primitive {
    int code = 0;
    std::vector<double> values;
    // values[i] or 0 when the primitive stops before it (the rotation may be left out).
    double at(size_t i) const { return i < values.size() ? values[i] : 0.0; }
};

SdkError readPrimitive(std::string_view text, const std::vector<double>& vars, Primitive& out) {
    size_t comma = text.find(',');
    const std::string_view code = trimmed(text.substr(0, comma));
    const auto r = std::from_chars(code.data(), code.data() + code.size(), out.code);
    if (r.ec != std::errc() || r.ptr != code.data() + code.size()) return err::kParserFailed;
    while (comma != std::string_view::npos) {
        const size_t start = comma + 1;
        comma = text.find(',', start);
        const std::string_view field = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        double v = 0;
        if (!evaluateMacroExpression(field, vars, v)) return err::kParserFailed;
        if (!std::isfinite(v)) return err::kIllegalParam;
        out.values.push_back(v);
    }
    return 0;
}

// One ring of a moiré: where its circles sit in the primitive's outlines (a last ring
// whose hole closes up is a disc, with no inner circle).
struct MoireRing {
    size_t outer = 0;
    bool hasInner = false;
};

// The outlines of one primitive (millimetres) and whether it is exposed; a moiré's rings
// are listed in moireRings, outermost first.
SdkError buildPrimitive(const Primitive& p, double k, PathsF2d& paths, bool& exposed,
                        std::vector<MoireRing>& moireRings) {
    for (double v : p.values) {
        if (std::fabs(v) * std::max(k, 1.0) > kMaxLength) return err::kIllegalParam;
    }
    const auto need = [&](size_t n) { return p.values.size() >= n; };
    exposed = true;
    double rotation = 0;
    switch (p.code) {
    case 1:  // circle: exposure, diameter, centre x, y[, rotation]
        if (!need(4)) return err::kTooFewItems;
        exposed = p.at(0) != 0;
        paths.push_back(circle(p.at(2) * k, p.at(3) * k, std::fabs(p.at(1)) * k));
        rotation = p.at(4);
        break;
    case 2:
    case 20: {  // vector line: exposure, width, start x, y, end x, y, rotation
        if (!need(6)) return err::kTooFewItems;
        exposed = p.at(0) != 0;
        const PointF2d a(p.at(2) * k, p.at(3) * k), b(p.at(4) * k, p.at(5) * k);
        const double len = std::hypot(b.x - a.x, b.y - a.y), half = std::fabs(p.at(1)) * k / 2;
        if (len > 0 && half > 0) {
            const double nx = -(b.y - a.y) / len * half, ny = (b.x - a.x) / len * half;
            paths.push_back(PathF2d{{a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}});
        }
        rotation = p.at(6);
        break;
    }
    case 21:  // centre line: exposure, width, height, centre x, y, rotation
        if (!need(5)) return err::kTooFewItems;
        exposed = p.at(0) != 0;
        paths.push_back(centredRect(p.at(3) * k, p.at(4) * k, std::fabs(p.at(1)) * k, std::fabs(p.at(2)) * k));
        rotation = p.at(5);
        break;
    case 22:  // lower-left line: exposure, width, height, lower-left x, y, rotation
        if (!need(5)) return err::kTooFewItems;
        exposed = p.at(0) != 0;
        paths.push_back(centredRect((p.at(3) + p.at(1) / 2) * k, (p.at(4) + p.at(2) / 2) * k, std::fabs(p.at(1)) * k,
                                    std::fabs(p.at(2)) * k));
        rotation = p.at(5);
        break;
    case 4: {  // outline: exposure, n, then n + 1 points (the last repeats the first), rotation
        if (!need(2)) return err::kTooFewItems;
        exposed = p.at(0) != 0;
        const double n = p.at(1);
        if (n < 3) return err::kTooFewItems;
        if (n > double(GerberMacro::kMaxPolygonVertices)) return err::kTooManyItems;
        const size_t corners = static_cast<size_t>(n);
        if (!need(2 + 2 * (corners + 1))) return err::kTooFewItems;
        PathF2d outline;
        outline.reserve(corners + 1);
        for (size_t i = 0; i <= corners; ++i) outline.emplace_back(p.at(2 + 2 * i) * k, p.at(3 + 2 * i) * k);
        paths.push_back(std::move(outline));
        rotation = p.at(2 + 2 * (corners + 1));
        break;
    }
    case 5: {  // polygon: exposure, n, centre x, y, diameter, rotation
        if (!need(5)) return err::kTooFewItems;
        exposed = p.at(0) != 0;
        const double n = p.at(1);
        if (n < 3) return err::kTooFewItems;
        if (n > double(GerberMacro::kMaxPolygonVertices)) return err::kTooManyItems;
        const size_t corners = static_cast<size_t>(n);
        const double cx = p.at(2) * k, cy = p.at(3) * k, r = std::fabs(p.at(4)) * k / 2;
        PathF2d polygon;
        for (size_t i = 0; i < corners; ++i) {
            const double a = 2 * M_PI * double(i) / double(corners);
            polygon.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        paths.push_back(std::move(polygon));
        rotation = p.at(5);
        break;
    }
    case 6: {  // moiré: centre x, y, outer diameter, ring thickness, gap, rings, cross thickness, length, rotation
        if (!need(8)) return err::kTooFewItems;
        const double cx = p.at(0) * k, cy = p.at(1) * k, thickness = std::fabs(p.at(3)) * k, gap = std::fabs(p.at(4)) * k;
        if (p.at(5) > double(GerberMacro::kMaxRings)) return err::kTooManyItems;
        const int rings = static_cast<int>(std::max(0.0, p.at(5)));
        double outer = std::fabs(p.at(2)) * k;
        for (int i = 0; i < rings && outer > 0; ++i) {
            // Each ring is its own set member: outer and inner circle make it a ring even-odd,
            // and rings do not overlap.
            moireRings.push_back(MoireRing{paths.size(), false});
            paths.push_back(circle(cx, cy, outer));
            const double inner = outer - 2 * thickness;
            if (inner > 0) {
                paths.push_back(circle(cx, cy, inner));
                moireRings.back().hasInner = true;
            }
            outer = inner - 2 * gap;
        }
        // The cross-hair is united with the rings below.
        rotation = p.at(8);
        break;
    }
    case 7: {  // thermal: centre x, y, outer diameter, inner diameter, gap, rotation
        if (!need(5)) return err::kTooFewItems;
        const double cx = p.at(0) * k, cy = p.at(1) * k, outer = std::fabs(p.at(2)) * k, inner = std::fabs(p.at(3)) * k,
                     gap = std::fabs(p.at(4)) * k;
        if (!(inner < outer) || !(gap < outer)) return err::kIllegalParam;
        geometry::PathOperation ring(PathsF2d{circle(cx, cy, outer), circle(cx, cy, inner)});
        if (gap > 0 && (!ring.difference(centredRect(cx, cy, outer * 2, gap)) ||
                        !ring.difference(centredRect(cx, cy, gap, outer * 2))))
            return err::kOutOfRange;
        paths = ring.getResult(false);
        rotation = p.at(5);
        break;
    }
    default: return err::kNotSupportedContent;
    }
    rotate(paths, rotation);
    return 0;
}

// The moiré's cross-hair: two bars through the centre (millimetres, before rotation).
PathsF2d moireCross(const Primitive& p, double k) {
    const double cx = p.at(0) * k, cy = p.at(1) * k, t = std::fabs(p.at(6)) * k, len = std::fabs(p.at(7)) * k;
    if (t <= 0 || len <= 0) return {};
    PathsF2d cross{centredRect(cx, cy, len, t), centredRect(cx, cy, t, len)};
    rotate(cross, p.at(8));
    return cross;
}

// Rings of a moiré do not overlap one another, so a ring that nothing else in the macro
// comes near is its own outline and needs no union. A moiré of large rings has hundreds of
// thousands of points, and a union over all its rings at once crosses every ring on every
// scan line; the rings that are left alone skip it. A ring is left alone when everything
// else lies well inside its hole (or, for rings of its own moiré around it, well outside),
// checked with this much to spare (mm) for the grid's rounding.
constexpr double kClearance = 1e-3;

// A primitive as built, before the runs of exposed ones are united.
struct Built {
    PathsF2d paths;
    bool exposed = true;
    std::vector<MoireRing> rings;
    PathsF2d cross;   // a moiré's cross-hair: two bars, each a set of its own
    PointF2d centre;  // a moiré's centre, turned with it
    std::vector<bool> alone;  // per ring: left out of the union
    PathsF2d aloneOutlines;   // the outlines of those rings, as the union would give them
};

struct Extent {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    void add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    void add(const PathsF2d& paths) {
        for (const auto& path : paths) {
            for (const auto& p : path) add(p.x, p.y);
        }
    }
    void add(const Extent& e) {
        if (e.x0 <= e.x1) add(e.x0, e.y0), add(e.x1, e.y1);
    }
    // The farthest any point within reaches from c (-inf when empty).
    double reach(PointF2d c) const {
        if (x0 > x1) return -HUGE_VAL;
        return std::hypot(std::max(std::fabs(x0 - c.x), std::fabs(x1 - c.x)),
                          std::max(std::fabs(y0 - c.y), std::fabs(y1 - c.y)));
    }
};

double farthest(const PathF2d& path, PointF2d c) {
    if (path.empty()) return -HUGE_VAL;
    double d2 = 0;
    for (const auto& p : path) d2 = std::max(d2, (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y));
    return std::sqrt(d2);
}

// How deep c lies inside a counter-clockwise convex outline: its least distance to the
// lines of the edges (negative outside).
double depthInside(const PathF2d& path, PointF2d c) {
    double d = HUGE_VAL;
    for (size_t i = 0; i < path.size(); ++i) {
        const PointF2d& a = path[i];
        const PointF2d& b = path[i + 1 < path.size() ? i + 1 : 0];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len > 0) d = std::min(d, ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / len);
    }
    return d;
}

// Marks the moirés' rings that are left alone and makes their outlines: both circles
// strictly convex on the grid, the inner one well inside the outer, everything else in
// the macro well inside the hole, and the ring well inside the hole of every ring of the
// moiré around it. Everything else is measured by the rectangle around the other
// primitives (their farthest corner), exactly for the moiré's own cross-hair.
void markRingsLeftAlone(std::vector<Built>& built) {
    const size_t n = built.size();
    std::vector<Extent> before(n + 1), after(n + 1);
    for (size_t i = 0; i < n; ++i) {
        before[i + 1] = before[i];
        before[i + 1].add(built[i].paths);
        before[i + 1].add(built[i].cross);
    }
    for (size_t i = n; i-- > 0;) {
        after[i] = after[i + 1];
        after[i].add(built[i].paths);
        after[i].add(built[i].cross);
    }
    for (size_t m = 0; m < n; ++m) {
        Built& b = built[m];
        const size_t count = b.rings.size();
        if (count == 0) continue;
        const PointF2d c = b.centre;
        Extent others = before[m];
        others.add(after[m + 1]);
        double othersReach = others.reach(c);
        for (const auto& bar : b.cross) othersReach = std::max(othersReach, farthest(bar, c));
        // Per ring: its circles on the grid (when strictly convex), how far it reaches and
        // how deep the centre lies inside its hole.
        std::vector<PathF2d> outer(count), inner(count);
        std::vector<bool> convex(count, false);
        std::vector<double> reach(count), hole(count, -HUGE_VAL);
        for (size_t r = 0; r < count; ++r) {
            const MoireRing& ring = b.rings[r];
            convex[r] = ring.hasInner && geometry::PathOperation::convexOutline(b.paths[ring.outer], outer[r]) &&
                        geometry::PathOperation::convexOutline(b.paths[ring.outer + 1], inner[r]);
            reach[r] = farthest(b.paths[ring.outer], c);
            if (ring.hasInner) reach[r] = std::max(reach[r], farthest(b.paths[ring.outer + 1], c));
            if (convex[r]) hole[r] = depthInside(inner[r], c);
        }
        // The farthest reach of the rings inside each ring, the shallowest hole around it.
        std::vector<double> reachInside(count + 1, -HUGE_VAL), holeAround(count + 1, HUGE_VAL);
        for (size_t r = count; r-- > 0;) reachInside[r] = std::max(reachInside[r + 1], reach[r]);
        for (size_t r = 0; r < count; ++r) holeAround[r + 1] = std::min(holeAround[r], hole[r]);
        b.alone.assign(count, false);
        for (size_t r = 0; r < count; ++r) {
            if (!convex[r]) continue;
            if (!(farthest(inner[r], c) + kClearance < depthInside(outer[r], c))) continue;
            if (!(std::max(othersReach, reachInside[r + 1]) + kClearance < hole[r])) continue;
            if (!(reach[r] + kClearance < holeAround[r])) continue;
            b.alone[r] = true;
            std::reverse(inner[r].begin(), inner[r].end());  // a hole runs clockwise
            b.aloneOutlines.push_back(std::move(outer[r]));
            b.aloneOutlines.push_back(std::move(inner[r]));
        }
    }
}

}  // namespace

bool evaluateMacroExpression(std::string_view text, const std::vector<double>& vars, double& value) {
    ExpressionReader reader(text, vars);
    return reader.read(value);
}

GerberMacro::GerberMacro(std::string name, std::string_view body) : m_name(std::move(name)) {
    size_t start = 0;
    while (start < body.size()) {
        size_t star = body.find('*', start);
        if (star == std::string_view::npos) star = body.size();
        const std::string_view statement = trimmed(body.substr(start, star - start));
        // Comments (primitive 0) are dropped here; statements past the ceiling are kept as
        // one marker that evaluate refuses.
        if (!statement.empty() && !(statement[0] == '0' && (statement.size() == 1 || !std::isdigit(static_cast<unsigned char>(statement[1]))))) {
            if (m_statements.size() == kMaxStatements) {
                m_statements.push_back(std::string());
                break;
            }
            m_statements.emplace_back(statement);
        }
        start = star + 1;
    }
}

SdkError GerberMacro::evaluate(const std::vector<double>& modifiers, double unitScale, PathsF2d& out) const {
    if (m_statements.size() > kMaxStatements) return err::kTooManyItems;
    std::vector<double> vars(modifiers.size() + 1, 0.0);
    for (size_t i = 0; i < modifiers.size(); ++i) vars[i + 1] = modifiers[i];
    // Every primitive is built first (the variables in order), so that each moiré's rings
    // can be measured against all the others.
    std::vector<Built> built;
    size_t points = 0;
    for (const std::string& statement : m_statements) {
        if (statement[0] == '$') {
            const size_t eq = statement.find('=');
            if (eq == std::string::npos) return err::kParserFailed;
            const std::string_view number = trimmed(std::string_view(statement).substr(1, eq - 1));
            int n = 0;
            const auto r = std::from_chars(number.data(), number.data() + number.size(), n);
            double v = 0;
            if (r.ec != std::errc() || r.ptr != number.data() + number.size() || n < 1 || n > kMaxVariable ||
                !evaluateMacroExpression(std::string_view(statement).substr(eq + 1), vars, v))
                return err::kParserFailed;
            if (size_t(n) >= vars.size()) vars.resize(n + 1, 0.0);
            vars[n] = v;
            continue;
        }
        Primitive primitive;
        if (SdkError e = readPrimitive(statement, vars, primitive)) return e;
        Built b;
        if (SdkError e = buildPrimitive(primitive, unitScale, b.paths, b.exposed, b.rings)) return e;
        for (const auto& path : b.paths) points += path.size();
        if (points > kMaxPoints) return err::kTooManyItems;
        if (primitive.code == 6) {
            b.cross = moireCross(primitive, unitScale);
            PathsF2d centre{PathF2d{PointF2d(primitive.at(0) * unitScale, primitive.at(1) * unitScale)}};
            rotate(centre, primitive.at(8));
            b.centre = centre[0][0];
        }
        built.push_back(std::move(b));
    }
    markRingsLeftAlone(built);

    geometry::PathOperation shape;
    std::vector<PathsF2d> exposedRun;
    const auto settle = [&] {
        const bool ok = shape.addPathSets(exposedRun);
        exposedRun.clear();
        return ok;
    };
    for (Built& b : built) {
        PathsF2d paths;
        if (b.rings.empty()) {
            paths = std::move(b.paths);
        } else {
            for (size_t r = 0; r < b.rings.size(); ++r) {
                if (b.alone[r]) continue;
                paths.push_back(std::move(b.paths[b.rings[r].outer]));
                if (b.rings[r].hasInner) paths.push_back(std::move(b.paths[b.rings[r].outer + 1]));
            }
        }
        if (b.exposed) {
            if (!paths.empty()) exposedRun.push_back(std::move(paths));
            // The bars of a moiré's cross-hair overlap: each is a set of its own.
            for (auto& bar : b.cross) exposedRun.push_back(PathsF2d{std::move(bar)});
        } else if (!settle() || !shape.difference(paths)) {
            return err::kOutOfRange;
        }
    }
    if (!settle()) return err::kOutOfRange;
    out = shape.getResult(false);
    for (Built& b : built) {
        out.insert(out.end(), std::make_move_iterator(b.aloneOutlines.begin()),
                   std::make_move_iterator(b.aloneOutlines.end()));
    }
    return 0;
}
