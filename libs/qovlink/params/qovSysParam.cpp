// Storage of the SDK's system parameters.
#include "qovlink/qovSysParam.h"

#include "qovRecordIo.h"

// Stores six system settings as plain values under their member names; a failing key is reported
// and the next still handled unless the answer is abort.
template <class Io>
SdkError QovSysParam::fields(Io& io) {
    SERI_KEY(io.value("commType", commType));
    SERI_KEY(io.value("logLevel", logLevel));
    SERI_KEY(io.value("smoothLevel", smoothLevel));
    SERI_KEY(io.value("logFileMaxNum", logFileMaxNum));
    SERI_KEY(io.value("bManualSetTime", bManualSetTime));
    SERI_KEY(io.value("defaultImageDPI", defaultImageDPI));
    return 0;
}
QOV_RECORD_IO(QovSysParam)
