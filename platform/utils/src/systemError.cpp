// errno and strerror_r behind the names the libraries use.
#include "utils/systemError.h"

#include <cerrno>
#include <cstring>

namespace utils {

int getSystemLastError() { return errno; }

std::string formatSystemError(int code) {
    char buf[256] = {};
    // The GNU form may return a static text instead of filling buf.
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
    return strerror_r(code, buf, sizeof buf);
#else
    if (strerror_r(code, buf, sizeof buf) != 0) return "unknown error " + std::to_string(code);
    return buf;
#endif
}

}  // namespace utils
