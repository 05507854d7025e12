// Storage of the wobble settings of a pen.
#include "param/wobbleParam.h"

SdkError WobbleParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("bEnable", bEnable));
    SERI_KEY(obj.get("wobbleType", wobbleType));
    SERI_KEY(obj.get("wobbleDiaX", wobbleDiaX));
    SERI_KEY(obj.get("wobbleDiaY", wobbleDiaY));
    SERI_KEY(obj.get("wobbleSpace", wobbleSpace));
    return 0;
}

SdkError WobbleParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("bEnable", bEnable));
    SERI_KEY(obj.set("wobbleType", wobbleType));
    SERI_KEY(obj.set("wobbleDiaX", wobbleDiaX));
    SERI_KEY(obj.set("wobbleDiaY", wobbleDiaY));
    SERI_KEY(obj.set("wobbleSpace", wobbleSpace));
    return 0;
}
