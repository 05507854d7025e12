// The SDK's system parameters, which SDK start-up applies from parameter set 0.
#pragma once

#include "param/seriObject.h"

#include <cstdint>

struct QovSysParam {
    int32_t commType = 0;
    uint8_t logLevel = 1;          // level of the process logger
    uint8_t smoothLevel = 1;       // drawing smoothing level
    int32_t logFileMaxNum = 7;     // log files kept
    bool bManualSetTime = false;
    uint16_t defaultImageDPI = 300;  // resolution of raster images without one of their own

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};
