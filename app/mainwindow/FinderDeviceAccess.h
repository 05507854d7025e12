// What the device finder does to the SDK's device registry and card finder: open a card as a
// board type, tell whether a card is the current device, remove it, run one direct search
// pass and wait between attempts. The default reaches the real SDK; tests put a fake in its
// place to script open results and see what was removed.
#pragma once

#include "executor/devInfo.h"
#include "transfer/devPar.h"
#include "utils/sdkError.h"

#include <memory>

class FinderDeviceAccess {
public:
    virtual ~FinderDeviceAccess() = default;

    // Opens (or re-opens) the card as that board type; 0 or the SDK's code.
    virtual SdkError openCard(const DevPar& card, BOARD_TYPE board) = 0;
    // Whether the registry holds a device opened for this card and linked to it.
    virtual bool isLinked(const DevPar& card) const = 0;
    // Whether the registry holds a device opened for this card and it is the current device.
    virtual bool isCurrentCard(const DevPar& card) const = 0;
    // Closes the card's device and drops it from the registry.
    virtual void removeCard(const DevPar& card) = 0;
    // One search pass of the finder's current type: no binding, no events.
    virtual void searchOnce(DevMap& found) = 0;
    virtual void pause(unsigned ms) = 0;

    // The access in use; the SDK's unless a test installed another.
    static std::shared_ptr<FinderDeviceAccess> current();
    // Null puts the SDK's back.
    static void install(std::shared_ptr<FinderDeviceAccess> access);
};
