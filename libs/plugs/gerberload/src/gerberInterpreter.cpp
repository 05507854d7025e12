// The plotter: extended statements set the format, the tables and the image parameters;
// data blocks move, draw and flash with the modal state. Coordinates are read the way the
// format's numbers are meant, in single precision (a scale factor times an integer, times
// 25.4 for inches), before they are widened.
#include "gerberload/gerberInterpreter.h"

#include "gerberload/gerberScanner.h"
#include "shape/curveFlattener.h"
#include "shape/shapeEntity.h"
#include "utils/logger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr const char* kModule = "gerberload";
// Radians to degrees divide by pi taken in single precision, as in the other importers.
constexpr double kPi = 3.1415927410125732;
// A draw shorter than this (mm) is a point: the aperture is flashed there.
constexpr double kMinDraw = 1e-4;
// At most this many different notes per import.
constexpr size_t kMaxNotes = 256;
// Most copies one step-and-repeat statement may ask for along each axis.
constexpr int64_t kMaxRepeat = 1000000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

double degrees(double dy, double dx) { return std::atan2(dy, dx) / kPi * 180.0; }

// A whole number like atol: optional sign, digits up to the first other character; values
// past 64 bits saturate.
int64_t wholeNumber(std::string_view text) {
    size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    int64_t v = 0;
    for (; p < text.size() && isDigit(text[p]); ++p) {
        const int d = text[p] - '0';
        if (v > (std::numeric_limits<int64_t>::max() - d) / 10) {
            v = std::numeric_limits<int64_t>::max();
            break;
        }
        v = v * 10 + d;
    }
    return negative ? -v : v;
}

// The code after a G, D, M or N letter at p (moved past it); -1 when no digits follow,
// saturated at the largest 32-bit value.
int32_t readCode(std::string_view block, size_t& p) {
    const size_t start = p;
    if (p < block.size() && (block[p] == '+' || block[p] == '-')) ++p;
    while (p < block.size() && isDigit(block[p])) ++p;
    if (p == start) return -1;
    const int64_t v = wholeNumber(block.substr(start, p - start));
    return static_cast<int32_t>(std::max<int64_t>(-1, std::min<int64_t>(v, std::numeric_limits<int32_t>::max())));
}

// A coordinate's text after X, Y, I or J at p (moved past it).
std::string_view readValue(std::string_view block, size_t& p) {
    const size_t start = p;
    if (p < block.size() && (block[p] == '+' || block[p] == '-')) ++p;
    while (p < block.size() && (isDigit(block[p]) || block[p] == '.')) ++p;
    return block.substr(start, p - start);
}

double decimal(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

double distance(PointF2d a, PointF2d b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// ---- statements -------------------------------------------------------------------------

SdkError GerberInterpreter::run(std::string_view text) {
    GerberScanner::scan(text, [this](GerberScanner::Kind kind, const std::string& s) {
        SdkError e = kind == GerberScanner::Kind::Data       ? dataBlock(s)
                     : kind == GerberScanner::Kind::Macro    ? macro(s)
                                                             : extended(s);
        if (!e && m_budget.exhausted()) e = err::kTooManyItems;
        if (e) {
            m_error = e;
            utils::Logger(utils::kLogError, kModule).printf("refused at \"%.60s\": 0x%08x", s.c_str(), e);
            return false;
        }
        return true;
    });
    if (m_error) return m_error;
    flushContour();
    closeRepeat();
    return m_budget.exhausted() ? err::kTooManyItems : 0;
}

SdkError GerberInterpreter::macro(const std::string& text) {
    const size_t star = text.find('*');
    const std::string name = text.substr(2, star == std::string::npos ? std::string::npos : star - 2);
    if (name.empty()) return err::kParserFailed;
    // The first definition of a name stays.
    if (m_macros.find(name) == m_macros.end()) {
        m_macros.emplace(name, GerberMacro(name, star == std::string::npos ? std::string_view()
                                                                          : std::string_view(text).substr(star + 1)));
    }
    return 0;
}

SdkError GerberInterpreter::extended(const std::string& text) {
    const std::string code = text.substr(0, 2);
    if (code == "FS") {
        formatStatement(text);
    } else if (code == "MO") {
        if (text.compare(2, std::string::npos, "IN") == 0) m_image.inchUnits = true;
        if (text.compare(2, std::string::npos, "MM") == 0) m_image.inchUnits = false;
    } else if (code == "AD") {
        return GerberApertureReader::read(text, m_image.inchUnits, m_macros, m_apertures);
    } else if (code == "LP") {
        if (text.size() > 2 && (text[2] == 'C' || text[2] == 'D')) {
            flushContour();
            m_clear = text[2] == 'C';
        }
    } else if (code == "IP") {
        const std::string value = text.substr(2);
        if (value == "POS" || value == "D") {
            m_image.imagePolarity = 0;
        } else if (value == "NEG" || value == "C") {
            m_image.imagePolarity = 1;
        } else {
            note(utils::kLogError, "IpParemeter is wrong");
        }
    } else if (code == "MI") {
        mirrorStatement(text);
    } else if (code == "SR") {
        return stepAndRepeat(text);
    } else if (code == "IN") {
        utils::Logger(utils::kLogDebug, kModule).printf("%s%s", "GerberFile.ImageName :", text.substr(2).c_str());
    }
    // LN (layer names), AS, IF, IJ, IO, IR, KO, OF, PF, SF and the attributes change nothing.
    return 0;
}

void GerberInterpreter::formatStatement(const std::string& text) {
    if (text.size() > 2) {
        if (text[2] == 'L' || text[2] == 'T') {
            m_image.zeroOmission = text[2] == 'T' ? 1 : 0;
        } else {
            note(utils::kLogError, "导零错误");
        }
    }
    if (text.size() > 3) {
        if (text[3] == 'A' || text[3] == 'I') {
            m_image.coordinateMode = text[3] == 'I' ? 1 : 0;
        } else {
            note(utils::kLogError, "坐标错误");
        }
    }
    const auto digit = [&](size_t p, int32_t& out) {
        if (p < text.size() && isDigit(text[p])) {
            out = text[p] - '0';
        } else {
            note(utils::kLogError, "格式参数错误");
        }
    };
    for (size_t p = 4; p < text.size(); ++p) {
        switch (text[p]) {
        case 'X': digit(p + 1, m_image.xIntegerDigits), digit(p + 2, m_image.xDecimalDigits), p += 2; break;
        case 'Y': digit(p + 1, m_image.yIntegerDigits), digit(p + 2, m_image.yDecimalDigits), p += 2; break;
        case 'N': case 'G': case 'D': case 'M': p += 1; break;
        default: note(utils::kLogError, "格式参数错误"); break;
        }
    }
}

void GerberInterpreter::mirrorStatement(const std::string& text) {
    for (size_t p = 2; p + 1 < text.size(); ++p) {
        if (text[p] == 'A' && (text[p + 1] == '0' || text[p + 1] == '1')) m_image.mirrorA = text[p + 1] == '1';
        if (text[p] == 'B' && (text[p + 1] == '0' || text[p + 1] == '1')) m_image.mirrorB = text[p + 1] == '1';
    }
}

SdkError GerberInterpreter::stepAndRepeat(const std::string& text) {
    closeRepeat();
    int64_t x = 1, y = 1;
    double i = 0, j = 0;
    for (size_t p = 2; p < text.size();) {
        const char letter = text[p++];
        const std::string_view value = readValue(text, p);
        switch (letter) {
        case 'X': x = wholeNumber(value); break;
        case 'Y': y = wholeNumber(value); break;
        case 'I': i = decimal(value); break;
        case 'J': j = decimal(value); break;
        default: break;
        }
    }
    if (x > kMaxRepeat || y > kMaxRepeat) return err::kTooManyItems;
    if (x <= 1 && y <= 1) return 0;  // "SR" alone, or one copy, closes the block
    const double unit = m_image.inchUnits ? double(25.4f) : 1.0;
    m_repeatOpen = true;
    m_repeatX = static_cast<uint32_t>(std::max<int64_t>(x, 1));
    m_repeatY = static_cast<uint32_t>(std::max<int64_t>(y, 1));
    m_stepI = i * unit;
    m_stepJ = j * unit;
    return 0;
}

void GerberInterpreter::closeRepeat() {
    if (!m_repeatOpen) return;
    flushContour();
    m_repeatOpen = false;
    std::vector<Object> block = std::move(m_repeatObjects);
    m_repeatObjects.clear();
    if (block.empty()) return;
    for (uint32_t row = 0; row < m_repeatY; ++row) {
        for (uint32_t column = 0; column < m_repeatX; ++column) {
            const PointF2d offset(column * m_stepI, row * m_stepJ);
            for (const Object& o : block) {
                if (m_budget.exhausted()) return;
                emitObject(Object{placed(o.paths, offset), o.clear, o.line});
            }
        }
    }
}

// ---- data blocks ------------------------------------------------------------------------

SdkError GerberInterpreter::dataBlock(std::string_view block) {
    Rs274dCodePara words;
    for (size_t p = 0; p < block.size();) {
        const char letter = block[p++];
        switch (letter) {
        case 'G': {
            const int32_t g = readCode(block, p);
            if (g == 4) return 0;  // a comment runs to the end of its block
            gCode(g);
            break;
        }
        case 'D': words.dCode = readCode(block, p); break;
        case 'M': words.mCode = readCode(block, p); break;
        case 'N': readCode(block, p); break;  // sequence numbers mean nothing here
        case 'X': words.x = readValue(block, p), words.hasX = true; break;
        case 'Y': words.y = readValue(block, p), words.hasY = true; break;
        case 'I': words.i = readValue(block, p), words.hasI = true; break;
        case 'J': words.j = readValue(block, p), words.hasJ = true; break;
        case ' ': case '\t': break;
        default:
            note(utils::kLogError, "There is something wrong:");
            return 0;
        }
    }
    if (words.dCode >= 10) {
        selectAperture(words.dCode);
        return 0;
    }
    const bool coordinates = words.hasX || words.hasY || words.hasI || words.hasJ;
    int32_t d = words.dCode;
    if (d < 0) {
        if (!coordinates) return 0;  // modes only (G, M)
        d = m_lastD;                 // coordinates alone repeat the last operation
    }
    const PointF2d to = target(words);
    switch (d) {
    case 1: draw(words, to); break;
    case 2:
        flushContour();
        m_current = to;
        break;
    case 3:
        flushContour();
        m_current = to;
        flash(to);
        break;
    case 0: flushContour(); break;
    default: break;
    }
    m_lastD = d;
    return 0;
}

void GerberInterpreter::gCode(int32_t code) {
    switch (code) {
    case 1: case 10: case 11: case 12: m_motion = Motion::Linear; break;
    case 2: case 20: case 21: m_motion = Motion::Clockwise; break;
    case 3: case 30: case 31: m_motion = Motion::CounterClockwise; break;
    case 36:
        flushContour();
        m_region = true;
        break;
    case 37:
        flushContour();
        m_region = false;
        break;
    case 70: m_image.inchUnits = true; break;
    case 71: m_image.inchUnits = false; break;
    case 74: m_quadrant = Quadrant::Single; break;
    case 75: m_quadrant = Quadrant::Multi; break;
    case 90: m_image.coordinateMode = 0; break;
    case 91: m_image.coordinateMode = 1; break;
    default: break;  // G54, G55 (aperture prefixes) and the rest
    }
}

void GerberInterpreter::selectAperture(int32_t dcode) {
    const auto found = m_apertures.find(dcode);
    if (found == m_apertures.end()) {
        note(utils::kLogWarn, "aperture D" + std::to_string(dcode) + " is not defined; the previous one stays");
        return;
    }
    // A line drawn with the previous aperture ends here; a region's contour goes on.
    if (!m_region) flushContour();
    m_aperture = &found->second;
}

float GerberInterpreter::coordinate(std::string_view text, bool xAxis) const {
    float value;
    if (text.find('.') != std::string_view::npos) {
        value = float(decimal(text));  // a written decimal point needs no format
    } else {
        float factor = 1.0f;
        if (m_image.zeroOmission == 0) {
            for (int32_t i = 0; i < (xAxis ? m_image.xDecimalDigits : m_image.yDecimalDigits); ++i) factor /= 10;
        } else {
            for (int32_t i = 0; i < (xAxis ? m_image.xIntegerDigits : m_image.yIntegerDigits); ++i) factor *= 10;
            // Trailing zeros left out: the digits written are the leading ones.
            size_t digits = text.size() - ((!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0);
            for (size_t i = 0; i < std::min<size_t>(digits, 64); ++i) factor /= 10;
        }
        value = factor * float(wholeNumber(text));
    }
    return m_image.inchUnits ? value * 25.4f : value;
}

PointF2d GerberInterpreter::target(const Rs274dCodePara& w) const {
    // A coordinate left out stays where the current point is.
    const bool incremental = m_image.coordinateMode == 1;
    PointF2d to = m_current;
    if (w.hasX) to.x = double(coordinate(w.x, true)) + (incremental ? m_current.x : 0.0);
    if (w.hasY) to.y = double(coordinate(w.y, false)) + (incremental ? m_current.y : 0.0);
    return to;
}

// ---- drawing ----------------------------------------------------------------------------

void GerberInterpreter::draw(const Rs274dCodePara& w, PointF2d to) {
    const PointF2d from = m_current;
    m_current = to;
    const bool bare = drawsBare();
    // The swept outline is made for the aperture in force at its first draw (an AD may have
    // replaced the entry since it was selected).
    if (!bare) m_aperture->makeBody();
    if (m_motion == Motion::Linear) {
        if (bare) {
            bareLine(from, to);
        } else if (distance(from, to) < kMinDraw) {
            emit(PathsF2d{placed(m_aperture->body, to)}, false);  // a draw of no length is a dot
        } else {
            emit(PathsF2d{sweepStraight(m_aperture->body, from, to)}, false);
        }
        return;
    }
    const bool clockwise = m_motion == Motion::Clockwise;
    const double i = w.hasI ? double(coordinate(w.i, true)) : 0.0;
    const double j = w.hasJ ? double(coordinate(w.j, false)) : 0.0;
    PointF2d centre;
    if (!arcCentre(from, to, i, j, clockwise, centre)) {
        if (bare) bareLine(from, to);  // no arc fits: the contour still reaches the end
        return;
    }
    drawArc(from, to, centre, clockwise);
}

bool GerberInterpreter::arcCentre(PointF2d from, PointF2d to, double i, double j, bool clockwise,
                                  PointF2d& centre) const {
    if (m_quadrant == Quadrant::Single) return singleQuadrantCentre(from, to, i, j, clockwise, centre);
    centre = PointF2d(from.x + i, from.y + j);
    if (m_quadrant == Quadrant::Multi) return true;
    // Neither mode given: signed offsets that put the centre as far from both ends are taken
    // as they stand; otherwise the offsets are those of a single quadrant arc, as older
    // files, which leave the mode out, write them.
    const double r0 = distance(from, centre), r1 = distance(to, centre);
    if (std::fabs(r0 - r1) <= 0.01 * std::max(r0, r1) + 1e-3) return true;
    PointF2d single;
    if (singleQuadrantCentre(from, to, i, j, clockwise, single)) centre = single;
    return true;
}

bool GerberInterpreter::singleQuadrantCentre(PointF2d from, PointF2d to, double i, double j, bool clockwise,
                                             PointF2d& centre) const {
    // I and J are distances without sign; the centre is the one of the four candidates from
    // which the arc runs at most 90 degrees the given way and whose radius fits both ends best.
    if (distance(from, to) < kMinDraw) return false;
    bool found = false;
    double best = 0;
    for (int sx : {1, -1}) {
        for (int sy : {1, -1}) {
            const PointF2d c(from.x + sx * std::fabs(i), from.y + sy * std::fabs(j));
            const double a0 = degrees(from.y - c.y, from.x - c.x), a1 = degrees(to.y - c.y, to.x - c.x);
            const double sweep = std::fabs(GetSweepAngle(a0, a1, clockwise));
            if (sweep > 90.0 + 1e-3) continue;
            const double misfit = std::fabs(distance(c, from) - distance(c, to));
            if (!found || misfit < best) found = true, best = misfit, centre = c;
        }
    }
    return found;
}

void GerberInterpreter::drawArc(PointF2d from, PointF2d to, PointF2d centre, bool clockwise) {
    const double radius = distance(from, centre);
    if (!(radius <= kMaxArcRadius)) {
        note(utils::kLogWarn, "arc of a radius beyond 1 km skipped");
        if (drawsBare()) bareLine(from, to);
        return;
    }
    const double a0 = degrees(from.y - centre.y, from.x - centre.x);
    const double a1 = degrees(to.y - centre.y, to.x - centre.x);
    double sweep = std::fabs(GetSweepAngle(a0, a1, clockwise));
    if (m_quadrant == Quadrant::Single && distance(from, to) < kMinDraw) sweep = 0;
    const double signedSweep = clockwise ? -sweep : sweep;
    // Where the arc ends on its own circle; the end point may lie off it by rounding.
    const PointF2d end(centre.x + radius * std::cos(a1 / 180.0 * kPi), centre.y + radius * std::sin(a1 / 180.0 * kPi));
    if (drawsBare()) {
        startContour(from);
        if (m_contour.empty()) return;  // the ceiling left no room for its start
        const size_t before = m_contour.size();
        if (radius > 0 && sweep > 0) {
            CurveFlattener::arc(centre.x, centre.y, radius, radius, a0, signedSweep, kShapeFlattenTolerance, m_contour);
        }
        if (!m_budget.take(m_contour.size() - before)) m_contour.resize(before);
        if (distance(m_contour.back(), to) >= kMinDraw && m_budget.take(1)) m_contour.push_back(to);
        return;
    }
    const PathF2d& body = m_aperture->body;
    const double width = m_aperture->width;
    emit(PathsF2d{placed(body, from)}, false);
    if (radius > 0 && sweep > 0) emit(PathsF2d{sweepArc(centre, radius, a0, signedSweep, width)}, false);
    if (distance(end, to) >= kMinDraw) emit(PathsF2d{sweepStraight(body, end, to)}, false);
    emit(PathsF2d{placed(body, to)}, false);
}

void GerberInterpreter::startContour(PointF2d from) {
    // Outside a region a draw that does not go on from where the line ends begins a new one.
    if (!m_contour.empty() && !m_region && distance(m_contour.back(), from) >= kMinDraw) flushContour();
    if (!m_contour.empty() || !m_budget.take(1)) return;
    m_contour.push_back(from);
    m_contourInRegion = m_region;
    m_contourHairline = !m_region && m_aperture != nullptr && m_aperture->hairline();
}

void GerberInterpreter::bareLine(PointF2d from, PointF2d to) {
    startContour(from);
    if (m_contour.empty()) return;
    if (m_budget.take(1)) m_contour.push_back(to);
}

void GerberInterpreter::flash(PointF2d at) {
    if (m_aperture == nullptr) {
        note(utils::kLogWarn, "flash before any aperture was selected passed over");
        return;
    }
    if (m_aperture->hairline()) return;  // a point of no size
    emit(placed(m_aperture->flash, at), false);
}

void GerberInterpreter::flushContour() {
    if (m_contour.empty()) return;
    PathF2d contour = std::move(m_contour);
    m_contour = PathF2d();
    // A region is filled whether or not its contour returns exactly to its start; a bare
    // line outside a region is an area only when it closes; a hairline stays a line.
    if (contour.size() >= 3 && (m_contourInRegion || (!m_contourHairline && isClosed(contour)))) {
        // A contour that crosses or covers itself is filled even-odd: writers cut holes into
        // a region by running its contour round them.
        const geometry::PathOperation evenOdd(contour);
        emit(evenOdd.getResult(false), false);
    } else if (contour.size() >= 2) {
        emit(PathsF2d{std::move(contour)}, true);
    }
}

void GerberInterpreter::emit(PathsF2d paths, bool line) {
    if (paths.empty()) return;
    Object o{std::move(paths), m_clear, line};
    if (!m_repeatOpen) {
        emitObject(std::move(o));
        return;
    }
    size_t points = 0;
    for (const auto& p : o.paths) points += p.size();
    if (m_budget.take(points)) m_repeatObjects.push_back(std::move(o));
}

void GerberInterpreter::emitObject(Object o) {
    size_t points = 0;
    for (const auto& path : o.paths) {
        points += path.size();
        for (const auto& p : path) {
            if (!m_anyObject) {
                m_x0 = m_x1 = p.x, m_y0 = m_y1 = p.y;
                m_anyObject = true;
            }
            m_x0 = std::min(m_x0, p.x), m_x1 = std::max(m_x1, p.x);
            m_y0 = std::min(m_y0, p.y), m_y1 = std::max(m_y1, p.y);
        }
    }
    if (!m_budget.take(points)) return;
    if (o.line) {
        m_merge.addLine(std::move(o.paths[0]), o.clear);
    } else {
        m_merge.addArea(std::move(o.paths), o.clear);
    }
}

void GerberInterpreter::note(int level, const std::string& text) {
    if (m_noted.size() >= kMaxNotes || !m_noted.insert(text).second) return;
    utils::Logger(level, kModule).printf("%s", text.c_str());
}

// ---- result -----------------------------------------------------------------------------

SdkError GerberInterpreter::finish(PathsF2d& areas, PathsF2d& lines) {
    PathsF2d merged;
    if (SdkError e = m_merge.finish(merged, lines)) return e;
    if (m_image.imagePolarity == 1 && m_anyObject) {
        // A negative image: the area around everything placed is dark, the objects clear.
        // Clear lines cut no area: they leave nothing, closed or not.
        geometry::PathOperation negative(PathF2d{{m_x0, m_y0}, {m_x1, m_y0}, {m_x1, m_y1}, {m_x0, m_y1}});
        if (!merged.empty() && !negative.difference(merged)) return err::kOutOfRange;
        merged = negative.getResult(true);
        lines.clear();
    }
    if (m_image.mirrorA || m_image.mirrorB) {
        for (PathsF2d* set : {&merged, &lines}) {
            for (auto& path : *set) {
                for (auto& p : path) {
                    if (m_image.mirrorA) p.x = -p.x;
                    if (m_image.mirrorB) p.y = -p.y;
                }
                // One mirror turns the outlines' direction: outer ones stay counter-clockwise.
                if (m_image.mirrorA != m_image.mirrorB) std::reverse(path.begin(), path.end());
            }
        }
    }
    areas = std::move(merged);
    return 0;
}

SdkError GerberInterpreter::finish(PathsF2d& out) {
    PathsF2d lines;
    if (SdkError e = finish(out, lines)) return e;
    out.insert(out.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    return 0;
}
