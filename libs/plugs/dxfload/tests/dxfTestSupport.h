// Drawings written for the DXF tests: group-code pairs, sections, layer and style tables,
// blocks; and the import of such a text into the layer groups of a root group.
#pragma once

#include "dxfload/dxfAdapter.h"
#include "shape/groupEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

using Pairs = std::vector<std::pair<int, std::string>>;

// How near q comes to the polyline path.
inline double distanceToPath(const PathF2d& path, const PointF2d& q) {
    // The point is projected onto each segment in turn and the smallest distance wins. A path of
    // fewer than two points has no segment, so the result stays 1e300 and fails any upper bound a
    // test sets.
    double nearest = 1e300;
    for (size_t k = 1; k < path.size(); ++k) {
        const PointF2d a = path[k - 1], b = path[k];
        const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
        // Clamping t to 0..1 keeps the nearest point on the segment: for a = (0,0), b = (10,0) and
        // q = (13,4), t is 1.3, cut to 1, and the distance is 5. Coinciding ends would divide by
        // zero, so t is 0 and the distance is to a.
        const double t = l2 > 0 ? std::clamp(((q.x - a.x) * vx + (q.y - a.y) * vy) / l2, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(q.x - a.x - t * vx, q.y - a.y - t * vy));
    }
    return nearest;
}

inline std::string num(double v) {
    char b[40];
    // Seventeen significant digits bring a double back exactly when it is parsed, so tests can
    // compare coordinates without rounding slack.
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

// Pairs as a drawing writes them: the code right-aligned in three columns, then the value.
inline std::string pairs(const Pairs& list) {
    std::string s;
    for (const auto& [code, value] : list) {
        char b[16];
        // Three is only a minimum width: 0 becomes "  0", while 1000 takes four columns.
        std::snprintf(b, sizeof b, "%3d\n", code);
        s += b;
        s += value;
        s += '\n';
    }
    return s;
}

inline std::string section(const std::string& name, const std::string& body) {
    // The body is inserted as it stands, so it has to consist of whole pairs, each ended by a line
    // feed; otherwise ENDSEC would run into its last value.
    return pairs({{0, "SECTION"}, {2, name}}) + body + pairs({{0, "ENDSEC"}});
}

inline std::string drawing(const std::string& entities, const std::string& tables = "", const std::string& blocks = "",
                           const std::string& header = "") {
    std::string s;
    // An empty argument leaves its section out altogether, whereas ENTITIES is written even when
    // empty.
    if (!header.empty()) s += section("HEADER", header);
    if (!tables.empty()) s += section("TABLES", tables);
    if (!blocks.empty()) s += section("BLOCKS", blocks);
    s += section("ENTITIES", entities);
    return s + pairs({{0, "EOF"}});
}

inline std::string layerTable(const std::vector<std::pair<std::string, std::pair<int, int>>>& layers) {
    std::string s = pairs({{0, "TABLE"}, {2, "LAYER"}});
    for (const auto& [name, flagsColour] : layers) {
        // The inner pair is flags, then colour: {"FROZEN", {1, 4}} writes 70 = 1 and 62 = 4.
        s += pairs({{0, "LAYER"}, {2, name}, {70, std::to_string(flagsColour.first)},
                    {62, std::to_string(flagsColour.second)}, {6, "CONTINUOUS"}});
    }
    return s + pairs({{0, "ENDTAB"}});
}

inline std::string line(const std::string& layer, double x1, double y1, double x2, double y2) {
    return pairs({{0, "LINE"}, {8, layer}, {10, num(x1)}, {20, num(y1)}, {30, "0"}, {11, num(x2)}, {21, num(y2)},
                  {31, "0"}});
}

inline std::string circle(const std::string& layer, double cx, double cy, double r) {
    return pairs({{0, "CIRCLE"}, {8, layer}, {10, num(cx)}, {20, num(cy)}, {30, "0"}, {40, num(r)}});
}

inline std::string block(const std::string& name, double bx, double by, const std::string& entities) {
    // The name goes out under both 2 and 3; an insert refers to the block by the same name.
    return pairs({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, num(bx)}, {20, num(by)}, {30, "0"}, {3, name}}) +
           entities + pairs({{0, "ENDBLK"}, {8, "0"}});
}

inline std::string insert(const std::string& layer, const std::string& name, double x, double y, double sx = 1,
                          double sy = 1, double angle = 0) {
    return pairs({{0, "INSERT"}, {8, layer}, {2, name}, {10, num(x)}, {20, num(y)}, {30, "0"}, {41, num(sx)},
                  {42, num(sy)}, {50, num(angle)}});
}

// The drawing read by a fresh adapter; the root group's layer groups, or nothing with the
// code in error.
struct Import {
    SdkError error = 0;
    std::shared_ptr<GroupEntity> root;
    double unitScale = 1;

    const ShapeList& layers() const { return root->getShapes(); }
    std::shared_ptr<GroupEntity> layer(size_t i) const {
        // An index past the end throws, and a shape that is no group gives a null pointer.
        return std::dynamic_pointer_cast<GroupEntity>(root->getShapes().at(i));
    }
};

inline Import import(const std::string& text, const dxfAdapter::Limits& limits = dxfAdapter::Limits(),
                     const std::string& fontFile = "") {
    dxfAdapter adapter(fontFile, limits);
    Import result;
    // Reading comes first because the root group and unit scale are its results. The error is only
    // passed on, so callers check it before using layers(), which dereferences root.
    result.error = adapter.read(text.data(), text.size());
    result.root = adapter.rootGroup();
    result.unitScale = adapter.unitScale();
    return result;
}

}  // namespace dxftest
