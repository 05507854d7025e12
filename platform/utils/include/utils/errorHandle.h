// The process-wide error handler: a library that meets a failure it may pass over asks
// the handler whether to abort or go on; the SDK installs one that always goes on.
#pragma once

#include "utils/sdkError.h"

#include <cstdint>
#include <functional>
#include <mutex>

namespace utils {

// Answers, and the flag set of answers a caller allows.
enum ErrorResponse : uint32_t {
    kErrorAbort = 1,
    kErrorContinue = 2,
};
constexpr uint32_t kAbortOrContinue = kErrorAbort | kErrorContinue;

using ErrorHandler = std::function<uint32_t(SdkError code, uint32_t allowed)>;

class ErrorHandle {
public:
    static ErrorHandle& instance();

    // Installs the handler (an empty one restores the default, which goes on when it may).
    void setErrorHandler(ErrorHandler handler);
    // The installed handler's answer for the failure.
    uint32_t raiseError(SdkError code, uint32_t allowed = kAbortOrContinue);

private:
    ErrorHandle() = default;
    std::mutex m_mutex;
    ErrorHandler m_handler;
};

// The key-failure rule of every record reader and writer: 0 when the failure is passed
// over, the code itself when the handler answers abort.
inline SdkError passOrAbort(SdkError code) {
    if (code == 0) return 0;
    return ErrorHandle::instance().raiseError(code, kAbortOrContinue) == kErrorAbort ? code : 0;
}

}  // namespace utils
