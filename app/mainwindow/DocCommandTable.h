// Which command id names which operation of the document area (DocCommands.h: what each
// operation needs and does), with its fixed arguments. The two id slots of the document area
// share this table; they differ only where an entry names one of them.
#pragma once

#include "DocCommands.h"

#include <optional>

// The command for an id arriving through a slot; none when that slot ignores the id.
std::optional<DocCommand> docCommandFor(int id, DispatchSlot slot);
