// The calibration library's face to the executor and the application: correction files, their point
// tables, point correction for marking and new box terms from a measured test rectangle.
#pragma once

#include "vrexcal/gridIndex.h"
#include "vrexcal/lenPar.h"

namespace vrexcal {

class VrexCal {
public:
    // Point corrections (mm about the centre to galvo units). False, out untouched, for a point or a
    // record that holds a non-finite value.
    bool Calib9Pt(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) const;
    // The same with the record's grid indexes (indexGrids): for a caller that maps many points
    // through one record.
    bool Calib9Pt(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out,
                  const GridIndexes& grids) const;
    bool CalibBox(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) const;
    // Flips and offset of the side in use, then the nine-point or the box correction.
    bool CalibPoint(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) const;
    // File flips and scaling only, no correction.
    bool LP2DPEX_Cal(tagTamselPointF in, tagTamselPointF& out, const tagLenPar& lens) const;
    // CalibPoint, then optionally the extra offset and scale of the shifted conversion.
    bool LP2DPEX_SFT(tagTamselPointF in, tagTamselPointF& out, const tagLenPar& lens, bool shift) const;

    // Correction files. A failed load leaves the record unchanged. saveUcf refits the nine-point terms
    // first (terms the points cannot give stay as they were) and replaces the file only when complete.
    bool loadUcf(const char* path, tagLenPar& lens) const;
    bool saveUcf(const char* path, tagLenPar& lens) const;

    // Point tables of a correction file. The setters change a file only after it loaded, or create it
    // when no file exists at the path; a file that exists but cannot be read is never overwritten.
    // Calibration points: row < 0 with n 3 the nine points, else grid table `row` (a row past the end
    // appends a table). Setting the nine points fails when they give no finite fit.
    bool setCalibPnts(const char* path, int32_t row, int32_t n, const tagCalData* pts) const;
    // n holds on entry the side pts was sized for and returns the table's side.
    bool getCalibPnts(const char* path, int32_t row, int32_t& n, tagCalData* pts) const;
    // The file's equal-scale pairs (x nominal, y measured) of one axis (0 X, other Y), at most 100.
    // Sending more pairs than the file counts raises its count, so the file keeps every pair.
    bool setEqualPnts(const char* path, int32_t axis, int32_t count, const tagTamselPointF* pts) const;
    // count holds on entry the room in pts and returns the number of pairs written.
    bool getEqualPnts(const char* path, int32_t axis, int32_t& count, tagTamselPointF* pts) const;
    // Field size, calibration size and line count of a file; false, outputs unchanged, when unreadable.
    bool getBasePara(const char* path, double& galvoSize, double& calibSize, int32_t& count) const;

    // New box terms from a test rectangle: m the nominal width and height, corner angle (degrees) and
    // measured widths (top, middle, bottom) and heights (left, middle, right); p the current terms
    // (scale, barrel, parallelogram, trapezoid, each X then Y) and a reference length. Each output is
    // cut to six decimals. False, out untouched, when a result is not finite or beyond the cut's range.
    bool getRecManParas(const double m[9], const double p[9], double out[8]) const;
};

// Geometry helpers exported with the class.
struct LineSegment {
    tagTamselPointF start;
    tagTamselPointF end;
};

// Halves away from zero.
double round(double x);
// Cross product (a - c) x (b - c).
double Multiply(tagTamselPointF a, tagTamselPointF b, tagTamselPointF c);
// p on the segment (within 1e-6 of its line and inside its bounding box).
bool IsOnline(tagTamselPointF p, const LineSegment& seg);
// The two segments touch or cross.
bool Intersect(const LineSegment& s1, const LineSegment& s2);
// pt's measured position turned counter-clockwise by angle (radians) about centre's measured position.
tagCalData RotatePoint(tagCalData pt, const tagCalData& centre, double angle);
// Angle at b between b->a and b->c, radians; 0 when a side has no length.
double getAngle(tagTamselPointF a, tagTamselPointF b, tagTamselPointF c);

}  // namespace vrexcal
