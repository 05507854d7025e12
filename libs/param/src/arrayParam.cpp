// Storage of object-array settings. Values are stored as read; the array operation decides
// what zero counts or odd flags mean.
#include "param/arrayParam.h"

#include "param/defaultParamMgr.h"

// Key spelt as the compiler's type information gives the class name, written out.
RectArrayParam::RectArrayParam() {
    DefaultParamMgr::getDefaultValueEx("14RectArrayParam", this);
}

SdkError RectArrayParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("flags", flags));
    SERI_KEY(obj.get("rowCount", rowCount));
    SERI_KEY(obj.get("colCount", colCount));
    SERI_KEY(obj.get("rowDistIncrease", rowDistIncrease));
    SERI_KEY(obj.get("colDistIncrease", colDistIncrease));
    return 0;
}

SdkError RectArrayParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("flags", flags));
    SERI_KEY(obj.set("rowCount", rowCount));
    SERI_KEY(obj.set("colCount", colCount));
    SERI_KEY(obj.set("rowDistIncrease", rowDistIncrease));
    SERI_KEY(obj.set("colDistIncrease", colDistIncrease));
    return 0;
}

SdkError CircularArrayParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("count", count));
    SERI_KEY(obj.get("radius", radius));
    SERI_KEY(obj.get("clockwise", clockwise));
    SERI_KEY(obj.get("startAngle", startAngle));
    SERI_KEY(obj.get("angleIncrease", angleIncrease));
    return 0;
}

SdkError CircularArrayParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("count", count));
    SERI_KEY(obj.set("radius", radius));
    SERI_KEY(obj.set("clockwise", clockwise));
    SERI_KEY(obj.set("startAngle", startAngle));
    SERI_KEY(obj.set("angleIncrease", angleIncrease));
    return 0;
}

SdkError ArrayParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("enabled", enabled));
    uint8_t t = type;
    SdkError e = obj.get("type", t);
    if (e == 0) type = static_cast<ArrayType>(t);
    SERI_KEY(e);
    SERI_KEY(obj.get("disableSeriChange", disableSeriChange));
    SERI_KEY(obj.getStruct("rect", rect));
    SERI_KEY(obj.getStruct("circular", circular));
    return 0;
}

SdkError ArrayParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("enabled", enabled));
    SERI_KEY(obj.set("type", static_cast<uint8_t>(type)));
    SERI_KEY(obj.set("disableSeriChange", disableSeriChange));
    SERI_KEY(obj.setStruct("rect", rect));
    SERI_KEY(obj.setStruct("circular", circular));
    return 0;
}
