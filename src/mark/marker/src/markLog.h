// Log lines of the marking library: module "mark", each starting with "(source:line) ".
#pragma once

#include "utils/logger.h"

#define MARK_LOG(level) utils::Logger((level), "mark").printf("(%s:%d) ", kLogSource, __LINE__)
