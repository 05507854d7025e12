// Start-up of the shape library: the fonts of the application's own font folder.
#pragma once

#include "utils/sdkError.h"

#include <string>

namespace shape {

struct InitParam {
    std::string fontFolder;  // font files a user adds to the application; empty: none
};

// Lists the fonts of the font folder beside the installed ones. 0; a missing folder or an
// unreadable font is not an error (the installed fonts remain).
SdkError load(const InitParam& param);

}  // namespace shape
