// How the event fan-out reaches the two things above it that take part in an event: the
// clients of the registry and a running multi-file plan. Both stand on higher floors; each fills
// its hook when the library is loaded, and the fan-out calls it only when an event is raised,
// so nothing is made earlier than the event (the registry's first use still starts the SDK).
#pragma once

#include "mark/markState.h"
#include "transfer/devPar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QovMsg;

namespace qovlink {

// A snapshot of the callback objects of the registered clients, in registration order, each
// holding its client; a client without a callback object is left out.
using ClientCallbacks = std::function<std::vector<std::shared_ptr<QovMsg>>()>;
void setClientCallbacks(ClientCallbacks callbacks);

// True, with the plan's text, when a mark-state change of dev belongs to a running multi-file
// plan; false when it is not the plan's.
using PlanStateFilter = std::function<bool(const DevPar& dev, MarkState newState, MarkState oldState, std::string& text)>;
void setPlanStateFilter(PlanStateFilter filter);

}  // namespace qovlink
