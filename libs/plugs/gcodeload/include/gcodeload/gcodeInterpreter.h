// The subset of G-code the importer draws: straight moves (G0, G1), arcs (G2 clockwise, G3
// counter-clockwise) about a centre given by I, J and K or through the radius R, absolute and
// relative coordinates (G90, G91), inches and millimetres (G20, G21), the arc planes (G17 XY,
// G18 ZX, G19 YZ) and tools (T). Letters are read in either case. Every move is committed at
// the end of its block, so modal lines (X and Y without a G word) draw in the current motion
// mode. What is drawn is the tool path seen from above: an arc in the ZX or YZ plane gives
// its projection on XY. One path set per tool number; coordinates in millimetres. Arcs are
// flattened by the shape library's curve flattener to its tolerance.
//
// Programs that compute (numbered or named parameters "#", expressions in brackets after a
// letter, o-word subroutines, loops and conditions) are refused whole: what they draw depends
// on values this importer does not evaluate.
#pragma once

#include "gcodeload/parser.h"
#include "param/shapePath.h"
#include "shape/importSupport.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
    // refuses, kNotSupportedContent for a line with parameters, expressions or o-words (both
    // logged with the line's number), kTooManyItems past the point ceiling.
    SdkError run(std::string_view program);
    // The same in pieces, for a reader that does not hold the whole text: runLines for each
    // piece in order (every piece but the last ending with a line feed), then finish. Lines
    // are numbered across the pieces.
    SdkError runLines(std::string_view lines);
    void finish();
    // The paths drawn so far by tool number (tool 0 always listed).
    std::map<int32_t, PathsF2d>& tools() { return m_tools; }

    // Whether a line uses what the importer cannot evaluate: a parameter ("#"), an expression
    // (a letter followed by "["), or an o-word with a name or a control keyword. Comments are
    // passed over; "[" that opens a token of its own stays a comment, as the parser reads it.
    static bool computes(std::string_view line);

private:
    enum class Motion { Line, Clockwise, CounterClockwise };
    enum class Plane { XY, ZX, YZ };

    // A block is interpreted word by word, in the order written: beginBlock, then word for
    // each word with a number (letter in the case written) and otherChunk for any other chunk,
    // then endBlock, which draws the block's move.
    void beginBlock();
    SdkError word(char letter, const gpr::address& value);
    void otherChunk(gpr::chunk_type type);
    SdkError endBlock();
    void motionWord(int number);
    void otherGWord(int number);
    void commitMove();
    // The arc from start to end about centre (or through the block's R) in its own plane,
    // flattened onto out; false, with a note, for an arc that cannot be drawn.
    bool flattenArc(PointF2d start, PointF2d end, PointF2d centre, PathF2d& out);
    void appendArc(PathF2d& path);
    void appendProjectedArc(PathF2d& path);
    void openPath();
    void closePath();
    double scaled(const gpr::address& value) const { return value.double_value() * m_unitScale; }
    // Writes a note once per import: a program repeats the same unsupported word on every line.
    void noteToOutput(const std::string& text);
    void noteToLog(const std::string& text);

    PointF2d m_target;     // where the current move goes
    PointF2d m_arcStart;   // where the pending arc begins
    PointF2d m_arcCentre;  // kept from one arc to the next until I or J changes it
    // Z is followed only for arcs in the ZX and YZ planes; nothing is drawn along it.
    double m_targetZ = 0, m_arcStartZ = 0, m_arcCentreZ = 0;
    double m_radius = 0;         // R of the current block
    bool m_radiusGiven = false;  // R applies to its own block only
    size_t m_lineNumber = 0;     // of the last line read
    bool m_moved = false;        // the current block moves the tool
    bool m_centreGiven = false;  // the current block gives I, J or K
    Plane m_plane = Plane::XY;
    Motion m_motion = Motion::Line;
    bool m_absolute = true;
    double m_unitScale = 1.0;  // 25.4 after G20
    std::map<int32_t, PathsF2d> m_tools{{0, PathsF2d()}};
    PathsF2d* m_paths = &m_tools[0];  // the current tool's paths (map entries stay in place)
    // The path that receives points, built in one buffer that keeps its size from path to
    // path and handed to its tool, at its exact size, when it ends (its pages faulted in at
    // once: fresh pages are most of what a long path costs).
    PathF2d m_open;
    PathsF2d* m_openOwner = nullptr;
    bool m_pathOpen = false;
    importer::PointBudget m_budget;
    // Kept from piece to piece: each line reuses their storage.
    std::vector<std::string_view> m_tokens;
    std::vector<gpr::plain_word> m_plain;
    gpr::block m_block;
    std::set<std::string> m_noted;
};
