// Start-up and shut-down of the parameter library: the default-parameter document and
// the process-wide colour table.
#pragma once

#include "utils/path.h"
#include "utils/sdkError.h"

namespace param {

struct InitParam {
    utils::path defaultParamPath;  // the default-parameter file ("qovdefparam.cfg" of the SDK)
};

// Loads the default-parameter document, then creates the colour table. Calling it again
// changes nothing. A missing or unreadable default-parameter file is no failure.
SdkError load(const InitParam& init);
// Releases the colour table, then the default-parameter document.
void unload();

}  // namespace param
