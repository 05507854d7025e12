// Log lines of the application's services through the SDK's logger.
#include "appLog.h"

#include "utils/logger.h"

namespace ternvale {

void appLog(const char* text)
{
    utils::Logger(utils::kLogInfo, "QuessaMark").printf("%s", text);
}

}  // namespace ternvale
