// Result codes of the marking library (module 0x30): wiring, job control, markers and the
// per-piece cycle. The two codes of the variable data are the data library's own.
#pragma once

#include "datafeed/datafeedTypes.h"
#include "utils/sdkError.h"

namespace markerr {

constexpr SdkError kWiringFailed = 0x300000;      // transport, executor or controller could not be made
constexpr SdkError kNoController = 0x300001;      // a marker without its controller
constexpr SdkError kNotEnabled = 0x300002;        // no executor, or the card is not enabled (also: link lost)
constexpr SdkError kExecutorFailed = 0x300003;    // the executor reported failure
constexpr SdkError kNeedsV7 = 0x300004;           // the operation needs the V7 command set
constexpr SdkError kCardRefused = 0x300005;       // the executor refused the card at init
constexpr SdkError kResetWhileActive = 0x300012;  // counters cannot be reset during a job
constexpr SdkError kJobActive = 0x300016;         // a job is active
constexpr SdkError kNoMarker = 0x300017;          // no marker for the mark type
constexpr SdkError kNotSpecialData = 0x300018;    // internal to the markers: ordinary path data
constexpr SdkError kBadExtParam = 0x300019;       // the job's mode record is missing or of the wrong kind
constexpr SdkError kAbnormalState = 0x300020;     // the card reports an abnormal state
constexpr SdkError kLaserAlarm = 0x300021;        // a laser alarm input is abnormal
constexpr SdkError kOfflineTrigger = 0x300022;    // offline job with a trigger input above 31
constexpr SdkError kDataBusy = datafeed::kMarkDataBusy;         // 0x300050: variable data not ready yet
constexpr SdkError kNoFurtherData = datafeed::kNoFurtherValue;  // 0x300051: no further variable data
constexpr SdkError kNothingToMark = 0x300052;     // no module manager, or nothing to mark
constexpr SdkError kPenNotFound = 0x300060;       // pen id not in the pen table
constexpr SdkError kNoImageRecord = 0x300061;     // image item without image record
constexpr SdkError kBadSpecialType = 0x300062;    // special item type out of range
constexpr SdkError kWaitFlySignal = 0x301001;     // waiting for the fly signal

}  // namespace markerr
