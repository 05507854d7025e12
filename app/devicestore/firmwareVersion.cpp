// The controller's firmware version as the device windows show it.
#include "firmwareVersion.h"

#include "executor/devInfo.h"

namespace ternvale {

QString firmwareVersionText(const DevInfo& info)
{
    return QString::asprintf("%d.%d.%d.%d", info.version[0], info.version[1], info.version[2], info.version[3]);
}

}  // namespace ternvale
