// Kinds of data sources, the readiness answer of the per-mark cycle and the result codes
// that marking control acts on; shared by every header of the library.
#pragma once

#include "utils/sdkError.h"

#include <cstdint>

// The marking context of one job; sources hand it through to hooks and never read it.
class markContext;

namespace datafeed {

// Nothing is ready yet: marking control reports busy and asks again later.
constexpr SdkError kMarkDataBusy = 0x300050;
// The source has no further value: a job ends, or cannot start.
constexpr SdkError kNoFurtherValue = 0x300051;

}  // namespace datafeed

// Kind of a source, stored under "type". A replacement creator may bring kinds of its own.
enum DatafeedType : uint8_t {
    kDatafeedFixed = 1,
    kDatafeedSequence = 2,
    kDatafeedDate = 3,
    kDatafeedTime = 4,
    kDatafeedTimeShift = 5,
    kDatafeedSocket = 6,
    kDatafeedSerial = 7,
    kDatafeedFile = 8,
    kDatafeedDatabase = 9,
    kDatafeedCallback = 10,
    kDatafeedKeyboard = 11,
    kDatafeedDatabaseCB = 12,
    kDatafeedRandCode = 13,
};

// Answer of isDataReady.
enum class DataStatus : uint8_t {
    Ready = 0,      // a value for the next mark can be produced now
    Waiting = 1,    // nothing yet; ask again later (kMarkDataBusy)
    Exhausted = 2,  // no further value (kNoFurtherValue)
    Failed = 3,     // the check failed; the code is in the out-parameter
};
