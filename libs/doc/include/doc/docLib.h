// Start-up and shut-down of the document library: the registry and the default handler
// of document notifications.
#pragma once

#include "utils/sdkError.h"

namespace doc {

// Start-up settings; nothing in it is read.
struct InitParam {};

// The registry first, then the document side; the first failing code.
SdkError load(InitParam param);
// The document side first (the installed handler is dropped too), then the registry.
void unload();

}  // namespace doc
