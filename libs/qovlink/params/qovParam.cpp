// Storage of a parameter set.
#include "qovlink/qovParam.h"

#include "qovRecordIo.h"

// Stores a whole parameter set as eight nested records, which QovParamMgr writes to one file. Keep
// the key defalutPenPars as spelled, because stored sets use it.
template <class Io>
SdkError QovParam::fields(Io& io) {
    SERI_KEY(io.record("tolmPars", tolmPars));
    SERI_KEY(io.record("penPars", penPars));
    SERI_KEY(io.record("sysPar", sysPar));
    SERI_KEY(io.record("ctrlData", ctrlData));
    SERI_KEY(io.record("associatePars", associatePars));
    SERI_KEY(io.record("mjPar", mjPar));
    SERI_KEY(io.record("defalutPenPars", defalutPenPars));
    SERI_KEY(io.record("extMarkerPar", extMarkerPar));
    return 0;
}
QOV_RECORD_IO(QovParam)
