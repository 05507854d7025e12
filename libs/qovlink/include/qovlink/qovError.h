// Result codes of the SDK library; the general codes (illegal parameter, not found, ...) are
// the platform's (utils/sdkError.h).
#pragma once

#include "utils/sdkError.h"

namespace qovlink {

constexpr SdkError kParamFileMissing = 0x10000001;    // a parameter set's file is not there
constexpr SdkError kDocAlreadyAssociated = 0x10000002; // the card lists that document already
constexpr SdkError kDefaultEntryRemoval = 0x10000011; // the "default" controller entry stays
constexpr SdkError kNoCardFound = 0x10000020;        // a card search found no card
constexpr SdkError kInvalidDevice = 0x10000021;       // null device, or one without an enabled controller
constexpr SdkError kNoAssociation = 0x10000023;       // the device has no association record
constexpr SdkError kUpgradeFailed = 0x10000025;       // the firmware updater reported a failure
constexpr SdkError kNoDocument = 0x10000030;          // no document to work on
constexpr SdkError kNoShapeToMark = 0x10000031;       // nothing to mark, or a shape's pen is not in the table
constexpr SdkError kOutOfField = 0x10000032;          // the shapes leave the scanner's field
constexpr SdkError kPenTableFull = 0x10000033;        // more distinct pen settings than pen numbers
constexpr SdkError kDoorOpen = 0x10000041;            // safety door open
constexpr SdkError kStopInput = 0x10000042;           // stop input active
constexpr SdkError kPauseInput = 0x10000043;          // marking paused by the pause input
constexpr SdkError kLaserAlarmInput = 0x10000044;     // the laser reports an alarm (device message)

}  // namespace qovlink
