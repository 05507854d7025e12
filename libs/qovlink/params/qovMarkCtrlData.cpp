// Storage and defaults of the SDK's control data.
#include "qovlink/qovMarkCtrlData.h"

#include "qovRecordIo.h"

// Sets the SDK's start values for control data and stores the library part ahead of ctrlExtParam.
// Handing ctrlExtParam to extParam is a separate step, done by syncExtParam.
QovMarkCtrlData::QovMarkCtrlData() {
    markType = 1;
    bAsyn = true;
    bOnline = true;
    markCount = 1;
    pointTime = 100;
}

template <class Io>
SdkError QovMarkCtrlData::fields(Io& io) {
    SERI_KEY(io.base(static_cast<MarkCtrlData&>(*this)));
    SERI_KEY(io.record("ctrlExtParam", ctrlExtParam));
    return 0;
}
QOV_RECORD_IO(QovMarkCtrlData)

void QovMarkCtrlData::syncExtParam() { extParam.setExtParam(ctrlExtParam); }
