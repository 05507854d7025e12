// The controller's firmware version as the device windows show it.
#pragma once

#include <QString>

struct DevInfo;

namespace ternvale {

// The four numbers of the card's FPGA version, "a.b.c.d".
QString firmwareVersionText(const DevInfo& info);

}  // namespace ternvale
