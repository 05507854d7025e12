#include "utils/errorHandle.h"

namespace utils {

ErrorHandle& ErrorHandle::instance() {
    static ErrorHandle handle;
    return handle;
}

void ErrorHandle::setErrorHandler(ErrorHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

uint32_t ErrorHandle::raiseError(SdkError code, uint32_t allowed) {
    ErrorHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handler = m_handler;
    }
    if (handler) return handler(code, allowed);
    // Without a handler: go on when that is allowed, else the first allowed answer.
    if (allowed & kErrorContinue) return kErrorContinue;
    return (allowed & kErrorAbort) ? uint32_t(kErrorAbort) : 0u;
}

}  // namespace utils
