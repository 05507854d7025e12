// Point types and the two correction blocks of a correction file. The galvo record of the parameter
// library holds twins of the two blocks, copied field by field by name; their layouts are pinned here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vrexcal {

// One point, millimetres or galvo units as the operation says.
struct tagTamselPointF {
    float x = 0.0f;
    float y = 0.0f;
};

// One calibration point: where it was commanded to (mm, field centre, y up) and where it was measured.
struct tagCalData {
    float xSet = 0.0f;
    float ySet = 0.0f;
    float xReal = 0.0f;
    float yReal = 0.0f;
};

// One square grid table, points row-major from the top-left.
struct tagStack {
    int32_t nSize = 0;
    int32_t bEnable = 0;
    std::vector<tagCalData> points;
};

// The correction terms of a file: its own axis flags, the 3 x 3 points and the nine-point fit results.
// From cal3 through s the block is also the 600-byte section of the binary correction file.
struct tagCorTerms {
    int32_t fileXYFlip = 0;
    int32_t fileXInvert = 0;
    int32_t fileYInvert = 0;
    tagCalData cal3[9] = {};
    double coefX[5] = {0.0, 0.0, 1.0, 0.0, 0.0};
    double coefY[5] = {0.0, 0.0, 1.0, 0.0, 0.0};
    double axisXL = 50.0;
    double axisXR = 50.0;
    double axisYT = 50.0;
    double axisYB = 50.0;
    double oX = 0.0;
    double oY = 0.0;
    double sXL = 1.0;
    double sXR = 1.0;
    double sX = 1.0;
    double sYT = 1.0;
    double sYB = 1.0;
    double sY = 1.0;
    double tXL = 0.0;
    double tXR = 0.0;
    double tYT = 0.0;
    double tYB = 0.0;
    double pLX = 0.0;
    double pLY = 0.0;
    double y2xAngle = 1.5707963267948966;
    double k[20] = {};
    double s[8] = {};
};

// Entries of each equal-scale table.
constexpr int kLineTableSize = 100;

// The file equal-scale tables: count and six tables of nominal, measured and ratio values.
struct tagCorTables {
    int32_t bLineScaleCor = 0;
    int32_t lineCount = 21;
    double lineSetX[kLineTableSize] = {};
    double lineSetY[kLineTableSize] = {};
    double lineActualX[kLineTableSize] = {};
    double lineActualY[kLineTableSize] = {};
    double lineRatioX[kLineTableSize] = {};
    double lineRatioY[kLineTableSize] = {};
};

static_assert(sizeof(tagCalData) == 16, "a calibration point is four float32");
static_assert(std::is_standard_layout_v<tagCorTerms> && std::is_trivially_copyable_v<tagCorTerms>,
              "the terms block is plain data");
static_assert(std::is_standard_layout_v<tagCorTables> && std::is_trivially_copyable_v<tagCorTables>,
              "the tables block is plain data");
static_assert(sizeof(tagCorTerms) == 616, "terms block layout");
static_assert(offsetof(tagCorTerms, cal3) == 12, "terms block layout");
// cal3 ends at 156; the doubles start at the next 8-byte boundary.
static_assert(offsetof(tagCorTerms, coefX) == 160, "terms block layout");
static_assert(offsetof(tagCorTerms, coefY) == 200, "terms block layout");
static_assert(offsetof(tagCorTerms, axisXL) == 240, "terms block layout");
static_assert(offsetof(tagCorTerms, oX) == 272, "terms block layout");
static_assert(offsetof(tagCorTerms, sXL) == 288, "terms block layout");
static_assert(offsetof(tagCorTerms, tXL) == 336, "terms block layout");
static_assert(offsetof(tagCorTerms, pLX) == 368, "terms block layout");
static_assert(offsetof(tagCorTerms, y2xAngle) == 384, "terms block layout");
static_assert(offsetof(tagCorTerms, k) == 392, "terms block layout");
static_assert(offsetof(tagCorTerms, s) == 552, "terms block layout");
static_assert(sizeof(tagCorTables) == 4808, "tables block layout");
static_assert(offsetof(tagCorTables, lineCount) == 4, "tables block layout");
static_assert(offsetof(tagCorTables, lineSetX) == 8, "tables block layout");
static_assert(offsetof(tagCorTables, lineActualX) == 1608, "tables block layout");
static_assert(offsetof(tagCorTables, lineRatioY) == 4008, "tables block layout");

}  // namespace vrexcal
