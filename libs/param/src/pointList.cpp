// Point lists and point objects of the curve segments' records.
#include "param/pointList.h"

#include "utils/jsonPairs.h"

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
    // Read from the tree in one pass: a node per point was most of the time of opening a project.
    PathF2d values(size());
    const auto store = [](void* context, size_t i, double x, double y) {
        (*static_cast<PathF2d*>(context))[i] = PointF2d(x, y);
    };
    if (SdkError e = utils::readNumberPairs(*this, "x", "y", store, &values)) return e;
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
