// Coordinate mapping and the correction-file bridge.
#include "executor/calibFunc.h"

#include "corBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// Turns points in millimetres into whole galvo units and carries correction data between
// GalvoParam and the lens record of the correction library. LP2DPEX shifts and turns a point, then
// either scales it directly or passes it to calibPoint, which has calLib correct it with a lens
// record cached per thread. The cache is rebuilt when LensKey sees a changed input, so
// galvoToLenPar and LensKey must agree on which fields count. The methods that take a path check
// their arguments, work on a temporary lens or buffer and hand it to calLib. calLib is one object
// shared by all threads, and no lock is taken around it here.
vrexcal::VrexCal calLib;

namespace {

// The largest double below 0.5. Adding a full 0.5 to 0.49999999999999994 would round up to 1.0 and
// truncate to 1, whereas this constant gives 0; exact halves such as 2.5 still reach 3.
constexpr double kHalfBelowOne = 0.49999999999999994;
constexpr float kDegToRadF = 0.01745329238474369f;
constexpr double kDegToRad = 0.017453292519943295;
constexpr float kMinFieldAngle = 0.0001f;
constexpr double kMinMarkAngle = 0.0001;
constexpr int32_t kMarkTypeFile = 2;
constexpr int32_t kMarkTypeFirstPlain = 100;
constexpr int32_t kMarkTypeLastPlain = 199;

// Nearest integer, halves away from zero.
double roundAway(double v) { return std::trunc(v + (v < 0 ? -kHalfBelowOne : kHalfBelowOne)); }

// Sums past the int range are held at its ends before the final clamp.
int32_t toInt(double v) {
    // Only NaN differs from itself. It has to go before the clamp, which would let it through to a
    // cast with undefined behaviour; infinities are caught by the clamp.
    if (!(v == v)) return 0;
    return int32_t(std::clamp(v, -2147483648.0, 2147483647.0));
}

// toInt(std::round(v)) for a corrected point, without the library call: a corrected point lies in
// the galvo range, where a float plus a half is exact in double and truncation is the floor.
int32_t roundToInt(float v) {
    // The bound is the largest float below 2^31, so the cast cannot overflow. Negative values must
    // take the slower path: truncating -2.5 + 0.5 gives -2, while std::round gives -3. NaN fails
    // both comparisons and ends as 0 in toInt.
    if (v >= 0.0f && v < 2147483520.0f) return int32_t(double(v) + 0.5);
    return toInt(double(std::round(v)));
}

// Turns p about (cx, cy) by the angle with cosine c and sine s, with the centre's terms multiplied
// out. Example: (2, 1) about (1, 1) by 90 degrees, c = 0 and s = 1, gives x = -1 + 1 + 1 = 1 and y
// = 2 + 1 - 1 = 2.
PointD rotated(PointD p, double c, double s, double cx, double cy) {
    return {p.x * c - p.y * s + (1 - c) * cx + cy * s, p.x * s + p.y * c + (1 - c) * cy - cx * s};
}

// Swap flag S and invert flags A, B: with S set, A negates y and B negates x; else A negates x, B y.
PointD signRule(PointD p, bool s, bool a, bool b) {
    // The coordinates themselves are not exchanged; S only decides which flag acts on which axis.
    // With S and A set and B clear, (3, 4) becomes (3, -4).
    const bool negX = s ? b : a;
    const bool negY = s ? a : b;
    return {negX ? -p.x : p.x, negY ? -p.y : p.y};
}

// Takes the flags from the correction terms, not from bXYFlip, bXInvert and bYInvert of the galvo
// record, which calibPoint uses when no correction file is in use.
PointD fileSignRule(PointD p, const GalvoParam& g) {
    const GalvoCorTerms& t = g.corTerms();
    return signRule(p, t.fileXYFlip != 0, t.fileXInvert != 0, t.fileYInvert != 0);
}

// Rounds before adding the half range, so halves move away from the field centre on both sides.
// With a half range of 32768, offsets of -2.5 and 2.5 units give 32765 and 32771; rounding the sum
// would turn the first into 32766.
PointI scaled(PointD p, const GalvoParam& g) {
    return {toInt(roundAway(p.x * g.unitsPerMm) + g.nHalfRange), toInt(roundAway(p.y * g.unitsPerMm) + g.nHalfRange)};
}

// Whether a point in millimetres can be scaled to galvo units: a value that is not finite there
// would become an arbitrary galvo position (NaN turns into the field corner).
bool scalable(PointD p, const GalvoParam& g) {
    return std::isfinite(p.x * g.unitsPerMm) && std::isfinite(p.y * g.unitsPerMm);
}

// Compares representations, so 0.0 and -0.0 count as different. In the lens cache that costs at
// most a needless rebuild, never a stale record.
template <class T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
    // The empty test keeps memcmp from being given the data pointer of an empty vector, which may
    // be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Everything the lens record is built from: the galvo record's own fields, and the correction
// data by its stamp. Compared on every point, so its cost must not grow with the grid tables.
struct LensKey {
    GalvoParam fields;  // without correction data: that is what the stamp stands for
    uint64_t correctionStamp = 0;

    // A field that galvoToLenPar newly reads must be added both here and in matches, or a change
    // to it would leave the old lens in use. unitsPerMm is copied but not compared, as the lens
    // record does not take it.
    static GalvoParam fieldsOf(const GalvoParam& g) {
        GalvoParam f;
        f.galvoSize = g.galvoSize;
        f.workSize = g.workSize;
        f.nResolution = g.nResolution;
        f.nHalfRange = g.nHalfRange;
        f.halfRangeSquare = g.halfRangeSquare;
        f.unitsPerMm = g.unitsPerMm;
        f.offset = g.offset;
        f.rotateAngle = g.rotateAngle;
        f.rotateCenter = g.rotateCenter;
        f.bXYFlip = g.bXYFlip;
        f.bXInvert = g.bXInvert;
        f.bYInvert = g.bYInvert;
        f.boxCorPar = g.boxCorPar;
        f.equiCorPar = g.equiCorPar;
        f.bUseCorFile = g.bUseCorFile;
        return f;
    }

    // Bit for bit (a NaN equals itself here). The equal-scale lists enter the record only when
    // that correction is on; they are short (a hundred entries at most are used).
    bool matches(const GalvoParam& g) const {
        const GalvoParam& a = fields;
        if (correctionStamp != g.correctionStamp() || !sameBytes(a.galvoSize, g.galvoSize) ||
            !sameBytes(a.workSize.x, g.workSize.x) || !sameBytes(a.workSize.y, g.workSize.y) ||
            a.nResolution != g.nResolution || a.nHalfRange != g.nHalfRange ||
            !sameBytes(a.halfRangeSquare, g.halfRangeSquare) || !sameBytes(a.offset.x, g.offset.x) ||
            !sameBytes(a.offset.y, g.offset.y) || !sameBytes(a.rotateAngle, g.rotateAngle) ||
            !sameBytes(a.rotateCenter.x, g.rotateCenter.x) || !sameBytes(a.rotateCenter.y, g.rotateCenter.y) ||
            a.bXYFlip != g.bXYFlip || a.bXInvert != g.bXInvert || a.bYInvert != g.bYInvert ||
            !sameBytes(a.boxCorPar, g.boxCorPar) || a.bUseCorFile != g.bUseCorFile)
            return false;
        const GalvoEquiScale& ea = a.equiCorPar;
        const GalvoEquiScale& eb = g.equiCorPar;
        if (ea.bEquiScaleCor != eb.bEquiScaleCor || ea.equiCorNum != eb.equiCorNum) return false;
        // With the equal-scale correction off, galvoToLenPar does not copy the lists, so
        // differences in them cannot affect the lens and are ignored.
        return !eb.bEquiScaleCor ||
               (sameDoubles(ea.setValX, eb.setValX) && sameDoubles(ea.setValY, eb.setValY) &&
                sameDoubles(ea.actualValX, eb.actualValX) && sameDoubles(ea.actualValY, eb.actualValY) &&
                sameDoubles(ea.fsrX, eb.fsrX) && sameDoubles(ea.fsrY, eb.fsrY));
    }
};

// The lens record of the galvo record last used on this thread, with the indexes of its grid
// tables. Building them copies the whole correction data, so they are built again only when an
// input changed, not for every point.
struct PreparedLens {
    LensKey key;
    vrexcal::tagLenPar lens;
    vrexcal::GridIndexes grids;
    bool valid = false;
};

// Holds one record per thread, so no lock is needed, but calls that alternate between two
// different galvo records rebuild it each time. The returned reference stays good only until the
// next call on the same thread, which may overwrite the record.
const PreparedLens& preparedLens(const GalvoParam& galvo) {
    thread_local std::unique_ptr<PreparedLens> cache;
    if (!cache) cache = std::make_unique<PreparedLens>();
    if (!cache->valid || !cache->key.matches(galvo)) {
        // Cleared before building: if a copy below throws, for instance on failed allocation, the
        // half-built lens is not taken for a match on the next call. The flag is set again only
        // after the key is stored.
        cache->valid = false;
        // Starts from a fresh record because galvoToLenPar leaves some members alone, such as the
        // equal-scale tables when that correction is off. Without this, values of the previous
        // galvo record would remain.
        cache->lens = vrexcal::tagLenPar();
        galvoToLenPar(galvo, cache->lens, true);
        // Only the correction file's path reads the grid tables.
        cache->grids = galvo.bUseCorFile ? vrexcal::indexGrids(cache->lens) : vrexcal::GridIndexes();
        cache->key.fields = LensKey::fieldsOf(galvo);
        cache->key.correctionStamp = galvo.correctionStamp();
        cache->valid = true;
    }
    return *cache;
}

// Entries past the table size are dropped; with a shorter list, the rest of the table keeps what
// it held.
void copyTable(const std::vector<double>& from, double (&to)[vrexcal::kLineTableSize]) {
    const size_t n = std::min<size_t>(from.size(), vrexcal::kLineTableSize);
    std::copy(from.begin(), from.begin() + long(n), to);
}

void refill(std::vector<double>& to, const double (&from)[vrexcal::kLineTableSize], int count) {
    // The count comes from the lens record and may lie outside the table; a negative one gives an
    // empty list, one too large the whole table.
    const int n = std::clamp(count, 0, vrexcal::kLineTableSize);
    to.assign(from, from + n);
}

void copyCorrectionData(const GalvoParam& g, vrexcal::tagLenPar& L) {
    const GalvoCorData& cor = g.correction();
    corblocks::copy(cor.terms, L.corTerms);
    corblocks::copy(cor.tables, L.corTables);
    L.stacks.resize(cor.stacks.size());
    for (size_t i = 0; i < cor.stacks.size(); ++i) {
        const StackData& s = cor.stacks[i];
        L.stacks[i].nSize = s.nSize;
        L.stacks[i].bEnable = s.bEnable;
        L.stacks[i].points.clear();
        L.stacks[i].points.reserve(s.points.size());
        for (const CalData& p : s.points) L.stacks[i].points.push_back(corblocks::toCalLib(p));
    }
}

void copyCorrectionData(const vrexcal::tagLenPar& L, GalvoParam& g) {
    // Collected in a local object and handed over in one piece, so an exception during copying
    // leaves the old correction data of g in place.
    GalvoCorData cor;
    corblocks::copy(L.corTerms, cor.terms);
    corblocks::copy(L.corTables, cor.tables);
    cor.stacks.resize(L.stacks.size());
    for (size_t i = 0; i < L.stacks.size(); ++i) {
        const vrexcal::tagStack& s = L.stacks[i];
        cor.stacks[i].nSize = s.nSize;
        cor.stacks[i].bEnable = s.bEnable;
        cor.stacks[i].points.clear();
        cor.stacks[i].points.reserve(s.points.size());
        for (const vrexcal::tagCalData& p : s.points) cor.stacks[i].points.push_back(corblocks::fromCalLib(p));
    }
    g.setCorrection(std::move(cor));
}

}  // namespace

// With full false, only sizes, resolution, range, flip flags and correction data are written;
// offset, rotation, box, equal-scale and bUseCorFile members of L stay as they were. The file
// methods use that short form, the point cache the full one.
void galvoToLenPar(const GalvoParam& g, vrexcal::tagLenPar& L, bool full) {
    L.galvoSize = g.galvoSize;
    // The lens has a single side length, so the larger side wins. A work area of 100 by 80 is
    // stored as 100, and lenParToGalvo sets both sides to 100.
    L.calibSize = std::max(g.workSize.y, g.workSize.x);
    L.nResolution = g.nResolution;
    L.nHalfRange = g.nHalfRange;
    L.dRangeSq = g.halfRangeSquare;
    L.nXYFlip = g.bXYFlip ? 1 : 0;
    L.nXInvert = g.bXInvert ? 1 : 0;
    L.nYInvert = g.bYInvert ? 1 : 0;
    if (full) {
        L.offsetX = g.offset.x;
        L.offsetY = g.offset.y;
        L.rotateAngle = double(g.rotateAngle);
        L.rotateCenterX = g.rotateCenter.x;
        L.rotateCenterY = g.rotateCenter.y;
        const GalvoBox& b = g.boxCorPar;
        L.bucketX = b.bucketX;
        L.bucketY = b.bucketY;
        L.prrlX = b.prrlX;
        L.prrlY = b.prrlY;
        L.trapeX = b.trapeX;
        L.trapeY = b.trapeY;
        L.scaleX = b.scaleX;
        L.scaleY = b.scaleY;
        const GalvoEquiScale& e = g.equiCorPar;
        L.bEquiScaleCor = e.bEquiScaleCor ? 1 : 0;
        L.equiCorNum = e.equiCorNum;
        if (e.bEquiScaleCor) {
            copyTable(e.setValX, L.setValX);
            copyTable(e.setValY, L.setValY);
            copyTable(e.actualValX, L.actualValX);
            copyTable(e.actualValY, L.actualValY);
            copyTable(e.fsrX, L.fsrX);
            copyTable(e.fsrY, L.fsrY);
        }
        L.bUseCorFile = g.bUseCorFile ? 1 : 0;
    }
    copyCorrectionData(g, L);
}

void lenParToGalvo(const vrexcal::tagLenPar& L, GalvoParam& g, bool full) {
    g.galvoSize = L.galvoSize;
    g.workSize.x = g.workSize.y = L.calibSize;
    // Goes through the setter; the half range and squared range held in L are not read back.
    g.setResolution(L.nResolution);
    g.bXYFlip = L.nXYFlip != 0;
    g.bXInvert = L.nXInvert != 0;
    g.bYInvert = L.nYInvert != 0;
    if (full) {
        g.offset.x = L.offsetX;
        g.offset.y = L.offsetY;
        g.rotateAngle = float(L.rotateAngle);
        g.rotateCenter.x = L.rotateCenterX;
        g.rotateCenter.y = L.rotateCenterY;
        GalvoBox& b = g.boxCorPar;
        b.bucketX = L.bucketX;
        b.bucketY = L.bucketY;
        b.prrlX = L.prrlX;
        b.prrlY = L.prrlY;
        b.trapeX = L.trapeX;
        b.trapeY = L.trapeY;
        b.scaleX = L.scaleX;
        b.scaleY = L.scaleY;
        GalvoEquiScale& e = g.equiCorPar;
        e.bEquiScaleCor = L.bEquiScaleCor != 0;
        e.equiCorNum = L.equiCorNum;
        if (e.bEquiScaleCor) {
            refill(e.setValX, L.setValX, L.equiCorNum);
            refill(e.actualValX, L.actualValX, L.equiCorNum);
            refill(e.setValY, L.setValY, L.equiCorNum);
            refill(e.actualValY, L.actualValY, L.equiCorNum);
            refill(e.fsrX, L.fsrX, L.equiCorNum);
            refill(e.fsrY, L.fsrY, L.equiCorNum);
        }
        g.bUseCorFile = L.bUseCorFile != 0;
    }
    copyCorrectionData(L, g);
}

// Order matters: field offset, field rotation, mark shift, mark rotation, then the mapping chosen
// by markType. out is written and clamped even when the result is false, so callers must check the
// result before using the position.
bool CalibFunc::LP2DPEX(int32_t markType, PointD p, PointI& out, const GalvoParam& g, const RedlightParam& red,
                        bool bRed, const MRPara* mr) {
    // Added before the field rotation, so the offset is turned too: with an offset of (10, 0) and
    // 90 degrees about the origin, the point (0, 0) ends at (0, 10).
    p.x += g.offset.x;
    p.y += g.offset.y;
    if (std::fabs(g.rotateAngle) > kMinFieldAngle) {
        const float rad = g.rotateAngle * kDegToRadF;
        p = rotated(p, double(std::cos(rad)), double(std::sin(rad)), g.rotateCenter.x, g.rotateCenter.y);
    }
    if (mr != nullptr) {
        // Applied after the field rotation, so this shift is not turned by g.rotateAngle, and the
        // centre fCx, fCy refers to the already shifted coordinates.
        p.x += mr->fDx;
        p.y += mr->fDy;
        if (std::fabs(mr->fRa) >= kMinMarkAngle) {
            const double rad = mr->fRa * kDegToRad;
            p = rotated(p, std::cos(rad), std::sin(rad), mr->fCx, mr->fCy);
        }
    }
    bool result = true;
    if (markType == kMarkTypeFile) {
        p = fileSignRule(p, g);
        // Tested separately because scaled hides the problem: toInt turns NaN into 0 and an
        // infinity into an end of the int range, both of which look like ordinary numbers.
        result = scalable(p, g);
        out = scaled(p, g);
    } else if (markType >= kMarkTypeFirstPlain && markType <= kMarkTypeLastPlain) {
        // Here the red-light scale and offset act in millimetres before scaling; the corrected
        // branch below applies them in galvo units after the lens.
        if (bRed) p = {p.x * red.scale.x + red.offset.x, p.y * red.scale.y + red.offset.y};
        result = scalable(p, g);
        out = scaled(p, g);
    } else {
        result = calibPoint(g, p, out);
        if (bRed) {
            const double half = g.nHalfRange;
            // Scales about the field centre, not about unit 0. With half = 32768, out.x = 42768
            // and a scale of 1.5, the distance 10000 becomes 15000 and x is 47768.
            const double x = std::trunc((out.x - half) * red.scale.x + half);
            const double y = std::trunc((out.y - half) * red.scale.y + half);
            // The point already carries its sign changes, so the offset is subtracted on an axis
            // whose invert flag is set. The flags come from the same source calibPoint uses, the
            // correction terms or the galvo record.
            const bool xInv = g.bUseCorFile ? g.corTerms().fileXInvert != 0 : g.bXInvert;
            const bool yInv = g.bUseCorFile ? g.corTerms().fileYInvert != 0 : g.bYInvert;
            const double dx = red.offset.x * g.unitsPerMm, dy = red.offset.y * g.unitsPerMm;
            const double rx = std::trunc(xInv ? toInt(x) - dx : toInt(x) + dx);
            const double ry = std::trunc(yInv ? toInt(y) - dy : toInt(y) + dy);
            // A red-light scale or offset that is not finite leaves no position to go to.
            result = result && std::isfinite(x) && std::isfinite(y) && std::isfinite(rx) && std::isfinite(ry);
            out = {toInt(rx), toInt(ry)};
        }
    }
    // A point beyond the field is pulled to its edge, and that alone does not make the result
    // false. std::clamp needs nResolution to be at least 0.
    out.x = std::clamp(out.x, 0, g.nResolution);
    out.y = std::clamp(out.y, 0, g.nResolution);
    return result;
}

// Applies the sign rule and scaling only: no offset, rotation, lens or clamp, so out may lie
// outside 0 to nResolution.
bool CalibFunc::logicPtToDevPt(PointD p, PointI& out, const GalvoParam& g) {
    p = fileSignRule(p, g);
    out = scaled(p, g);
    return true;
}

// Ignores the mark type and applies no sign rule or clamp; the red-light terms are applied in
// millimetres before scaling.
bool CalibFunc::logicPtToDevPtFly(int32_t, PointD p, PointI& out, const GalvoParam& g, const RedlightParam& red,
                                  bool bRed) {
    if (bRed) p = {p.x * red.scale.x + red.offset.x, p.y * red.scale.y + red.offset.y};
    out = scaled(p, g);
    return true;
}

// The signs are applied before the lens, in millimetres. The library's result is only rounded, not
// multiplied by unitsPerMm, as it is already in galvo units. out is set even when the library
// reports failure.
bool CalibFunc::calibPoint(const GalvoParam& g, PointD p, PointI& out) {
    p = g.bUseCorFile ? fileSignRule(p, g) : signRule(p, g.bXYFlip, g.bXInvert, g.bYInvert);
    const PreparedLens& prepared = preparedLens(g);
    const vrexcal::tagTamselPointF in{float(p.x), float(p.y)};
    vrexcal::tagTamselPointF res;
    const bool ok = g.bUseCorFile ? calLib.Calib9Pt(prepared.lens, in, res, prepared.grids)
                                  : calLib.CalibBox(prepared.lens, in, res);
    out = {roundToInt(res.x), roundToInt(res.y)};
    return ok;
}

// The library fills a local lens that starts from the values of g, so a failed load leaves g
// unchanged. The short form keeps the offset, rotation, box and equal-scale settings of g, and
// bUseCorFile is not switched on by loading.
bool CalibFunc::loadUcf(const char* path, GalvoParam& g) {
    if (path == nullptr) return false;
    vrexcal::tagLenPar lens;
    galvoToLenPar(g, lens, false);
    if (!calLib.loadUcf(path, lens)) return false;
    lenParToGalvo(lens, g, false);
    return true;
}

bool CalibFunc::saveUcf(const char* path, GalvoParam& g) {
    if (path == nullptr) return false;
    vrexcal::tagLenPar lens;
    galvoToLenPar(g, lens, false);
    return calLib.saveUcf(path, lens);
}

bool CalibFunc::getBasePara(const char* path, double& a, double& b, int& n) {
    if (path == nullptr) return false;
    int32_t count = n;
    const bool ok = calLib.getBasePara(path, a, b, count);
    // n is changed only on success, while a and b are passed straight to the library.
    if (ok) n = count;
    return ok;
}

bool CalibFunc::getRecManParas(Lvs levels, double v, CalPar cur, CalPar& out) {
    double p[9];
    std::copy(cur.v, cur.v + 8, p);
    p[8] = v;
    double result[8] = {};
    if (!calLib.getRecManParas(levels.v, p, result)) return false;
    // Written as negated comparisons so that NaN, which fails every comparison, is refused as
    // well.
    if (!(result[0] > 0) || !(result[1] > 0)) return false;
    for (int i = 2; i < 8; ++i)
        if (!(result[i] > 0.8 && result[i] < 1.2)) return false;
    std::copy(result, result + 8, out.v);
    return true;
}

bool CalibFunc::getEqualPnts(const char* path, int axis, std::vector<PointD>& pts) {
    if (path == nullptr) return false;
    std::vector<vrexcal::tagTamselPointF> buf(kMaxEqualPnts);
    int32_t count = kMaxEqualPnts;
    if (!calLib.getEqualPnts(path, axis, count, buf.data())) return false;
    // count goes in as the buffer's capacity and comes back as the number of points; the clamp
    // keeps the loop inside the buffer whatever is returned. Points are appended, so earlier
    // contents of pts stay.
    const int32_t n = std::clamp(count, 0, kMaxEqualPnts);
    for (int32_t i = 0; i < n; ++i) pts.push_back({double(buf[size_t(i)].x), double(buf[size_t(i)].y)});
    return true;
}

bool CalibFunc::setEqualPnts(const char* path, int axis, const std::vector<PointD>& pts) {
    if (path == nullptr || pts.size() > size_t(kMaxEqualPnts)) return false;
    std::vector<vrexcal::tagTamselPointF> buf;
    buf.reserve(pts.size());
    for (const PointD& p : pts) buf.push_back({float(p.x), float(p.y)});
    return calLib.setEqualPnts(path, axis, int32_t(buf.size()), buf.data());
}

bool CalibFunc::getCalibPnts(const char* path, int row, int& n, std::vector<CalData>& pts) {
    // A side the buffer cannot be sized for is refused rather than read past.
    if (path == nullptr || n <= 0 || n > kMaxGridSide) return false;
    // Widened before multiplying, so the product is not formed in int. A side of 3 gives a buffer
    // of 9 points.
    const size_t count = size_t(n) * size_t(n);
    std::vector<vrexcal::tagCalData> buf(count);
    int32_t side = n;
    if (!calLib.getCalibPnts(path, row, side, buf.data())) return false;
    for (size_t i = 0; i < count; ++i) pts.push_back(corblocks::fromCalLib(buf[i]));
    n = side;
    return true;
}

bool CalibFunc::setCalibPnts(const char* path, int row, int n, const std::vector<CalData>& pts) {
    // The table's points must all be there: n·n of them.
    if (path == nullptr || n <= 0 || n > kMaxGridSide || pts.size() < size_t(n) * size_t(n)) return false;
    // Exactly n·n points are sent; extra ones in pts are ignored, so n = 5 with 30 points uses the
    // first 25.
    const size_t count = size_t(n) * size_t(n);
    std::vector<vrexcal::tagCalData> buf(count);
    for (size_t i = 0; i < count; ++i) buf[i] = corblocks::toCalLib(pts[i]);
    return calLib.setCalibPnts(path, row, n, buf.data());
}
