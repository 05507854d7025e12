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
    std::vector<double> xy;
    if (SdkError e = utils::readNumberPairs(*this, "x", "y", xy)) return e;
    PathF2d values(xy.size() / 2);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i].x = xy[2 * i];
        values[i].y = xy[2 * i + 1];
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
