// G-code interpretation: each block's words update the target, the arc centre and the
// modes in order; at the end of a block that moved, the move is drawn into the current path.
#include "gcodeload/gcodeInterpreter.h"

#include "shape/curveFlattener.h"
#include "shape/shapeEntity.h"
#include "utils/logger.h"

#include <cmath>
#include <iostream>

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

double degrees(double dy, double dx) { return std::atan2(dy, dx) / kPi * 180.0; }

}  // namespace

SdkError GcodeInterpreter::run(std::string_view program) {
    std::vector<std::string_view> tokens;
    gpr::block b;
    size_t lineNumber = 0, start = 0;
    while (start < program.size()) {
        size_t end = program.find('\n', start);
        if (end == std::string_view::npos) end = program.size();
        ++lineNumber;
        if (end > start) {
            try {
                gpr::parse_line(program.substr(start, end - start), tokens, b);
            } catch (const gpr::parse_error& e) {
                utils::Logger(utils::kLogError, kModule).printf("line %zu: %s", lineNumber, e.what());
                return err::kParserFailed;
            }
            if (SdkError e = interpretBlock(b)) return e;
        }
        start = end + 1;
    }
    closePath();
    return 0;
}

SdkError GcodeInterpreter::interpretBlock(const gpr::block& b) {
    bool moved = false, centreGiven = false;
    for (const gpr::chunk& c : b) {
        switch (c.tp()) {
        case gpr::CHUNK_TYPE_COMMENT: continue;
        case gpr::CHUNK_TYPE_PERCENT: noteToOutput("not supportd PERCENT"); continue;
        case gpr::CHUNK_TYPE_WORD: noteToOutput("not supportd CHUNK_TYPE_WORD"); continue;
        case gpr::CHUNK_TYPE_WORD_ADDRESS: break;
        }
        switch (c.get_word()) {
        case 'G': {
            const int number = c.get_address().int_value();
            if (number >= 0 && number <= 3) {
                motionWord(number);
            } else {
                otherGWord(number);
            }
            break;
        }
        case 'X': m_target.x = m_absolute ? scaled(c) : m_target.x + scaled(c), moved = true; break;
        case 'Y': m_target.y = m_absolute ? scaled(c) : m_target.y + scaled(c), moved = true; break;
        case 'I': m_arcCentre.x = m_arcStart.x + scaled(c), centreGiven = true; break;
        case 'J': m_arcCentre.y = m_arcStart.y + scaled(c), centreGiven = true; break;
        case 'T': {
            const int32_t tool = c.get_address().int_value();
            if (m_tools.find(tool) == m_tools.end() && m_tools.size() >= kMaxTools) return err::kTooManyItems;
            closePath();
            m_paths = &m_tools[tool];
            break;
        }
        case 'E': case 'F': case 'M': case 'N': case 'O': case 'S': case 'Z':
            noteToOutput("not supportd FMSONXYZ");
            break;
        default:
            noteToLog(std::string("command ") + c.get_word() + " is not supportted");
            break;
        }
    }
    // An arc may be given by its centre alone: I and J without an end draw a full circle.
    if (moved || (centreGiven && m_motion != Motion::Line)) commitMove();
    m_arcStart = m_target;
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
    case 18: noteToLog("command G18(select x-z Coordinate plane) is not supportted"); break;
    case 19: noteToLog("command G19(select y-z Coordinate plane) is not supportted"); break;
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
    m_openOwner->emplace_back(m_open.begin(), m_open.end());
    m_open.clear();
    m_pathOpen = false;
}

void GcodeInterpreter::commitMove() {
    if (!m_pathOpen) return;
    PathF2d& path = m_open;
    if (m_motion != Motion::Line) {
        appendArc(path);
    } else if ((path.empty() || path.back() != m_target) && m_budget.take(1)) {
        path.push_back(m_target);
    }
}

void GcodeInterpreter::appendArc(PathF2d& path) {
    const bool clockwise = m_motion == Motion::Clockwise;
    const double radius = std::hypot(m_arcStart.x - m_arcCentre.x, m_arcStart.y - m_arcCentre.y);
    if (!(radius <= kMaxArcRadius)) {
        noteToLog("arc of a radius beyond 1 km skipped");
        return;
    }
    const double a0 = degrees(m_arcStart.y - m_arcCentre.y, m_arcStart.x - m_arcCentre.x);
    const double a1 = degrees(m_target.y - m_arcCentre.y, m_target.x - m_arcCentre.x);
    const double sweep = std::fabs(GetSweepAngle(a0, a1, clockwise));
    // The points of the shape library's arc shape (a circle shape's outline, flattened to its
    // tolerance), without making a shape for every arc. The first point is the arc's start,
    // left out when the path already ends there.
    const size_t before = path.size();
    CurveFlattener::arc(m_arcCentre.x, m_arcCentre.y, radius, radius, a0, clockwise ? -sweep : sweep,
                        kShapeFlattenTolerance, path);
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
