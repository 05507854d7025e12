// Field-by-field copies between the galvo record's correction blocks and the calibration library's.
#include "corBlocks.h"

#include <algorithm>
#include <iterator>

namespace corblocks {

namespace {

// Element types and lengths are deduced separately for the two sides, so arrays of differing
// element types still copy, with each value converted on assignment.
template <class A, class B, size_t N, size_t M>
void copyArray(const A (&from)[N], B (&to)[M]) {
    // A length changed on one side alone stops the build here instead of writing past the shorter
    // array.
    static_assert(N == M, "twin arrays have the same length");
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

// The points are of two distinct struct types, so their four members are assigned one by one.
template <class P, class Q, size_t N, size_t M>
void copyPoints(const P (&from)[N], Q (&to)[M]) {
    static_assert(N == M, "twin arrays have the same length");
    for (size_t i = 0; i < N; ++i) {
        to[i].xSet = from[i].xSet;
        to[i].ySet = from[i].ySet;
        to[i].xReal = from[i].xReal;
        to[i].yReal = from[i].yReal;
    }
}

// One body for both directions: every field named once.
template <class From, class To>
void copyTerms(const From& f, To& t) {
    // A field added to both blocks needs a line here, which then serves both directions.
    t.fileXYFlip = f.fileXYFlip;
    t.fileXInvert = f.fileXInvert;
    t.fileYInvert = f.fileYInvert;
    copyPoints(f.cal3, t.cal3);
    copyArray(f.coefX, t.coefX);
    copyArray(f.coefY, t.coefY);
    t.axisXL = f.axisXL;
    t.axisXR = f.axisXR;
    t.axisYT = f.axisYT;
    t.axisYB = f.axisYB;
    t.oX = f.oX;
    t.oY = f.oY;
    t.sXL = f.sXL;
    t.sXR = f.sXR;
    t.sX = f.sX;
    t.sYT = f.sYT;
    t.sYB = f.sYB;
    t.sY = f.sY;
    t.tXL = f.tXL;
    t.tXR = f.tXR;
    t.tYT = f.tYT;
    t.tYB = f.tYB;
    t.pLX = f.pLX;
    t.pLY = f.pLY;
    t.y2xAngle = f.y2xAngle;
    copyArray(f.k, t.k);
    copyArray(f.s, t.s);
}

template <class From, class To>
void copyTables(const From& f, To& t) {
    t.bLineScaleCor = f.bLineScaleCor;
    // lineCount does not limit the copies below: the arrays go over whole, including entries
    // beyond the count.
    t.lineCount = f.lineCount;
    copyArray(f.lineSetX, t.lineSetX);
    copyArray(f.lineSetY, t.lineSetY);
    copyArray(f.lineActualX, t.lineActualX);
    copyArray(f.lineActualY, t.lineActualY);
    copyArray(f.lineRatioX, t.lineRatioX);
    copyArray(f.lineRatioY, t.lineRatioY);
}

}  // namespace

// Returns a new value that shares nothing with p, as does fromCalLib for the way back.
vrexcal::tagCalData toCalLib(const CalData& p) {
    vrexcal::tagCalData q;
    q.xSet = p.xSet;
    q.ySet = p.ySet;
    q.xReal = p.xReal;
    q.yReal = p.yReal;
    return q;
}

CalData fromCalLib(const vrexcal::tagCalData& p) {
    CalData q;
    q.xSet = p.xSet;
    q.ySet = p.ySet;
    q.xReal = p.xReal;
    q.yReal = p.yReal;
    return q;
}

// The argument types choose the direction, with the source first; fields of the target that
// copyTerms does not name keep their values.
void copy(const GalvoCorTerms& from, vrexcal::tagCorTerms& to) { copyTerms(from, to); }
void copy(const vrexcal::tagCorTerms& from, GalvoCorTerms& to) { copyTerms(from, to); }
void copy(const GalvoCorTables& from, vrexcal::tagCorTables& to) { copyTables(from, to); }
void copy(const vrexcal::tagCorTables& from, GalvoCorTables& to) { copyTables(from, to); }

}  // namespace corblocks
