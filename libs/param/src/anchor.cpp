// Storage of anchor points.
#include "param/anchor.h"

#include "param/defaultParamMgr.h"

// The key is the class name as the compiler's type information spells it; written out
// because that spelling differs between compilers.
AnchorPoint::AnchorPoint() {
    DefaultParamMgr::getDefaultValueEx("11AnchorPoint", this);
}

SdkError AnchorPoint::load(const SeriObject& obj) {
    // The type is kept as read: a value above 8 is not refused here.
    uint8_t t = type;
    SdkError e = obj.get("type", t);
    if (e == 0) type = static_cast<AnchorType>(t);
    SERI_KEY(e);

    // The point changes only as a whole.
    SeriObject node(utils::JsonLoad{});
    e = obj.viewSeriObject("point", node);
    double x = 0.0;
    double y = 0.0;
    if (e == 0) e = node.get("x", x);
    if (e == 0) e = node.get("y", y);
    if (e == 0) point = Point{x, y};
    SERI_KEY(e);
    return 0;
}

SdkError AnchorPoint::save(SeriObject& obj) const {
    SERI_KEY(obj.set("type", static_cast<uint8_t>(type)));
    SeriObject node(utils::JsonSave{});
    SdkError e = node.set("x", point.x);
    if (e == 0) e = node.set("y", point.y);
    if (e == 0) e = obj.setSeriObject("point", std::move(node));
    SERI_KEY(e);
    return 0;
}
