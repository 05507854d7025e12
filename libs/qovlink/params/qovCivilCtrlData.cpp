// Storage of the dual-light record and its making from the two parameter sets.
#include "qovlink/qovCivilCtrlData.h"

#include "qovlink/qovTolmParam.h"

#include "qovRecordIo.h"

#include <limits>

QovCivilCtrlData QovCivilCtrlData::fromParamSets(const QovTolmParam& set0, const QovTolmParam& set1, bool redLight) {
    QovCivilCtrlData rec;
    rec.dualLightGpo = set0.tolmExtParam.IOExtPara.laserSourceGpo;
    rec.dualGalvoPar[0] = set1.galvoParam;
    rec.dualGalvoPar[1] = redLight ? set1.galvoParam : set0.galvoParam;
    rec.dualLaserPar[0] = set1.laserParam;
    rec.dualLaserPar[1] = set0.laserParam;
    // The output's delay is unsigned; one beyond the signed range would read as negative.
    constexpr int32_t kLongest = std::numeric_limits<int32_t>::max();
    rec.switchDelay = rec.dualLightGpo.delayValue > uint32_t(kLongest) ? kLongest : int32_t(rec.dualLightGpo.delayValue);
    return rec;
}

template <class Io>
SdkError QovCivilCtrlData::fields(Io& io) {
    SERI_KEY(io.record("dualLightGpo", dualLightGpo));
    SERI_KEY(io.array("dualGalvoPar", dualGalvoPar));
    SERI_KEY(io.value("switchDelay", switchDelay));
    return 0;
}
QOV_RECORD_IO(QovCivilCtrlData)
