// Logical points (mm) to galvo device units: field offset and rotation, the optional mark
// transform, the red-light transform, the axis sign rule and the field correction; and the bridge
// to the field-calibration library for correction files and their point tables.
#pragma once

#include "param/boardParam.h"
#include "param/galvoParam.h"
#include "param/markCtrlData.h"

#include "geometry/geometryConcept.h"
#include "vrexcal/lenPar.h"
#include "vrexcal/vrexCal.h"

#include <cstdint>
#include <vector>

// The one process-wide calibration object; it keeps no state between calls.
extern vrexcal::VrexCal calLib;

using PointD = Point2dConcept<double>;  // millimetres
using PointI = Point2dConcept<int>;     // galvo units

void galvoToLenPar(const GalvoParam& galvo, vrexcal::tagLenPar& lens, bool full);
void lenParToGalvo(const vrexcal::tagLenPar& lens, GalvoParam& galvo, bool full);

class CalibFunc {
public:
    // Test rectangle: nominal width and height, corner angle (degrees), measured widths top,
    // middle, bottom and heights left, middle, right.
    struct Lvs {
        double v[9] = {};
    };
    // Box terms in the order scaleX, scaleY, bucketX, bucketY, prrlX, prrlY, trapeX, trapeY.
    struct CalPar {
        double v[8] = {};
    };

    // The main road of every marked point. Writes the clamped point in every case. False when the
    // point has no place in the field: a coordinate that is not finite after the transforms (NaN,
    // infinity, an overflow) or a point the correction refuses. Such a point must not be sent.
    static bool LP2DPEX(int32_t markType, PointD p, PointI& out, const GalvoParam& galvo, const RedlightParam& red,
                        bool bRed, const MRPara* mr);
    static bool logicPtToDevPt(PointD p, PointI& out, const GalvoParam& galvo);
    static bool logicPtToDevPtFly(int32_t markType, PointD p, PointI& out, const GalvoParam& galvo,
                                  const RedlightParam& red, bool bRed);
    static bool calibPoint(const GalvoParam& galvo, PointD p, PointI& out);

    // Correction files. A failed load leaves the galvo record exactly as it was.
    static bool loadUcf(const char* path, GalvoParam& galvo);
    static bool saveUcf(const char* path, GalvoParam& galvo);
    static bool getBasePara(const char* path, double& a, double& b, int& n);
    static bool getRecManParas(Lvs levels, double v, CalPar cur, CalPar& out);
    // Point tables; the getters append to the vector.
    static bool getEqualPnts(const char* path, int axis, std::vector<PointD>& pts);
    static bool setEqualPnts(const char* path, int axis, const std::vector<PointD>& pts);
    static bool getCalibPnts(const char* path, int row, int& n, std::vector<CalData>& pts);
    static bool setCalibPnts(const char* path, int row, int n, const std::vector<CalData>& pts);

    static constexpr int kMaxEqualPnts = 1000;
    static constexpr int kMaxGridSide = 1024;
};
