// A simulated card driven by the static controller with its real markers, and the mark data
// the marker tests feed it: polylines, dot paths and special items.
#pragma once

#include "markRig.h"

#include "mark/marker/dataMarker.h"
#include "mark/staticControl.h"

#include <cmath>
#include <string>
#include <vector>

namespace marktest {

// One item of one path of the pen, its bound taken from the points.
inline MarkData pathItem(const std::vector<PointF2d>& points, uint8_t pen = 0, uint8_t pathType = 1) {
    PathData path;
    path.pathType = pathType;
    for (const PointF2d& p : points) path.points.emplace_back(p.x, p.y);
    UnitPath unit;
    unit.pen = pen;
    unit.bound = pointsMarkBound(path.points);
    unit.paths.push_back(path);
    MarkData data;
    data.units.push_back(unit);
    data.bound = unit.bound;
    data.info.setExtParam(MarkDataInfo(kInfoPath, L"item"));
    return data;
}

// An item without geometry, of the given info.
template <class Info>
MarkData specialItem(const Info& info) {
    MarkData data;
    data.info.setExtParam(info);
    return data;
}

// Pens numbered 0..n-1, each as given by edit.
template <class Edit>
PenArray pens(size_t n, Edit edit) {
    PenArray out(n);
    for (PenParam& p : out) edit(p);
    return out;
}

struct StaticRig : MarkRig {
    explicit StaticRig(RigOptions options = RigOptions())
        : MarkRig(options, [] { return std::make_unique<StaticControl>(); }) {}

    // A job over the items; the calls recorded before it are dropped.
    SdkError run(const MarkDataList& list, const MarkCtrlData& data = MarkRig::job(1)) {
        rec->clearCalls();
        return ctrl->doMark(list, data);
    }
    // The moves, lines and delays the executor was asked for, in order.
    std::vector<std::string> motions() const {
        std::vector<std::string> out;
        for (const std::string& c : rec->calls())
            for (const char* kind : {"jump", "line", "delay"})
                if (c.compare(0, std::string(kind).size(), kind) == 0) out.push_back(c);
        return out;
    }
    std::vector<std::string> lines() const { return rec->calls("line"); }
    std::vector<std::string> jumps() const { return rec->calls("jump"); }
};

}  // namespace marktest
