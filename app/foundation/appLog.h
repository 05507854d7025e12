// One log line of the application's services, at the info level under the module name
// "QuessaMark". Free of toolkit headers, whose "emit" keyword the logger's header cannot meet.
#pragma once

namespace ternvale {

// `text` is UTF-8.
void appLog(const char* text);

}  // namespace ternvale
