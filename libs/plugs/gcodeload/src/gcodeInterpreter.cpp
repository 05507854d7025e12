// G-code interpretation: each block's words update the target, the arc centre and the
// modes in order; at the end of a block that moved, the move is drawn into the current path.
#include "gcodeload/gcodeInterpreter.h"

#include "shape/curveFlattener.h"
#include "shape/shapeEntity.h"
#include "utils/logger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include "utils/prefaultPages.h"

namespace {

constexpr const char* kModule = "gcodeload";
// Radians to degrees divide by pi taken in single precision, as the drawings this importer
// reads were laid out with.
constexpr double kPi = 3.1415927410125732;
constexpr double kInch = 25.4;
// An arc wider than this (mm) is no drawing but a broken file; it is skipped.
constexpr double kMaxArcRadius = 1e6;
// At most this many different notes per import; a program of nothing but distinct unknown
// words would otherwise grow the set with the file.
constexpr size_t kMaxNotes = 256;

// Long paths' pages are faulted in before their copy; short ones mostly reuse freed memory.
constexpr size_t kPrefaultFrom = 16 * 4096;

double degrees(double dy, double dx) { return std::atan2(dy, dx) / kPi * 180.0; }

// Word letters are ASCII letters (the parser reads no others).
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The centre of an arc from a to b of radius r (the form with R): for a positive radius the
// shorter arc, for a negative one the longer, turning clockwise or not; the centre lies on
// the right of the chord for a clockwise arc of positive radius. A radius shorter than half
// the chord gives the half circle over it. False when the ends are one point.
bool centreFromRadius(PointF2d a, PointF2d b, double r, bool clockwise, PointF2d& centre) {
    const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
    if (!(chord > 0)) return false;
    const double half = chord / 2;
    const double h = std::sqrt(std::max(0.0, r * r - half * half));
    // Unit normal on the left of the chord.
    const double nx = -dy / chord, ny = dx / chord;
    const double side = (clockwise == (r > 0)) ? -1.0 : 1.0;
    centre = PointF2d(a.x + dx / 2 + side * h * nx, a.y + dy / 2 + side * h * ny);
    return true;
}

// The keywords that make an o-word a subroutine, a loop or a condition.
bool controlKeyword(std::string_view word) {
    static const char* const kKeywords[] = {"sub", "endsub", "call", "return", "if", "elseif", "else", "endif",
                                            "while", "endwhile", "do", "repeat", "endrepeat", "break", "continue"};
    for (const char* k : kKeywords) {
        if (word.size() == std::strlen(k) &&
            std::equal(word.begin(), word.end(), k, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return true;
    }
    return false;
}

}  // namespace

bool GcodeInterpreter::computes(std::string_view line) {
    // Most lines hold none of these: one pass over the characters says so.
    if (std::none_of(line.begin(), line.end(), [](char c) { return c == '#' || c == '[' || c == 'o' || c == 'O'; }))
        return false;
    size_t p = 0;
    const auto skipBlanks = [&](size_t q) {
        while (q < line.size() && isBlank(line[q])) ++q;
        return q;
    };
    while (p < line.size()) {
        const char c = line[p];
        if (c == ';') return false;  // the rest is a comment
        if (c == '(' || c == '[') {
            // A comment, nested as the parser nests it.
            const char close = c == '(' ? ')' : ']';
            int depth = 0;
            do {
                if (line[p] == c) ++depth;
                if (line[p] == close) --depth;
                ++p;
            } while (p < line.size() && depth > 0);
            continue;
        }
        if (c == '#') return true;
        if (isLetter(c)) {
            const size_t next = skipBlanks(p + 1);
            if (next < line.size() && line[next] == '[') return true;  // a value computed in brackets
            if (upper(c) == 'O') {
                if (next < line.size() && line[next] == '<') return true;  // a named subroutine
                size_t q = next;
                while (q < line.size() && std::isdigit(static_cast<unsigned char>(line[q]))) ++q;
                if (q > next) {
                    const size_t word = skipBlanks(q);
                    size_t end = word;
                    while (end < line.size() && isLetter(line[end])) ++end;
                    if (controlKeyword(line.substr(word, end - word))) return true;
                }
            }
        }
        ++p;
    }
    return false;
}

SdkError GcodeInterpreter::run(std::string_view program) {
    if (SdkError e = runLines(program)) return e;
    finish();
    return 0;
}

void GcodeInterpreter::finish() { closePath(); }

SdkError GcodeInterpreter::runLines(std::string_view program) {
    size_t start = 0;
    while (start < program.size()) {
        const size_t lineNumber = ++m_lineNumber;
        size_t length = 0;
        // Most lines are words and numbers only: they skip the block the parser builds, and
        // hold nothing that computes (no "#", no "[", no o-word keyword: those fail the read).
        const bool isPlain = gpr::parse_plain_line(program.substr(start), m_plain, &length);
        const std::string_view line = program.substr(start, length);
        start += length + 1;
        if (line.empty()) continue;
        if (isPlain) {
            beginBlock();
            for (const gpr::plain_word& w : m_plain) {
                if (SdkError e = word(w.letter, w.value)) return e;
            }
            if (SdkError e = endBlock()) return e;
            continue;
        }
        if (computes(line)) {
            utils::Logger(utils::kLogError, kModule)
                .printf("line %zu: parameters (#), expressions ([...]) and o-words are not supported", lineNumber);
            return err::kNotSupportedContent;
        }
        try {
            gpr::parse_line(line, m_tokens, m_block);
        } catch (const gpr::parse_error& e) {
            utils::Logger(utils::kLogError, kModule).printf("line %zu: %s", lineNumber, e.what());
            return err::kParserFailed;
        }
        beginBlock();
        for (const gpr::chunk& c : m_block) {
            if (c.tp() != gpr::CHUNK_TYPE_WORD_ADDRESS) {
                otherChunk(c.tp());
            } else if (SdkError e = word(c.get_word(), c.get_address())) {
                return e;
            }
        }
        if (SdkError e = endBlock()) return e;
    }
    return 0;
}

void GcodeInterpreter::beginBlock() {
    m_moved = m_centreGiven = m_radiusGiven = false;
}

void GcodeInterpreter::otherChunk(gpr::chunk_type type) {
    switch (type) {
    case gpr::CHUNK_TYPE_PERCENT: noteToOutput("not supportd PERCENT"); break;
    case gpr::CHUNK_TYPE_WORD: noteToOutput("not supportd CHUNK_TYPE_WORD"); break;
    default: break;  // comments
    }
}

SdkError GcodeInterpreter::word(char written, const gpr::address& value) {
    // Letters mean the same in either case.
    const char letter = upper(written);
    switch (letter) {
    case 'G': {
        const int number = value.int_value();
        if (number >= 0 && number <= 3) {
            motionWord(number);
        } else {
            otherGWord(number);
        }
        break;
    }
    case 'X': m_target.x = m_absolute ? scaled(value) : m_target.x + scaled(value), m_moved = true; break;
    case 'Y': m_target.y = m_absolute ? scaled(value) : m_target.y + scaled(value), m_moved = true; break;
    case 'Z':
        m_targetZ = m_absolute ? scaled(value) : m_targetZ + scaled(value);
        // Only an arc in a plane with Z moves in the drawing.
        if (m_plane != Plane::XY && m_motion != Motion::Line) m_moved = true;
        noteToOutput("not supportd FMSONXYZ");
        break;
    case 'I': m_arcCentre.x = m_arcStart.x + scaled(value), m_centreGiven = true; break;
    case 'J': m_arcCentre.y = m_arcStart.y + scaled(value), m_centreGiven = true; break;
    case 'K': m_arcCentreZ = m_arcStartZ + scaled(value), m_centreGiven = true; break;
    case 'R': m_radius = scaled(value), m_radiusGiven = true; break;
    case 'T': {
        const int32_t tool = value.int_value();
        if (m_tools.find(tool) == m_tools.end() && m_tools.size() >= kMaxTools) return err::kTooManyItems;
        closePath();
        m_paths = &m_tools[tool];
        break;
    }
    case 'E': case 'F': case 'M': case 'N': case 'O': case 'S':
        noteToOutput("not supportd FMSONXYZ");
        break;
    default:
        noteToLog(std::string("command ") + letter + " is not supportted");
        break;
    }
    return 0;
}

SdkError GcodeInterpreter::endBlock() {
    // An arc may be given by its centre alone: I and J without an end draw a full circle.
    if (m_moved || (m_centreGiven && m_motion != Motion::Line)) commitMove();
    m_arcStart = m_target;
    m_arcStartZ = m_targetZ;
    return m_budget.exhausted() ? err::kTooManyItems : 0;
}

void GcodeInterpreter::motionWord(int number) {
    switch (number) {
    case 0:
        m_motion = Motion::Line;
        closePath();  // a rapid move draws nothing; the next drawing move begins a new path
        break;
    case 1:
        m_motion = Motion::Line;
        openPath();
        break;
    default:
        m_motion = number == 2 ? Motion::Clockwise : Motion::CounterClockwise;
        m_arcStart = m_target;
        openPath();
        break;
    }
}

void GcodeInterpreter::otherGWord(int number) {
    switch (number) {
    case 20: m_unitScale = kInch; break;
    case 21: m_unitScale = 1.0; break;
    case 90: m_absolute = true; break;
    case 91: m_absolute = false; break;
    case 17: m_plane = Plane::XY; break;
    case 18: m_plane = Plane::ZX; break;
    case 19: m_plane = Plane::YZ; break;
    case 28: noteToLog("command G28(return start pos) is not supportted"); break;
    case 52: noteToLog("command G52(set coordinate system offset) is not supportted"); break;
    case 92: noteToLog("command G92(set coordinate system origin) is not supportted"); break;
    default:
        if (number >= 53 && number <= 59) {
            noteToLog("command G53-G59.3(select coordinate system) is not supportted");
        } else {
            noteToLog("command G" + std::to_string(number) + " is not supportted");
        }
        break;
    }
}

void GcodeInterpreter::openPath() {
    if (m_pathOpen || !m_budget.take(1)) return;
    m_open.clear();
    m_open.push_back(m_target);
    m_openOwner = m_paths;
    m_pathOpen = true;
}

void GcodeInterpreter::closePath() {
    if (!m_pathOpen) return;
    PathF2d path;
    path.reserve(m_open.size());
    utils::prefaultPages(path.data(), path.data() + m_open.size(), kPrefaultFrom);
    path.assign(m_open.begin(), m_open.end());
    m_openOwner->push_back(std::move(path));
    m_open.clear();
    m_pathOpen = false;
}

void GcodeInterpreter::commitMove() {
    if (!m_pathOpen) return;
    PathF2d& path = m_open;
    if (m_motion != Motion::Line) {
        if (m_plane == Plane::XY) {
            appendArc(path);
        } else {
            appendProjectedArc(path);
        }
    } else if ((path.empty() || path.back() != m_target) && m_budget.take(1)) {
        path.push_back(m_target);
    }
}

bool GcodeInterpreter::flattenArc(PointF2d start, PointF2d end, PointF2d centre, PathF2d& out) {
    const bool clockwise = m_motion == Motion::Clockwise;
    if (m_radiusGiven && !centreFromRadius(start, end, m_radius, clockwise, centre)) {
        noteToLog("arc given by R that ends where it starts skipped");
        return false;
    }
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    if (!(radius <= kMaxArcRadius)) {
        noteToLog("arc of a radius beyond 1 km skipped");
        return false;
    }
    const double a0 = degrees(start.y - centre.y, start.x - centre.x);
    const double a1 = degrees(end.y - centre.y, end.x - centre.x);
    const double sweep = std::fabs(GetSweepAngle(a0, a1, clockwise));
    // The points of the shape library's arc shape (a circle shape's outline, flattened to its
    // tolerance), without making a shape for every arc. The first point is the arc's start,
    // left out when the path already ends there.
    CurveFlattener::arc(centre.x, centre.y, radius, radius, a0, clockwise ? -sweep : sweep, kShapeFlattenTolerance, out);
    return true;
}

void GcodeInterpreter::appendArc(PathF2d& path) {
    const size_t before = path.size();
    if (flattenArc(m_arcStart, m_target, m_arcCentre, path) && !m_budget.take(path.size() - before)) {
        path.resize(before);
    }
}

void GcodeInterpreter::appendProjectedArc(PathF2d& path) {
    // The arc in its own plane (u, v): ZX is (Z, X) and YZ is (Y, Z), each turning as seen
    // from the third axis. The third axis (Y for ZX, X for YZ) moves along it evenly (a
    // helix); seen from above, the arc is its X or Y running back and forth.
    const bool zx = m_plane == Plane::ZX;
    const PointF2d start = zx ? PointF2d(m_arcStartZ, m_arcStart.x) : PointF2d(m_arcStart.y, m_arcStartZ);
    const PointF2d end = zx ? PointF2d(m_targetZ, m_target.x) : PointF2d(m_target.y, m_targetZ);
    const PointF2d centre = zx ? PointF2d(m_arcCentreZ, m_arcCentre.x) : PointF2d(m_arcCentre.y, m_arcCentreZ);
    PathF2d arc;
    if (!flattenArc(start, end, centre, arc)) return;
    if (arc.empty()) return;
    const PointF2d from = m_arcStart, to = m_target;
    const bool helix = zx ? from.y != to.y : from.x != to.x;
    PathF2d projected;
    projected.reserve(arc.size());
    for (size_t i = 0; i < arc.size(); ++i) {
        const double t = arc.size() > 1 ? double(i) / double(arc.size() - 1) : 1.0;
        const double along = zx ? from.y + (to.y - from.y) * t : from.x + (to.x - from.x) * t;
        PointF2d p = zx ? PointF2d(arc[i].y, along) : PointF2d(along, arc[i].x);
        if (i == 0) p = from;
        if (i + 1 == arc.size()) p = to;
        // Without a helix the projection is a line: only the points where it turns back stay.
        if (!helix && projected.size() >= 2) {
            const PointF2d& a = projected[projected.size() - 2];
            PointF2d& b = projected.back();
            const double before = zx ? b.x - a.x : b.y - a.y, after = zx ? p.x - b.x : p.y - b.y;
            if ((before > 0 && after >= 0) || (before < 0 && after <= 0)) {
                b = p;
                continue;
            }
        }
        if (projected.empty() || projected.back() != p) projected.push_back(p);
    }
    const size_t before = path.size();
    for (const PointF2d& p : projected) {
        if (path.empty() || path.back() != p) path.push_back(p);
    }
    if (!m_budget.take(path.size() - before)) path.resize(before);
}

void GcodeInterpreter::noteToOutput(const std::string& text) {
    if (m_noted.size() >= kMaxNotes || !m_noted.insert(text).second) return;
    std::cout << text << std::endl;
}

void GcodeInterpreter::noteToLog(const std::string& text) {
    if (m_noted.size() >= kMaxNotes || !m_noted.insert(text).second) return;
    utils::Logger(utils::kLogWarn, kModule).write(text);
}
