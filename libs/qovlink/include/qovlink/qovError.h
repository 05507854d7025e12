// Result codes of the SDK library; the general codes (illegal parameter, not found, ...) are
// the platform's (utils/sdkError.h).
#pragma once

#include "utils/sdkError.h"

namespace qovlink {

constexpr SdkError kParamFileMissing = 0x10000001;    // a parameter set's file is not there
constexpr SdkError kDocAlreadyAssociated = 0x10000002; // the card lists that document already
constexpr SdkError kDefaultEntryRemoval = 0x10000011; // the "default" controller entry stays
constexpr SdkError kInvalidDevice = 0x10000021;       // null device, or one without an enabled controller
constexpr SdkError kNoAssociation = 0x10000023;       // the device has no association record
constexpr SdkError kUpgradeFailed = 0x10000025;       // the firmware updater reported a failure
constexpr SdkError kNoDocument = 0x10000030;          // no document to work on

}  // namespace qovlink
