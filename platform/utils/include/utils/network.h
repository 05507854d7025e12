// The host's network interfaces, as the discovery of devices on the local networks needs them.
#pragma once

#include "utils/sdkError.h"

#include <string>
#include <vector>

namespace utils {

struct NetworkInterface {
    std::string ip;         // dotted IPv4 address of the interface
    std::string netmask;    // dotted IPv4 mask
    std::string broadcast;  // dotted broadcast address, empty when the interface has none
    std::string name;       // system name, e.g. "eth0"
};

// IPv4 interfaces that are up, in the system's order; skipLoopback leaves out loopback ones.
// kAccessFailed when the list cannot be read; the list is then left as it was.
SdkError getNetworkInterfaces(std::vector<NetworkInterface>& interfaces, bool skipLoopback);

}  // namespace utils
