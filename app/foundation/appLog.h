// One log line of the application's services, at the info level under the module name
// "TernvaleApp". Free of toolkit headers, whose "emit" keyword the logger's header cannot meet.
#pragma once

namespace ternvale {

// `text` is UTF-8.
void appLog(const char* text);

// Levels of appLogAt and of the console, as the SDK's logger numbers them.
enum AppLogLevel : int { kAppLogDebug = 0, kAppLogInfo = 1, kAppLogWarn = 2, kAppLogError = 3 };

// One line at `level` under `module` (UTF-8); written only when the logger's level lets it.
void appLogAt(int level, const char* module, const char* text);

// Lowest level whose lines also reach standard error.
void setLogConsoleLevel(int level);

}  // namespace ternvale
