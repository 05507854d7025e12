// Point lists and point objects of the curve segments' records.
#include "param/pointList.h"

namespace {

SdkError readXY(const SeriObject& node, double& x, double& y) {
    double px = 0, py = 0;
    if (SdkError e = node.get("x", px)) return e;
    if (SdkError e = node.get("y", py)) return e;
    x = px;
    y = py;
    return err::kOk;
}

SdkError xyObject(const PointF2d& p, SeriObject& node) {
    if (SdkError e = node.set("x", p.x)) return e;
    return node.set("y", p.y);
}

}  // namespace

template <>
SdkError SeriArray::toContainer(PathF2d& out) const {
    PathF2d values(size());
    for (size_t i = 0; i < values.size(); ++i) {
        SeriObject node(utils::JsonLoad{});
        SdkError e = viewSeriObject(i, node);
        if (e == 0) e = readXY(node, values[i].x, values[i].y);
        if (e) return e;
    }
    out = std::move(values);
    return err::kOk;
}

template <>
SdkError SeriArray::addContainer(const PathF2d& in) {
    reserve(size() + in.size());
    for (const PointF2d& p : in) {
        SeriObject node(utils::JsonSave{});
        if (xyObject(p, node) != 0 || addSeriObject(std::move(node)) != 0) break;
    }
    return err::kOk;
}

namespace param_detail {

SdkError readPoint(const SeriObject& obj, const char* key, PointF2d& p) {
    SeriObject node(utils::JsonLoad{});
    if (SdkError e = obj.viewSeriObject(key, node)) return e;
    return readXY(node, p.x, p.y);
}

SdkError writePoint(SeriObject& obj, const char* key, const PointF2d& p) {
    SeriObject node(utils::JsonSave{});
    if (SdkError e = xyObject(p, node)) return e;
    return obj.setSeriObject(key, std::move(node));
}

}  // namespace param_detail
