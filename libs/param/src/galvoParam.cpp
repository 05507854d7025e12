// Galvo configuration: the resolution derivation and the serialised form.
#include "param/galvoParam.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

// N is deduced from both arguments, so arrays of different length do not compile. Elements are
// compared exactly, without a tolerance.
template <class T, size_t N>
bool sameArray(const T (&a)[N], const T (&b)[N]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

}  // namespace

// ---- GalvoBox ---------------------------------------------------------------------

template <class Io>
SdkError GalvoBox::fields(Io& io) {
    // The same list reads and writes the block. A new field needs a line here and another in
    // operator==, or it is either not stored or not noticed as a change.
    SERI_KEY(io.value("bucketX", bucketX));
    SERI_KEY(io.value("bucketY", bucketY));
    SERI_KEY(io.value("prrlX", prrlX));
    SERI_KEY(io.value("prrlY", prrlY));
    SERI_KEY(io.value("trapeX", trapeX));
    SERI_KEY(io.value("trapeY", trapeY));
    SERI_KEY(io.value("scaleX", scaleX));
    SERI_KEY(io.value("scaleY", scaleY));
    return 0;
}

SdkError GalvoBox::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError GalvoBox::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

bool GalvoBox::operator==(const GalvoBox& o) const {
    return bucketX == o.bucketX && bucketY == o.bucketY && prrlX == o.prrlX && prrlY == o.prrlY &&
           trapeX == o.trapeX && trapeY == o.trapeY && scaleX == o.scaleX && scaleY == o.scaleY;
}

// ---- GalvoEquiScale ---------------------------------------------------------------

template <class Io>
SdkError GalvoEquiScale::fields(Io& io) {
    SERI_KEY(io.value("bEquiScaleCor", bEquiScaleCor));
    SERI_KEY(io.value("equiCorNum", equiCorNum));
    // The value lists are stored as containers of their own; nothing here checks their lengths
    // against each other or against equiCorNum.
    SERI_KEY(io.container("setValX", setValX));
    SERI_KEY(io.container("actualValX", actualValX));
    SERI_KEY(io.container("setValY", setValY));
    SERI_KEY(io.container("actualValY", actualValY));
    SERI_KEY(io.container("fsrX", fsrX));
    SERI_KEY(io.container("fsrY", fsrY));
    return 0;
}

SdkError GalvoEquiScale::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError GalvoEquiScale::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// The lists are compared in full, whatever equiCorNum and bEquiScaleCor say.
bool GalvoEquiScale::operator==(const GalvoEquiScale& o) const {
    return bEquiScaleCor == o.bEquiScaleCor && equiCorNum == o.equiCorNum && setValX == o.setValX &&
           actualValX == o.actualValX && setValY == o.setValY && actualValY == o.actualValY && fsrX == o.fsrX &&
           fsrY == o.fsrY;
}

// ---- correction blocks ------------------------------------------------------------

bool GalvoCorTerms::operator==(const GalvoCorTerms& o) const {
    // An exact comparison of every term listed, so two corrections that differ only by rounding
    // count as different.
    return fileXYFlip == o.fileXYFlip && fileXInvert == o.fileXInvert && fileYInvert == o.fileYInvert &&
           sameArray(cal3, o.cal3) && sameArray(coefX, o.coefX) && sameArray(coefY, o.coefY) &&
           axisXL == o.axisXL && axisXR == o.axisXR && axisYT == o.axisYT && axisYB == o.axisYB && oX == o.oX &&
           oY == o.oY && sXL == o.sXL && sXR == o.sXR && sX == o.sX && sYT == o.sYT && sYB == o.sYB &&
           sY == o.sY && tXL == o.tXL && tXR == o.tXR && tYT == o.tYT && tYB == o.tYB && pLX == o.pLX &&
           pLY == o.pLY && y2xAngle == o.y2xAngle && sameArray(k, o.k) && sameArray(s, o.s);
}

bool GalvoCorTables::operator==(const GalvoCorTables& o) const {
    // The whole arrays are compared, including entries beyond lineCount, and also when
    // bLineScaleCor is off in both.
    return bLineScaleCor == o.bLineScaleCor && lineCount == o.lineCount && sameArray(lineSetX, o.lineSetX) &&
           sameArray(lineSetY, o.lineSetY) && sameArray(lineActualX, o.lineActualX) &&
           sameArray(lineActualY, o.lineActualY) && sameArray(lineRatioX, o.lineRatioX) &&
           sameArray(lineRatioY, o.lineRatioY);
}

// ---- GalvoParam -------------------------------------------------------------------

void GalvoParam::setResolution(int resolution) {
    // Sets the resolution and the values derived from it, which must change together. For 65535
    // the half range is 65536 / 2 = 32768 and its square 1073741824; with a galvoSize of 100,
    // unitsPerMm becomes 655.35.
    nResolution = resolution;
    // Widened: a resolution of INT_MAX read from a file must not overflow the + 1.
    nHalfRange = static_cast<int32_t>((static_cast<int64_t>(resolution) + 1) / 2);
    // Both factors are converted first, because the product can exceed 32 bits: a resolution of
    // INT_MAX gives a half range of 1073741824.
    halfRangeSquare = static_cast<double>(nHalfRange) * static_cast<double>(nHalfRange);
    // A galvoSize of zero or below would make the division meaningless, so unitsPerMm then keeps
    // its former value.
    if (galvoSize > 0) unitsPerMm = static_cast<double>(resolution) / galvoSize;
}

void GalvoParam::setCorrection(GalvoCorData data) {
    // Shared by all GalvoParam objects, so no two calls get the same stamp, even from different
    // threads. The first stamp given out is 1.
    static std::atomic<uint64_t> lastStamp{0};
    m_correction = std::move(data);
    // A new stamp must go with each change of m_correction, because operator== takes equal stamps
    // as proof of equal data.
    m_correctionStamp = ++lastStamp;
}

SdkError GalvoParam::load(const SeriObject& obj) {
    // Must come before nResolution: setResolution divides by galvoSize, and with the old size
    // unitsPerMm would be wrong.
    SERI_KEY(obj.get("galvoSize", galvoSize));
    SERI_KEY(getPoint(obj, "workSize", workSize));
    // Read into a local starting at the current value, then passed through setResolution, so that
    // nResolution never changes without its derived values. The error check follows separately in
    // SERI_KEY(e).
    int32_t resolution = nResolution;
    SdkError e = obj.get("nResolution", resolution);
    if (e == 0) setResolution(resolution);
    SERI_KEY(e);
    SERI_KEY(getPoint(obj, "offset", offset));
    SERI_KEY(obj.get("rotateAngle", rotateAngle));
    SERI_KEY(getPoint(obj, "rotateCenter", rotateCenter));
    SERI_KEY(obj.get("bXYFlip", bXYFlip));
    SERI_KEY(obj.get("bXInvert", bXInvert));
    SERI_KEY(obj.get("bYInvert", bYInvert));
    SERI_KEY(obj.getStruct("boxCorPar", boxCorPar));
    SERI_KEY(obj.getStruct("equiCorPar", equiCorPar));
    // Only the switch and the file name are read. The correction data and its stamp stay as they
    // were; setCorrection is what replaces them.
    SERI_KEY(obj.get("bUseCorFile", bUseCorFile));
    SERI_KEY(obj.get("szCorFile", szCorFile));
    return 0;
}

SdkError GalvoParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("galvoSize", galvoSize));
    SERI_KEY(setPoint(obj, "workSize", workSize));
    // The half range, its square and unitsPerMm are not written, since load derives them again
    // from this value and galvoSize.
    SERI_KEY(obj.set("nResolution", nResolution));
    SERI_KEY(setPoint(obj, "offset", offset));
    SERI_KEY(obj.set("rotateAngle", rotateAngle));
    SERI_KEY(setPoint(obj, "rotateCenter", rotateCenter));
    SERI_KEY(obj.set("bXYFlip", bXYFlip));
    SERI_KEY(obj.set("bXInvert", bXInvert));
    SERI_KEY(obj.set("bYInvert", bYInvert));
    SERI_KEY(obj.setStruct("boxCorPar", boxCorPar));
    SERI_KEY(obj.setStruct("equiCorPar", equiCorPar));
    SERI_KEY(obj.set("bUseCorFile", bUseCorFile));
    SERI_KEY(obj.set("szCorFile", szCorFile));
    return 0;
}

bool GalvoParam::operator==(const GalvoParam& o) const {
    // The derived values are compared too, so a difference left in unitsPerMm makes two objects
    // unequal even if their stored keys agree. The stamps are tested last: if they match, the
    // large correction data need not be compared, and if they differ, the content decides.
    return galvoSize == o.galvoSize && workSize == o.workSize && nResolution == o.nResolution &&
           nHalfRange == o.nHalfRange && halfRangeSquare == o.halfRangeSquare && unitsPerMm == o.unitsPerMm &&
           offset == o.offset && rotateAngle == o.rotateAngle && rotateCenter == o.rotateCenter &&
           bXYFlip == o.bXYFlip && bXInvert == o.bXInvert && bYInvert == o.bYInvert && boxCorPar == o.boxCorPar &&
           equiCorPar == o.equiCorPar && bUseCorFile == o.bUseCorFile && szCorFile == o.szCorFile &&
           (m_correctionStamp == o.m_correctionStamp || m_correction == o.m_correction);
}
