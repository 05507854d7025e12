// The logger's standard-error output: the lowest level whose lines also reach standard error
// (warnings by default); lines below it go to the log file alone. A program with windows of its
// own shows its users only errors there.
#pragma once

namespace utils {

// A level of LogLevel (utils/logger.h).
void setLogConsoleLevel(int level);

}  // namespace utils
