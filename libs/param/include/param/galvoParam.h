// Galvo scan-head configuration: field size, resolution and the values derived from it,
// field offset and rotation, axis flips, the manual and equal-scale corrections, and the
// data of a loaded correction file.
#pragma once

#include "param/paramPoint.h"
#include "param/seriObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Manual (box) distortion correction.
struct GalvoBox {
    double bucketX = 1.0;  // barrel distortion
    double bucketY = 1.0;
    double prrlX = 1.0;  // parallelogram
    double prrlY = 1.0;
    double trapeX = 1.0;  // trapezoid
    double trapeY = 1.0;
    double scaleX = 100.0;  // percent
    double scaleY = 100.0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const GalvoBox& o) const;
    bool operator!=(const GalvoBox& o) const { return !(*this == o); }
};

// Equal-scale correction. equiCorNum is kept as stored, whatever the list lengths.
struct GalvoEquiScale {
    bool bEquiScaleCor = false;
    int32_t equiCorNum = 9;
    std::vector<double> setValX;
    std::vector<double> actualValX;
    std::vector<double> setValY;
    std::vector<double> actualValY;
    std::vector<double> fsrX;
    std::vector<double> fsrY;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
    bool operator==(const GalvoEquiScale& o) const;
    bool operator!=(const GalvoEquiScale& o) const { return !(*this == o); }
};

// ---- correction-file data -----------------------------------------------------------
// The blocks below have twins in the field calibration's lens record, copied field by field
// by name; their layouts are pinned by the static_asserts after them all the same.

// One calibration point: commanded position, then the position measured on the part.
struct CalData {
    float xSet = 0.f;
    float ySet = 0.f;
    float xReal = 0.f;
    float yReal = 0.f;

    bool operator==(const CalData& o) const {
        return xSet == o.xSet && ySet == o.ySet && xReal == o.xReal && yReal == o.yReal;
    }
    bool operator!=(const CalData& o) const { return !(*this == o); }
};

// One grid table of nSize x nSize points, row-major from the top-left.
struct StackData {
    int32_t nSize = 0;
    int32_t bEnable = 0;
    std::vector<CalData> points;

    bool operator==(const StackData& o) const {
        return nSize == o.nSize && bEnable == o.bEnable && points == o.points;
    }
    bool operator!=(const StackData& o) const { return !(*this == o); }
};

constexpr size_t kCorCalPoints = 9;
constexpr size_t kCorCoefs = 5;
constexpr size_t kCorFitTerms = 20;
constexpr size_t kCorExtraTerms = 8;
constexpr size_t kCorLineEntries = 100;

// The correction file's flags, nine-point data and fit results.
struct GalvoCorTerms {
    int32_t fileXYFlip = 0;
    int32_t fileXInvert = 0;
    int32_t fileYInvert = 0;
    CalData cal3[kCorCalPoints];  // 3 x 3, row-major from the top-left
    double coefX[kCorCoefs] = {0.0, 0.0, 1.0, 0.0, 0.0};
    double coefY[kCorCoefs] = {0.0, 0.0, 1.0, 0.0, 0.0};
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
    double y2xAngle = 1.5707963267948966;  // pi/2, radians
    double k[kCorFitTerms] = {};
    double s[kCorExtraTerms] = {};

    bool operator==(const GalvoCorTerms& o) const;
    bool operator!=(const GalvoCorTerms& o) const { return !(*this == o); }
};

// The correction file's equal-scale line tables.
struct GalvoCorTables {
    int32_t bLineScaleCor = 0;
    int32_t lineCount = 21;
    double lineSetX[kCorLineEntries] = {};
    double lineSetY[kCorLineEntries] = {};
    double lineActualX[kCorLineEntries] = {};
    double lineActualY[kCorLineEntries] = {};
    double lineRatioX[kCorLineEntries] = {};
    double lineRatioY[kCorLineEntries] = {};

    bool operator==(const GalvoCorTables& o) const;
    bool operator!=(const GalvoCorTables& o) const { return !(*this == o); }
};

static_assert(sizeof(CalData) == 16, "a calibration point is four float32");
static_assert(std::is_standard_layout_v<GalvoCorTerms> && std::is_trivially_copyable_v<GalvoCorTerms>,
              "the terms block is copied as bytes");
static_assert(std::is_standard_layout_v<GalvoCorTables> && std::is_trivially_copyable_v<GalvoCorTables>,
              "the tables block is copied as bytes");
static_assert(sizeof(GalvoCorTerms) == 616, "terms block layout");
static_assert(offsetof(GalvoCorTerms, cal3) == 12, "terms block layout");
// cal3 ends at 156; the doubles start at the next 8-byte boundary. From cal3 through s the
// block is also a 600-byte section of the binary correction file.
static_assert(offsetof(GalvoCorTerms, coefX) == 160, "terms block layout");
static_assert(offsetof(GalvoCorTerms, coefY) == 200, "terms block layout");
static_assert(offsetof(GalvoCorTerms, axisXL) == 240, "terms block layout");
static_assert(offsetof(GalvoCorTerms, oX) == 272, "terms block layout");
static_assert(offsetof(GalvoCorTerms, sXL) == 288, "terms block layout");
static_assert(offsetof(GalvoCorTerms, tXL) == 336, "terms block layout");
static_assert(offsetof(GalvoCorTerms, pLX) == 368, "terms block layout");
static_assert(offsetof(GalvoCorTerms, y2xAngle) == 384, "terms block layout");
static_assert(offsetof(GalvoCorTerms, k) == 392, "terms block layout");
static_assert(offsetof(GalvoCorTerms, s) == 552, "terms block layout");
static_assert(sizeof(GalvoCorTables) == 4808, "tables block layout");
static_assert(offsetof(GalvoCorTables, lineCount) == 4, "tables block layout");
static_assert(offsetof(GalvoCorTables, lineSetX) == 8, "tables block layout");
static_assert(offsetof(GalvoCorTables, lineActualX) == 1608, "tables block layout");
static_assert(offsetof(GalvoCorTables, lineRatioY) == 4008, "tables block layout");

// The data of a loaded correction file, kept and replaced as one piece.
struct GalvoCorData {
    GalvoCorTerms terms;
    std::vector<StackData> stacks;
    GalvoCorTables tables;

    bool operator==(const GalvoCorData& o) const {
        return terms == o.terms && stacks == o.stacks && tables == o.tables;
    }
    bool operator!=(const GalvoCorData& o) const { return !(*this == o); }
};

// ---- GalvoParam ---------------------------------------------------------------------

struct GalvoParam {
    double galvoSize = 120.0;  // side of the field that the digital range spans, mm
    ParamPoint workSize{110.0, 110.0};
    int32_t nResolution = 65535;  // galvo coordinates run 0..nResolution
    // Derived from nResolution and galvoSize by setResolution.
    int32_t nHalfRange = 32768;             // galvo coordinate of the field centre
    double halfRangeSquare = 1073741824.0;  // nHalfRange squared
    double unitsPerMm = 546.125;            // nResolution / galvoSize
    ParamPoint offset;                      // added to every point before rotation
    float rotateAngle = 0.f;                // degrees
    ParamPoint rotateCenter;
    bool bXYFlip = false;
    bool bXInvert = false;
    bool bYInvert = false;
    GalvoBox boxCorPar;
    GalvoEquiScale equiCorPar;
    bool bUseCorFile = false;
    std::string szCorFile;

    // Sets nResolution and the three values derived from it; unitsPerMm only when the
    // field size is positive.
    void setResolution(int resolution);

    // Data of the loaded correction file; never part of the serialised form. It is read here and
    // replaced whole by setCorrection, which gives it a new stamp (unique in the process; a copy
    // of the record keeps it): whoever prepares work from the data, such as the lens record of
    // the coordinate mapping, tells a change by the stamp instead of comparing the grid tables.
    const GalvoCorTerms& corTerms() const { return m_correction.terms; }
    const std::vector<StackData>& corStacks() const { return m_correction.stacks; }
    const GalvoCorTables& corTables() const { return m_correction.tables; }
    const GalvoCorData& correction() const { return m_correction; }
    void setCorrection(GalvoCorData data);
    uint64_t correctionStamp() const { return m_correctionStamp; }  // 0: the data as constructed

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    bool operator==(const GalvoParam& o) const;
    bool operator!=(const GalvoParam& o) const { return !(*this == o); }

private:
    GalvoCorData m_correction;
    uint64_t m_correctionStamp = 0;
};
