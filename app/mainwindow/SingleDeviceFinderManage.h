// The application's search for controller cards. For now it starts the SDK's card finder; what
// is done with the cards found comes with the device panels.
#pragma once

#include "transfer/devPar.h"

class SingleDeviceFinderManage {
public:
    static SingleDeviceFinderManage* instance();

    // Searches cards of this connection type in the background, with automatic binding, and
    // hears the end of every search.
    void start(CommType type);

private:
    SingleDeviceFinderManage() = default;

    static void onSearchEnd(void* context, DevMap& cards);
};
