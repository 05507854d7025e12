// Result codes shared by every library: 0 is success; the high 16 bits name the area,
// the low 16 bits the failure. Codes of the SDK (0x1000xxxx) and of marking control
// (0x30xxxx) are defined by those libraries; the general ones live here.
#pragma once

#include <cstdint>

using SdkError = uint32_t;

namespace err {

constexpr SdkError kOk = 0;
constexpr SdkError kFailed = 0x1;        // operation failed / nothing to do
constexpr SdkError kUserCancel = 0x3;    // cancelled by the user or an event handler

constexpr SdkError kTimeout = 0x200001;

constexpr SdkError kIllegalLength = 0x210000;
constexpr SdkError kIllegalParam = 0x210001;
constexpr SdkError kNotSupportedContent = 0x210002;
constexpr SdkError kIllegalChecksum = 0x210003;
constexpr SdkError kIllegalVersion = 0x210004;
constexpr SdkError kIllegalService = 0x210005;
constexpr SdkError kIllegalShape = 0x210006;
constexpr SdkError kIllegalPath = 0x210007;
constexpr SdkError kIllegalShapeType = 0x210008;
constexpr SdkError kIllegalPlugin = 0x210009;

constexpr SdkError kOutOfRange = 0x220000;
constexpr SdkError kNoMemory = 0x220001;
constexpr SdkError kBufferTooSmall = 0x220002;
constexpr SdkError kWriteError = 0x220003;
constexpr SdkError kReadError = 0x220004;
constexpr SdkError kUuidExists = 0x220005;
constexpr SdkError kUuidNotExists = 0x220006;
constexpr SdkError kBusy = 0x220007;
constexpr SdkError kPermission = 0x220008;

constexpr SdkError kNotInitialized = 0x230000;
constexpr SdkError kNotStarted = 0x230001;
constexpr SdkError kNotSupported = 0x230002;
constexpr SdkError kNotFound = 0x230003;
constexpr SdkError kNotOpened = 0x230004;
constexpr SdkError kNotLoaded = 0x230005;
constexpr SdkError kNotEnabled = 0x230006;
constexpr SdkError kNotSubscribed = 0x230007;

constexpr SdkError kAlreadyOpened = 0x240000;
constexpr SdkError kAlreadyExists = 0x240001;
constexpr SdkError kAlreadyRegistered = 0x240002;
constexpr SdkError kAlreadySubscribed = 0x240003;
constexpr SdkError kAlreadyAtHead = 0x240004;
constexpr SdkError kAlreadyAtTail = 0x240005;
constexpr SdkError kAlreadyLoaded = 0x240006;
constexpr SdkError kAlreadyEnabled = 0x240007;

constexpr SdkError kTooFewItems = 0x250000;
constexpr SdkError kTooManyItems = 0x250001;
constexpr SdkError kMismatchItems = 0x250002;

constexpr SdkError kModeMismatch = 0x260000;
constexpr SdkError kTypeMismatch = 0x260001;

constexpr SdkError kAccessFailed = 0x270000;
constexpr SdkError kParserFailed = 0x270001;
constexpr SdkError kGenerateFailed = 0x270002;

constexpr SdkError kCallbackNotSet = 0x280000;
constexpr SdkError kEndOfData = 0x280001;
constexpr SdkError kRetryLater = 0x280002;

// Codes of the JSON layer (absent key, value of another type, text that is no JSON object).
constexpr SdkError kJsonKeyAbsent = 0x230003;   // = kNotFound
constexpr SdkError kJsonTypeMismatch = 0x260001; // = kTypeMismatch
constexpr SdkError kJsonParse = 0x270001;        // = kParserFailed

}  // namespace err
