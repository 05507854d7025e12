// The SDK's start-up on first use. Start-up belongs to the client registry, which stands above
// the documents; it fills this hook when the library is loaded, and the document and the
// document manager call it before they need what start-up installs (fonts, importers, pens).
#pragma once

#include <functional>

namespace qovlink {

using StartSdk = std::function<void()>;
void setStartSdk(StartSdk start);

// Starts the SDK unless it runs already or is starting on this thread.
void startSdkOnFirstUse();

}  // namespace qovlink
