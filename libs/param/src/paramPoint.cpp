// Serialised form of the two-double point of the controller records.
#include "param/paramPoint.h"

// Keeps a point as a nested object; reading fills a local first, so the caller's point changes
// only when both coordinates were read, and writing attaches the node only once it is complete.
SdkError getPoint(const SeriObject& obj, const char* key, ParamPoint& out) {
    SeriObject node(utils::JsonLoad{});
    SdkError e = obj.viewSeriObject(key, node);
    if (e) return e;
    ParamPoint p;
    if ((e = node.get("x", p.x)) != 0) return e;
    if ((e = node.get("y", p.y)) != 0) return e;
    out = p;
    return 0;
}

SdkError setPoint(SeriObject& obj, const char* key, const ParamPoint& in) {
    SeriObject node(utils::JsonSave{});
    SdkError e = node.set("x", in.x);
    if (e == 0) e = node.set("y", in.y);
    if (e) return e;
    return obj.setSeriObject(key, std::move(node));
}
