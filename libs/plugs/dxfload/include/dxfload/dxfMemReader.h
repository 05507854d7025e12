// The in-memory DXF reader: dxflib's own group reader (DL_Dxf::in over a stream) fed from a
// buffer that stays where it is (the mapped file, or its text converted to UTF-8). The
// stream hands dxflib runs of lines straight from the buffer and guards the read on the way:
// - a line of kMaxLineBytes or more is cut there (dxflib's line reader would otherwise stop
//   reading for good and never reach the end);
// - a count that makes dxflib allocate (LWPOLYLINE vertices, SPLINE knots, control and fit
//   points, LEADER vertices) is lowered to what the rest of the buffer can hold, and a count
//   beyond the point budget ends the read;
// - a LWPOLYLINE bulge before the first vertex after a vertex count, which dxflib would store
//   in front of its vertex array, reaches it under a code it ignores;
// - where the process's C++ locale reads numbers with another decimal point than ".", real
//   values are handed over in a form that every locale reads alike (digits and an exponent);
// - the read ends early once the owner reports a failure: dxflib reports an object when the
//   pair that starts the next one is read, and no line after that pair reaches it.
#pragma once

#include "shape/importSupport.h"
#include "utils/sdkError.h"

#include <cstdint>
#include <streambuf>
#include <string>

class DL_Dxf;
class DL_CreationInterface;

// The in-memory file: the bytes (not owned, never written) and the reading position.
struct MYFILE {
    const uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t pos = 0;  // the next byte to read
};

// What the reader stands guard over.
struct DxfReadGuard {
    // Points the rest of the import may still make; counts beyond it end the read.
    const importer::PointBudget* points = nullptr;
    // Non-zero once the import has failed: the read ends at the next line.
    const SdkError* failure = nullptr;
};

// The stream's buffer: the file's lines, in runs that end where a line must be looked at
// when dxflib asks for it, mostly without copying them.
class DxfLineBuf : public std::streambuf {
public:
    // Longest line dxflib reads whole (it reads lines into 1024 bytes with their end).
    static constexpr size_t kMaxLineBytes = 1022;
    // Fewest bytes one counted item takes in a file ("10\n0\n").
    static constexpr size_t kMinItemBytes = 5;
    // A group code dxflib passes over (it reads codes below 1100).
    static constexpr int kIgnoredCode = 1100;

    DxfLineBuf(MYFILE& file, const DxfReadGuard& guard, bool localeProofReals);

    // Whether a count in the file asked for more points than the budget had left.
    bool budgetRefused() const { return m_budgetRefused; }

protected:
    int_type underflow() override;

private:
    enum class Object { Other, LwPolyline, Spline, Leader };

    // Presents the next run of lines (or a rewritten line); false at the end of the read.
    bool nextLine();
    // Follows the line of the file at begin, sets end after it (after its line feed where it
    // has one) and the reading position there: true when dxflib must see m_scratch in its place.
    bool takeLine(const char* begin, const char* dataEnd, const char*& end);
    // Whether the value line next is a count that makes dxflib allocate.
    bool isCount() const;
    // The code line just read as dxflib should see it: true when it was rewritten into
    // m_scratch (m_code then holds the code given instead).
    bool guardCode();
    // The value line [begin, end): true when it was rewritten into m_scratch.
    bool rewriteValue(const char* begin, const char* end);
    void present(const char* begin, const char* end);

    MYFILE& m_file;
    DxfReadGuard m_guard;
    bool m_localeProofReals;
    bool m_preambleDone = false;
    bool m_valueNext = false;  // the next line is the value of the pair whose code is m_code
    int m_code = 0;
    Object m_object = Object::Other;
    bool m_beforeFirstVertex = false;  // dxflib's LWPOLYLINE vertex index is -1
    bool m_budgetRefused = false;
    std::string m_scratch;
    bool m_scratchPending = false;  // m_scratch follows the run presented last
};

// Reads the whole buffer into creationInterface through dxflib's reader; always true (the
// read ends at the end of the buffer, or early as DxfLineBuf says). budgetRefused tells
// whether a count in the file passed the point budget. Exceptions of dxflib (it throws on a
// few malformed values) are left to the caller.
bool dxfReadMemory(DL_Dxf& dxf, MYFILE& file, DL_CreationInterface* creationInterface, const DxfReadGuard& guard,
                   bool& budgetRefused);

// Whether real numbers must be rewritten for dxflib: its reader parses them with the
// process's global C++ locale, which need not use "." as the decimal point.
bool dxfLocaleNeedsRewrite();

// A real number of a DXF value line (dxflib's reading: "," counts as ".", the longest number
// at the start after blanks, 0 without one) as digits with an exponent ("-25e-2"), which
// every locale reads alike.
std::string dxfLocaleProofReal(const char* begin, const char* end);
