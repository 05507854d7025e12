// Result building shared by the importer plug-ins.
#include "shape/importSupport.h"

#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "utils/path.h"

#include <cctype>
#include <cmath>

// Gives importers their common steps: turning arc angles into a signed sweep, choosing the group
// that receives the shapes, making one polyline per pen, and testing a file name against a filter
// list. The functions keep no state between calls.
double GetSweepAngle(double start, double end, bool clockwise) {
    double s = std::fmod(start, 360.0), e = std::fmod(end, 360.0);
    // Equal angles mean a full turn, not an empty arc; 0 and 360 are equal after the reduction.
    if (s == e) return clockwise ? -360.0 : 360.0;
    if (clockwise) {
        // Lifts the start above the end: clockwise from 10 to 350 becomes 370 - 350, a sweep of
        // -20.
        if (e > s) s += 360.0;
        return -(s - e);
    }
    // Going past zero adds the two parts: from 350 to 10 is 360 - 350 + 10 = 20.
    return e > s ? e - s : 360.0 - s + e;
}

namespace importer {

std::shared_ptr<GroupEntity> targetGroup(const std::shared_ptr<ShapeEntity>& target) {
    // A target that is null or not a group fails the cast, and a new group is made instead.
    if (auto group = std::dynamic_pointer_cast<GroupEntity>(target)) return group;
    return std::static_pointer_cast<GroupEntity>(ShapeMgr::instance()->createShape(kShapeGroup, "new shape"));
}

void fillGroup(GroupEntity& group, const std::string& filePath, ShapeList shapes) {
    group.name = utils::path(filePath).getFileNameA();
    group.setShapes(shapes);
}

ShapeList penPolylines(std::map<int32_t, PathsF2d>& pens) {
    ShapeList shapes;
    for (auto& [pen, paths] : pens) {
        if (paths.empty()) continue;
        auto line = std::static_pointer_cast<PolylineEntity>(
            ShapeMgr::instance()->createShape(kShapePolyline, "pen " + std::to_string(pen)));
        // The paths are moved out, so the caller should not rely on the map's contents afterwards.
        line->changePaths(std::move(paths));
        // Only the low byte is kept: pen 256 gets number 0, though its name still says 256.
        line->setPenNo(static_cast<uint8_t>(pen & 0xFF));
        shapes.push_back(line);
    }
    return shapes;
}

namespace {

bool equalsIgnoringCase(const std::string& a, size_t from, const std::string& b) {
    // Needs from to be no larger than a.size(), or the unsigned subtraction wraps.
    if (a.size() - from != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[from + i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// One wildcard: "*" alone matches every name, "*.ext" names ending in ".ext", anything else
// the whole name.
bool matchesWildcard(const std::string& wildcard, const std::string& name) {
    if (wildcard == "*") return true;
    if (!wildcard.empty() && wildcard[0] == '*') {
        const std::string tail = wildcard.substr(1);
        // The length test comes first because the subtraction would wrap for a name shorter than
        // the tail.
        return name.size() >= tail.size() && equalsIgnoringCase(name, name.size() - tail.size(), tail);
    }
    return equalsIgnoringCase(name, 0, wildcard);
}

}  // namespace

bool matchesFileType(const std::string& pattern, const std::string& fileName) {
    const std::string name = utils::path(fileName).getFileNameA();
    size_t start = 0;
    while (start <= pattern.size()) {
        size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        const std::string wildcard = pattern.substr(start, end - start);
        if (!wildcard.empty() && matchesWildcard(wildcard, name)) return true;
        // Steps over the semicolon; after the last wildcard start becomes pattern.size() + 1,
        // which ends the loop.
        start = end + 1;
    }
    return false;
}

}  // namespace importer
