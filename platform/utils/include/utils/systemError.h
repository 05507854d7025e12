// The operating system's last error number and its text, for log lines.
#pragma once

#include <string>

namespace utils {

int getSystemLastError();
std::string formatSystemError(int code);

}  // namespace utils
