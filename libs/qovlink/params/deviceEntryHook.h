// Which controller entry a device's association names. The association table knows devices
// and documents and so stands above the parameters; it fills this hook when the library is
// loaded, and QovParamMgr::getTolmParam asks it for every device.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QovDev;

namespace qovlink {

// The entry's name for the device; empty when it has no association.
using DeviceEntryName = std::function<std::string(const std::shared_ptr<QovDev>& dev)>;
void setDeviceEntryName(DeviceEntryName lookup);

}  // namespace qovlink
