// The SDK-wide services that start-up installs: the crash-report handler, the error-response
// hook and the choice of the default font (the data-source creator is in segmentData.h).
// Start-up itself is QovClientMgr's, on the registry's first use; shutdown is
// QovClientProcess::destroyAll.
#pragma once

#include "utils/sdkError.h"

#include <cstdint>

// Crash reports: nothing is collected on this platform; the hook stays for callers.
class QovCrashRptHandler {
public:
    static QovCrashRptHandler* instance();
    int32_t initialize() { return 0; }
};

// The SDK's answer to every error a library raises: go on (utils::kErrorContinue).
uint32_t QovErrorHandle(SdkError code, uint32_t allowed);

// Makes the first installed outline font named SimSun (by file or by name) the default font,
// else the first that draws U+4E2D; with neither, the default stays as it is.
void initDefaultFont();
