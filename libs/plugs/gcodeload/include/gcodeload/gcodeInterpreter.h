// The subset of G-code the importer draws: straight moves (G0, G1), arcs about a centre given
// by I and J (G2 clockwise, G3 counter-clockwise), absolute and relative coordinates (G90,
// G91), inches and millimetres (G20, G21) and tools (T). Every move is committed at the end
// of its block, so modal lines (X and Y without a G word) draw in the current motion mode.
// One path set per tool number; coordinates in millimetres. Arcs are flattened by the shape
// library's curve flattener to its tolerance.
#pragma once

#include "gcodeload/parser.h"
#include "param/shapePath.h"
#include "shape/importSupport.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

class GcodeInterpreter {
public:
    // Most points one program may make: beyond it the import is refused (a few bytes of arc
    // words can ask for thousands of points).
    static constexpr size_t kMaxPoints = size_t(1) << 24;
    // Most distinct tools one program may select (pen ids keep 8 bits in the end).
    static constexpr size_t kMaxTools = 65536;

    explicit GcodeInterpreter(size_t maxPoints = kMaxPoints) : m_budget(maxPoints) {}
    GcodeInterpreter(const GcodeInterpreter&) = delete;
    GcodeInterpreter& operator=(const GcodeInterpreter&) = delete;

    // Interprets a whole program text line by line: 0, kParserFailed for a line the parser
    // refuses (logged with its number), kTooManyItems past the point ceiling.
    SdkError run(std::string_view program);
    // The paths drawn so far by tool number (tool 0 always listed).
    std::map<int32_t, PathsF2d>& tools() { return m_tools; }

private:
    enum class Motion { Line, Clockwise, CounterClockwise };

    SdkError interpretBlock(const gpr::block& b);
    void motionWord(int number);
    void otherGWord(int number);
    void commitMove();
    void appendArc(PathF2d& path);
    void openPath();
    void closePath();
    double scaled(const gpr::chunk& c) const { return c.get_address().double_value() * m_unitScale; }
    // Writes a note once per import: a program repeats the same unsupported word on every line.
    void noteToOutput(const std::string& text);
    void noteToLog(const std::string& text);

    PointF2d m_target;     // where the current move goes
    PointF2d m_arcStart;   // where the pending arc begins
    PointF2d m_arcCentre;  // kept from one arc to the next until I or J changes it
    Motion m_motion = Motion::Line;
    bool m_absolute = true;
    double m_unitScale = 1.0;  // 25.4 after G20
    std::map<int32_t, PathsF2d> m_tools{{0, PathsF2d()}};
    PathsF2d* m_paths = &m_tools[0];  // the current tool's paths (map entries stay in place)
    // The path that receives points, built in one buffer that keeps its size from path to
    // path and handed to its tool, at its exact size, when it ends.
    PathF2d m_open;
    PathsF2d* m_openOwner = nullptr;
    bool m_pathOpen = false;
    importer::PointBudget m_budget;
    std::set<std::string> m_noted;
};
