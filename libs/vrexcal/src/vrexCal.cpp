// The library interface. Point-table operations load the named file into a fresh record, change it and
// write it back; a file is written only through the temporary-file path of the binary writer and never
// after a failed load, so a file this library cannot read keeps its calibration.
#include "vrexcal/vrexCal.h"

#include "calibSteps.h"
#include "numberText.h"
#include "vrexcal/bcdFile.h"
#include "vrexcal/calibAlg.h"
#include "vrexcal/mvlPkg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <sys/stat.h>

namespace vrexcal {

using steps::f32;

namespace {

constexpr int kCal3Side = 3;
// getRecManParas: outputs are cut toward zero to this many parts per unit.
constexpr double kCutScale = 1e6;
// The angle conversion of the rectangle measurement, kept as the dialogs that feed it use it.
constexpr double kRectPi = 3.14159;
constexpr double kRightAngle = 90.0;
constexpr double kOnLine = 1e-6;

bool usablePath(const char* path) { return path && *path; }

// A record holding the file at path; a path where nothing exists yet gives a new record.
bool loadForChange(const char* path, tagLenPar& lens) {
    if (CBcdFile::LoadBcdFile(path, lens)) return true;
    struct stat st {};
    return ::lstat(path, &st) != 0 && errno == ENOENT;
}

}  // namespace

bool VrexCal::Calib9Pt(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) const {
    return CCalibAlg::CalibLSM(lens, in, out);
}

bool VrexCal::Calib9Pt(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out,
                       const GridIndexes& grids) const {
    return CCalibAlg::CalibLSM(lens, in, out, grids);
}

bool VrexCal::CalibBox(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) const {
    return CCalibAlg::CalibManual(lens, in, out);
}

bool VrexCal::CalibPoint(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) const {
    if (lens.bUseCorFile) return CCalibAlg::CalibLSM(lens, steps::apply(steps::fileFlips(lens), in), out);
    tagTamselPointF p = steps::apply(steps::paramFlips(lens), in);
    p.x = f32(p.x + lens.offsetX);
    p.y = f32(p.y + lens.offsetY);
    return CCalibAlg::CalibManual(lens, p, out);
}

bool VrexCal::LP2DPEX_Cal(tagTamselPointF in, tagTamselPointF& out, const tagLenPar& lens) const {
    if (!steps::mappable(lens, in)) return false;
    const tagTamselPointF p = steps::apply(steps::fileFlips(lens), in);
    const float kR = f32(steps::unitsPerMm(lens));
    return steps::finish(lens, p.x * kR, p.y * kR, out);
}

bool VrexCal::LP2DPEX_SFT(tagTamselPointF in, tagTamselPointF& out, const tagLenPar& lens, bool shift) const {
    tagTamselPointF p;
    if (!CalibPoint(lens, in, p)) return false;
    if (!shift) {
        out = p;
        return true;
    }
    // The shift follows the mirrors of the side that corrected the point.
    const bool file = lens.bUseCorFile != 0;
    const int32_t swap = file ? lens.corTerms.fileXYFlip : lens.nXYFlip;
    const int32_t xInvert = file ? lens.corTerms.fileXInvert : lens.nXInvert;
    const int32_t yInvert = file ? lens.corTerms.fileYInvert : lens.nYInvert;
    const double sx = (swap ? xInvert : yInvert) ? -1.0 : 1.0;
    const double sy = (swap ? yInvert : xInvert) ? -1.0 : 1.0;
    const double kR = steps::unitsPerMm(lens);
    const double h = lens.nHalfRange;
    const double ox = (p.x - h) * lens.shiftScaleX + sx * lens.shiftX * kR;
    const double oy = (p.y - h) * lens.shiftScaleY + sy * lens.shiftY * kR;
    return steps::finish(lens, ox, oy, out);
}

bool VrexCal::loadUcf(const char* path, tagLenPar& lens) const {
    return usablePath(path) && CBcdFile::LoadBcdFile(path, lens);
}

bool VrexCal::saveUcf(const char* path, tagLenPar& lens) const {
    if (!usablePath(path)) return false;
    CCalibAlg::MVLSMCoef(lens);
    return CBcdFile::SaveBcdFile(path, lens);
}

bool VrexCal::setCalibPnts(const char* path, int32_t row, int32_t n, const tagCalData* pts) const {
    if (!usablePath(path) || !pts) return false;
    tagLenPar lens;
    if (!loadForChange(path, lens)) return false;
    if (!CCalibAlg::setCalibPnts(lens, row, n, pts)) return false;
    // New nine points that give no fit would be stored beside terms that do not belong to them.
    const bool ninePoints = row < 0 && n == kCal3Side;
    if (!CCalibAlg::MVLSMCoef(lens) && ninePoints) return false;
    return CBcdFile::SaveBcdFile(path, lens);
}

bool VrexCal::getCalibPnts(const char* path, int32_t row, int32_t& n, tagCalData* pts) const {
    if (!usablePath(path)) return false;
    tagLenPar lens;
    if (!CBcdFile::LoadBcdFile(path, lens)) return false;
    return CCalibAlg::getCalibPnts(lens, row, n, pts);
}

bool VrexCal::setEqualPnts(const char* path, int32_t axis, int32_t count, const tagTamselPointF* pts) const {
    if (!usablePath(path) || count < 0 || (count > 0 && !pts)) return false;
    tagLenPar lens;
    if (!loadForChange(path, lens)) return false;
    // The file's own tables, the ones the file stores.
    lens.bUseCorFile = 1;
    tagCorTables& lines = lens.corTables;
    const int32_t n = std::min(count, kLineTableSize);
    if (n > lines.lineCount) lines.lineCount = n;
    if (!CCalibAlg::setEqualPnts(lens, axis, count, pts)) return false;
    return CBcdFile::SaveBcdFile(path, lens);
}

bool VrexCal::getEqualPnts(const char* path, int32_t axis, int32_t& count, tagTamselPointF* pts) const {
    if (!usablePath(path) || count < 0) return false;
    tagLenPar lens;
    if (!CBcdFile::LoadBcdFile(path, lens)) return false;
    lens.bUseCorFile = 1;
    tagTamselPointF stored[kLineTableSize];
    int32_t storedCount = 0;
    if (!CCalibAlg::getEqualPnts(lens, axis, storedCount, stored)) return false;
    // A count beyond the table is the file's; only the table's entries exist.
    const int32_t n = std::clamp(storedCount, 0, kLineTableSize);
    if (n > 0 && (n > count || !pts)) return false;
    std::copy(stored, stored + n, pts);
    count = n;
    return true;
}

bool VrexCal::getBasePara(const char* path, double& galvoSize, double& calibSize, int32_t& count) const {
    return usablePath(path) && CBcdFile::GetBasePara(path, galvoSize, calibSize, count);
}

bool VrexCal::getRecManParas(const double m[9], const double p[9], double out[8]) const {
    if (!m || !p || !out) return false;
    double r[8];
    r[0] = p[0] * m[0] / m[4];
    r[1] = p[1] * m[1] / m[7];
    r[2] = p[2] - p[8] * p[8] * (m[3] + m[5] - 2 * m[4]) / (2 * m[4] * m[7] * m[7]);
    r[3] = p[3] - p[8] * p[8] * (m[8] + m[6] - 2 * m[7]) / (2 * m[4] * m[4] * m[7]);
    r[4] = m[2] == kRightAngle ? p[4] : p[4] - 1 / std::tan(m[2] * kRectPi / 180);
    r[5] = p[5];
    r[6] = p[6] + (m[3] - m[5]) / (2 * m[7]);
    r[7] = p[7] + (m[6] - m[8]) / (2 * m[4]);
    for (double& v : r) {
        const double scaled = v * kCutScale;
        // Beyond the range of the cut the value cannot be represented; NaN fails here too.
        if (!(std::fabs(scaled) <= INT32_MAX)) return false;
        v = numberText::truncToInt(scaled) / kCutScale;
    }
    std::copy(r, r + 8, out);
    return true;
}

double round(double x) {
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

double Multiply(tagTamselPointF a, tagTamselPointF b, tagTamselPointF c) {
    return (double(a.x) - c.x) * (double(b.y) - c.y) - (double(a.y) - c.y) * (double(b.x) - c.x);
}

bool IsOnline(tagTamselPointF p, const LineSegment& seg) {
    const tagTamselPointF& s = seg.start;
    const tagTamselPointF& e = seg.end;
    return std::fabs(Multiply(e, p, s)) < kOnLine && std::min(s.x, e.x) <= p.x && p.x <= std::max(s.x, e.x) &&
           std::min(s.y, e.y) <= p.y && p.y <= std::max(s.y, e.y);
}

bool Intersect(const LineSegment& s1, const LineSegment& s2) {
    const bool boxes = std::max(s1.start.x, s1.end.x) >= std::min(s2.start.x, s2.end.x) &&
                       std::max(s2.start.x, s2.end.x) >= std::min(s1.start.x, s1.end.x) &&
                       std::max(s1.start.y, s1.end.y) >= std::min(s2.start.y, s2.end.y) &&
                       std::max(s2.start.y, s2.end.y) >= std::min(s1.start.y, s1.end.y);
    if (!boxes) return false;
    // Each segment's ends lie on both sides of the other's line, or on it.
    return Multiply(s1.end, s2.start, s1.start) * Multiply(s1.end, s2.end, s1.start) <= 0 &&
           Multiply(s2.end, s1.start, s2.start) * Multiply(s2.end, s1.end, s2.start) <= 0;
}

tagCalData RotatePoint(tagCalData pt, const tagCalData& centre, double angle) {
    const double dx = double(pt.xReal) - centre.xReal;
    const double dy = double(pt.yReal) - centre.yReal;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    pt.xReal = f32(centre.xReal + dx * c - dy * s);
    pt.yReal = f32(centre.yReal + dx * s + dy * c);
    return pt;
}

double getAngle(tagTamselPointF a, tagTamselPointF b, tagTamselPointF c) {
    const double ab = std::hypot(double(a.x) - b.x, double(a.y) - b.y);
    const double cb = std::hypot(double(c.x) - b.x, double(c.y) - b.y);
    const double ac = std::hypot(double(a.x) - c.x, double(a.y) - c.y);
    if (ab == 0.0 || cb == 0.0) return 0.0;
    // Rounding can push the cosine just past +-1.
    const double cosine = std::clamp((ab * ab + cb * cb - ac * ac) / (2 * ab * cb), -1.0, 1.0);
    return std::acos(cosine);
}

}  // namespace vrexcal
