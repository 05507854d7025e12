// Shape library start-up.
#include "shape/shapeLib.h"

#include "shape/fontMgr.h"

namespace shape {

SdkError load(const InitParam& param) {
    if (!param.fontFolder.empty()) FontMgr::instance()->loadFontFolder(param.fontFolder);
    return 0;
}

}  // namespace shape
