// Storage of the extension-marker settings: the SDK's run settings of each mode record first,
// then the library record's keys in the same object.
#include "qovlink/qovExtMarkerParam.h"

#include "qovRecordIo.h"

namespace {

// The run settings every mode record but ruler and rotary move starts with. Each failing key
// is reported here; only an abort comes back.
template <class Io>
SdkError runKeys(Io& io, QovMarkRunSettings& run) {
    // Each step stands on its own: a key that fails and is not aborted leaves the later ones to be
    // handled as usual. The key strings are the storage format, so renaming a member must not
    // change them.
    SERI_KEY(io.value("markCount", run.markCount));
    SERI_KEY(io.value("bContinuousMark", run.bContinuousMark));
    SERI_KEY(io.value("bSelectMark", run.bSelectMark));
    SERI_KEY(io.value("bInportMark", run.bInportMark));
    return 0;
}

}  // namespace

template <class Io>
SdkError QovRotDivCtrlData::fields(Io& io) {
    // runKeys has already reported its failing keys and returns non-zero only for an abort.
    // Wrapping this call in SERI_KEY would report the same failure twice.
    if (SdkError e = runKeys(io, *this)) return e;
    SERI_KEY(io.value("moveStep", moveStep));
    SERI_KEY(io.record("markGpi", markGpi));
    // The cast hands over the library part alone, whose keys land beside the SDK keys in the same
    // object. A new SDK key therefore must not reuse a name the library record stores.
    SERI_KEY(io.base(static_cast<AxDivCtrlData&>(*this)));
    return 0;
}
// fields is a template defined in this file, so the load and save that use it have to be generated
// here too. Both go through the one key list, so a key added there is read as well as written.
QOV_RECORD_IO(QovRotDivCtrlData)

template <class Io>
SdkError QovRotTextCtrlData::fields(Io& io) {
    if (SdkError e = runKeys(io, *this)) return e;
    SERI_KEY(io.value("moveStep", moveStep));
    SERI_KEY(io.record("markGpi", markGpi));
    SERI_KEY(io.base(static_cast<AxRotTextCtrlData&>(*this)));
    return 0;
}
QOV_RECORD_IO(QovRotTextCtrlData)

template <class Io>
SdkError QovRotAngleCtrlData::fields(Io& io) {
    if (SdkError e = runKeys(io, *this)) return e;
    SERI_KEY(io.value("moveStep", moveStep));
    SERI_KEY(io.record("markGpi", markGpi));
    SERI_KEY(io.base(static_cast<AxAngleCtrlData&>(*this)));
    return 0;
}
QOV_RECORD_IO(QovRotAngleCtrlData)

template <class Io>
SdkError QovRingCtrlData::fields(Io& io) {
    if (SdkError e = runKeys(io, *this)) return e;
    SERI_KEY(io.value("moveStep", moveStep));
    // The ring's own measures sit between moveStep and markGpi, so this record does not follow the
    // plain rotary layout.
    SERI_KEY(io.value("ringThick", ringThick));
    SERI_KEY(io.value("ringAxisrLen", ringAxisrLen));
    SERI_KEY(io.value("ringAngle", ringAngle));
    SERI_KEY(io.value("bRingInner", bRingInner));
    SERI_KEY(io.record("markGpi", markGpi));
    SERI_KEY(io.base(static_cast<AxRingCtrlData&>(*this)));
    return 0;
}
QOV_RECORD_IO(QovRingCtrlData)

template <class Io>
SdkError QovProjectCtrlData::fields(Io& io) {
    // Unlike the rotary and ring records, this one stores no moveStep.
    if (SdkError e = runKeys(io, *this)) return e;
    SERI_KEY(io.record("markGpi", markGpi));
    SERI_KEY(io.base(static_cast<ProjectCtrlData&>(*this)));
    return 0;
}
QOV_RECORD_IO(QovProjectCtrlData)

SdkError QovSupRulerCtrlData::load(const SeriObject& obj) { return utils::passOrAbort(AxSupRulerCtrlData::load(obj)); }
// The ruler and rotary move records add no keys of their own, so they skip runKeys and consist of
// the library part alone.
SdkError QovSupRulerCtrlData::save(SeriObject& obj) const { return utils::passOrAbort(AxSupRulerCtrlData::save(obj)); }
SdkError QovRotMoveCtrlData::load(const SeriObject& obj) { return utils::passOrAbort(AxRotMoveCtrlData::load(obj)); }
SdkError QovRotMoveCtrlData::save(SeriObject& obj) const { return utils::passOrAbort(AxRotMoveCtrlData::save(obj)); }

// The stored order puts the mode records ahead of the axes.
template <class Io>
SdkError QovExtMarkerParam::fields(Io& io) {
    // The angle record comes before the division record.
    SERI_KEY(io.record("rotAnglePar", rotAnglePar));
    SERI_KEY(io.record("rotDivPar", rotDivPar));
    SERI_KEY(io.record("rotTextPar", rotTextPar));
    SERI_KEY(io.record("projectPar", projectPar));
    SERI_KEY(io.record("ringPar", ringPar));
    SERI_KEY(io.record("supRulerPar", supRulerPar));
    SERI_KEY(io.record("rotMovePar", rotMovePar));
    SERI_KEY(io.record("rollerPar", rollerPar));
    SERI_KEY(io.record("clampPar", clampPar));
    SERI_KEY(io.record("rotMoveParExt", rotMoveParExt));
    SERI_KEY(io.record("rollerParExt", rollerParExt));
    SERI_KEY(io.record("clampParExt", clampParExt));
    SERI_KEY(io.record("axisZParExt", axisZParExt));
    return 0;
}
QOV_RECORD_IO(QovExtMarkerParam)
