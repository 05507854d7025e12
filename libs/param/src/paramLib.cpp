// Library start-up and shut-down.
#include "param/paramLib.h"

#include "param/colorMgr.h"
#include "param/defaultParamMgr.h"

namespace param {

// The defaults load before the colours, which are skipped if that fails; unload runs in the
// opposite order.
SdkError load(const InitParam& init) {
    SdkError e = DefaultParamMgr::load(init);
    if (e) return e;
    return ColorMgr::load(init);
}

void unload() {
    ColorMgr::unload();
    DefaultParamMgr::unload();
}

}  // namespace param
