// Log lines of the SDK library: module "qovlink", each line opening with "(file:line) ".
#pragma once

#include "utils/logger.h"

#define QOV_LOG(level) ::utils::Logger((level), "qovlink").printf("(%s:%d) ", __FILE_NAME__, __LINE__)
