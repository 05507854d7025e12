// Storage of object-array settings. Values are stored as read; the array operation decides
// what zero counts or odd flags mean.
#include "param/arrayParam.h"

#include "param/defaultParamMgr.h"

// Key spelt as the compiler's type information gives the class name, written out.
RectArrayParam::RectArrayParam() {
    // The lookup goes by this literal text, so renaming the class does not change which defaults
    // are asked for.
    DefaultParamMgr::getDefaultValueEx("14RectArrayParam", this);
}

template <class Io>
SdkError RectArrayParam::fields(Io& io) {
    // One list of keys and members serves both load and save, so a setting added here is read and
    // written under the same name. The strings are the stored names: changing one cuts the link to
    // records already written, while renaming the member alone does not.
    SERI_KEY(io.value("flags", flags));
    SERI_KEY(io.value("rowCount", rowCount));
    SERI_KEY(io.value("colCount", colCount));
    SERI_KEY(io.value("rowDistIncrease", rowDistIncrease));
    SERI_KEY(io.value("colDistIncrease", colDistIncrease));
    return 0;
}

SdkError RectArrayParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError RectArrayParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError CircularArrayParam::fields(Io& io) {
    SERI_KEY(io.value("count", count));
    SERI_KEY(io.value("radius", radius));
    SERI_KEY(io.value("clockwise", clockwise));
    SERI_KEY(io.value("startAngle", startAngle));
    SERI_KEY(io.value("angleIncrease", angleIncrease));
    return 0;
}

SdkError CircularArrayParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError CircularArrayParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

template <class Io>
SdkError ArrayParam::fields(Io& io) {
    SERI_KEY(io.value("enabled", enabled));
    // The tag fixes the stored width at one byte, independent of the enum's own underlying type.
    SERI_KEY(io.enumValue("type", type, SeriStoredAs<uint8_t>{}));
    SERI_KEY(io.value("disableSeriChange", disableSeriChange));
    // Both layouts pass through whatever type says, so the settings of the layout not in use
    // survive a save and a load.
    SERI_KEY(io.record("rect", rect));
    SERI_KEY(io.record("circular", circular));
    return 0;
}

SdkError ArrayParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError ArrayParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }
