// The SDK's device: one controller card, known by its uuid. The marking side (controller,
// executor, transport) joins it with the SDK core; until then a device has no marking
// controller and is never valid.
#pragma once

#include "utils/uuid.h"

#include <string>

class QovDev : public utils::Uuid {
public:
    virtual ~QovDev() = default;

    // True when the device has a marking controller that reports itself enabled.
    virtual bool isValid() const;
    // The card's identification text as its marking controller reports it; empty without one.
    virtual std::string cardIdent() const;
};
