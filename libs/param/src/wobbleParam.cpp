// Storage of the wobble settings of a pen.
#include "param/wobbleParam.h"

// Ties the wobble settings to their stored keys in one list serving both load and save, so
// renaming a key here stops data already written from matching.
template <class Io>
SdkError WobbleParam::fields(Io& io) {
    SERI_KEY(io.value("bEnable", bEnable));
    SERI_KEY(io.value("wobbleType", wobbleType));
    SERI_KEY(io.value("wobbleDiaX", wobbleDiaX));
    SERI_KEY(io.value("wobbleDiaY", wobbleDiaY));
    SERI_KEY(io.value("wobbleSpace", wobbleSpace));
    return 0;
}

SdkError WobbleParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError WobbleParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

