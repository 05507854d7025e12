// Log lines of the application's services through the SDK's logger.
#include "appLog.h"

#include "utils/logConsole.h"
#include "utils/logger.h"

namespace ternvale {

static_assert(kAppLogDebug == utils::kLogDebug && kAppLogInfo == utils::kLogInfo && kAppLogWarn == utils::kLogWarn &&
              kAppLogError == utils::kLogError);

void appLog(const char* text)
{
    utils::Logger(utils::kLogInfo, "TernvaleApp").printf("%s", text);
}

void appLogAt(int level, const char* module, const char* text)
{
    utils::Logger(level, module).printf("%s", text);
}

void setLogConsoleLevel(int level)
{
    utils::setLogConsoleLevel(level);
}

}  // namespace ternvale
